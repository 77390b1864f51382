// What the page costs in headless Chromium, one `name value unit` line a figure, each named web_...
//
//   node PageBench.mjs BUILD_DIR SECONDS
//
// The tick's interval at the three viewport widths whose intervals the game picks (10, 12, 16 ms),
// the page's main-thread time per tick at 1024 x 768 on both of SDL's outputs, the time from
// navigation to the first tick, and the sizes of what the page downloads.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

import { openBrowser, openPage } from "../../tests/web/Browser.mjs";

const [build, secondsArg] = process.argv.slice(2);
const seconds = Math.max(5, Number(secondsArg ?? 5));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const say = (name, value, unit) => console.log(`web_${name} ${value} ${unit}`);
const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];

const session = await openBrowser(build);
try {
  for (const [width, height, interval] of [
    [640, 480, 10],
    [800, 600, 12],
    [1024, 768, 16],
  ]) {
    const { page, errors } = await openPage(session, width, height);
    if (width === 1024) {
      // Navigation to the first tick: the moments are on the page's own clock, which starts there.
      await page.waitForFunction(() => window.zintelTicks.length > 0, { timeout: 60_000 });
      say("load_to_first_tick", (await page.evaluate(() => window.zintelTicks[0])).toFixed(1), "ms");
    }
    await sleep(1000); // the page settles
    const from = await page.evaluate(() => window.zintelTicks.length);
    await sleep(seconds * 1000);
    const times = await page.evaluate((first) => window.zintelTicks.slice(first), from);
    const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
    const mean = (times.at(-1) - times[0]) / gaps.length;
    say(`interval_${interval}ms_median`, quantile(gaps, 0.5).toFixed(3), "ms");
    say(`interval_${interval}ms_p99`, quantile(gaps, 0.99).toFixed(3), "ms");
    say(`interval_${interval}ms_mean`, mean.toFixed(3), "ms");
    say(`interval_${interval}ms_ticks`, gaps.length, "ticks");
    if (errors.length > 0) console.error(`web bench: the page wrote errors: ${errors.join("; ")}`);
    await page.close();
  }

  // All the page's main-thread work (script, layout, painting the canvas) over the ticks run.
  for (const [path, query] of [
    ["canvas2d", ""],
    ["webgl", "?present=accelerated"],
  ]) {
    const { page } = await openPage(session, 1024, 768, query);
    await sleep(1000);
    const client = await page.createCDPSession();
    await client.send("Performance.enable");
    const metric = async () => {
      const { metrics } = await client.send("Performance.getMetrics");
      return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
    };
    const ticks = () => page.evaluate(() => window.zintelTicks.length);
    const [m0, t0] = [await metric(), await ticks()];
    await sleep(seconds * 1000);
    const [m1, t1] = [await metric(), await ticks()];
    const perTick = (name) => (((m1[name] - m0[name]) * 1000) / (t1 - t0)).toFixed(3);
    say(`main_thread_per_tick_1024x768_${path}`, perTick("TaskDuration"), "ms");
    say(`script_per_tick_1024x768_${path}`, perTick("ScriptDuration"), "ms");
    await page.close();
  }
} finally {
  await session.close();
}

for (const file of ["zintel.wasm", "zintel.js", "index.html"]) {
  const bytes = readFileSync(join(build, "dist", file));
  const name = file.replace(".", "_");
  say(`${name}_bytes`, bytes.length, "bytes");
  say(`${name}_gzip_bytes`, gzipSync(bytes, { level: 9 }).length, "bytes");
}
