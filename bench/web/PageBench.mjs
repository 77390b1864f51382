// What the page costs, one `name value unit` line a figure, each named web_...
//
//   node PageBench.mjs BUILD_DIR SECONDS
//
// - The tick's pace at the three viewport widths whose intervals the game picks (10, 12, 16 ms),
//   in headless Chromium and in Firefox: median, p99 and mean interval, ticks, and the passes of
//   the loop each tick took (every time the browser called the page back).
// - What a tick costs the browser's main thread (Chromium's own TaskDuration over the ticks run) at
//   1024 x 768 and on a phone-like page (412 x 915 at 2.625 screen pixels to one, touch), with the
//   processor as it is and slowed 4 and 6 times as a phone's is: the game on each of SDL's outputs
//   beside the floor (Floor.html: a full-viewport canvas changing a few pixels, paced alike) and
//   beside a 108 x 103 canvas the browser stretches, with ticks kept of those due, median, p99
//   and passes per tick for each. The floor comes twice: its canvas as a page has it by default,
//   and drawn straight to the screen as the game's is ("floor_direct"). With the processor as it
//   is, also the processor time of the whole browser per tick (every process of it, the
//   compositor's drawing of the screen included), which slowing the main thread makes meaningless.
//   Chromium draws without a graphics card, so its main thread copies a changed canvas whole for
//   the screen at every picture, which a phone's graphics card spares it: the phone again, as it
//   is and slowed 6 times, with SwiftShader standing in for the card ("gpu_phone_...").
// - How many screen pixels of the field that stretched canvas would show differently from the
//   game's own stretch, at the three desktop sizes and on the phone; and on the phone, the cost
//   and the pixels of a canvas of the window's logical pixels enlarged by the whole scale.
// - The time from navigation to the first tick, and the sizes of what the page downloads.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

import { serve } from "../../app/web/serve.mjs";
import { openBrowser, openPage } from "../../tests/web/Browser.mjs";
import { fromPng } from "../../tests/web/Picture.mjs";

const [build, secondsArg] = process.argv.slice(2);
const seconds = Math.max(5, Number(secondsArg ?? 5));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const say = (name, value, unit) => console.log(`web_${name} ${value} ${unit}`);
const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];

const Phone = { deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const Views = {
  "640x480": [640, 480, {}, 10],
  "800x600": [800, 600, {}, 12],
  "1024x768": [1024, 768, {}, 16],
  phone: [412, 915, Phone, 12],
};

// The floor's pages, served beside the game's.
const floor = await serve(dirname(fileURLToPath(import.meta.url)));
const floorPage = (session, view, query) => {
  const [width, height, screen, interval] = Views[view];
  return openPage({ ...session, address: `${floor.address}Floor.html` }, width, height, `?interval=${interval}${query}`, screen);
};

// Processor seconds so far of every process under root, by process.
function processorTimes(root) {
  const rows = execFileSync("ps", ["-e", "-o", "pid=,ppid="], { encoding: "utf8" })
    .trim()
    .split("\n")
    .map((row) => row.trim().split(/\s+/).map(Number));
  const tree = new Set([root]);
  for (let grew = true; grew; ) {
    grew = false;
    for (const [pid, parent] of rows) {
      if (tree.has(parent) && !tree.has(pid)) {
        tree.add(pid);
        grew = true;
      }
    }
  }
  const times = new Map();
  for (const pid of tree) {
    try {
      // utime and stime, in clock ticks of 1/100 s, after the command's name
      const fields = readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
      times.set(pid, (Number(fields[11]) + Number(fields[12])) / 100);
    } catch {
      // ended since ps listed it
    }
  }
  return times;
}

// Processor seconds the processes alive at both moments used between them.
const processorUsed = (before, after) =>
  [...after].reduce((sum, [pid, seconds]) => sum + (before.has(pid) ? seconds - before.get(pid) : 0), 0);

// The ticks of a page from now for the measurement's seconds, and what fn(page) gives before and after.
async function follow(page, interval, around = async () => null) {
  const state = () => page.evaluate(() => [window.zintelTicks.length, window.zintelPasses, performance.now()]);
  const [t0, p0, c0] = await state();
  const a0 = await around();
  await sleep(seconds * 1000);
  const a1 = await around();
  const [t1, p1, c1] = await state();
  const times = await page.evaluate((first, last) => window.zintelTicks.slice(first, last), t0, t1);
  const gaps = times
    .slice(1)
    .map((t, i) => t - times[i])
    .sort((a, b) => a - b);
  return {
    ticks: t1 - t0,
    kept: (100 * (t1 - t0)) / ((c1 - c0) / interval),
    median: quantile(gaps, 0.5),
    p99: quantile(gaps, 0.99),
    mean: (times.at(-1) - times[0]) / gaps.length,
    passes: (p1 - p0) / (t1 - t0),
    around: [a0, a1],
  };
}

async function pace(session, prefix) {
  for (const view of ["640x480", "800x600", "1024x768"]) {
    const [width, height, screen, interval] = Views[view];
    const { page, errors } = await openPage(session, width, height, "", screen);
    await page.waitForFunction(() => window.zintelTicks.length > 0, { timeout: 60_000 });
    if (view === "1024x768") {
      // Navigation to the first tick: the moments are on the page's own clock, which starts there.
      say(`${prefix}load_to_first_tick`, (await page.evaluate(() => window.zintelTicks[0])).toFixed(1), "ms");
    }
    await sleep(1000); // the page settles
    const got = await follow(page, interval);
    say(`${prefix}interval_${interval}ms_median`, got.median.toFixed(3), "ms");
    say(`${prefix}interval_${interval}ms_p99`, got.p99.toFixed(3), "ms");
    say(`${prefix}interval_${interval}ms_mean`, got.mean.toFixed(3), "ms");
    say(`${prefix}interval_${interval}ms_ticks`, got.ticks, "ticks");
    say(`${prefix}interval_${interval}ms_passes_per_tick`, got.passes.toFixed(2), "passes");
    if (errors.length > 0) console.error(`web bench: the page wrote errors: ${errors.join("; ")}`);
    await page.close();
  }
}

// Every figure of one page at one view and slowing, on Chromium's own clock of main-thread work.
async function cost(session, view, rate, name, open) {
  const interval = Views[view][3];
  const { page, errors } = await open();
  const client = await page.createCDPSession();
  await client.send("Emulation.setCPUThrottlingRate", { rate });
  await client.send("Performance.enable");
  await page.waitForFunction(() => window.zintelTicks.length > 0, { timeout: 60_000 });
  await sleep(1500); // the page settles at its new speed
  const browserProcess = session.browser.process().pid;
  const metric = async () => {
    const { metrics } = await client.send("Performance.getMetrics");
    return { ...Object.fromEntries(metrics.map((m) => [m.name, m.value])), processors: processorTimes(browserProcess) };
  };
  const got = await follow(page, interval, metric);
  const [m0, m1] = got.around;
  const perTick = (metricName) => (((m1[metricName] - m0[metricName]) * 1000) / got.ticks).toFixed(3);
  const prefix = `${session.gpu ? "gpu_" : ""}${view}_cpu${rate}x_${name}`;
  say(`${prefix}_ticks_kept`, got.kept.toFixed(2), "%");
  say(`${prefix}_median`, got.median.toFixed(3), "ms");
  say(`${prefix}_p99`, got.p99.toFixed(3), "ms");
  say(`${prefix}_passes_per_tick`, got.passes.toFixed(2), "passes");
  say(`${prefix}_main_thread_per_tick`, perTick("TaskDuration"), "ms");
  say(`${prefix}_script_per_tick`, perTick("ScriptDuration"), "ms");
  // Not with SwiftShader, whose drawing in software costs what no phone's card would.
  if (rate === 1 && !session.gpu) say(`${prefix}_browser_per_tick`, ((processorUsed(m0.processors, m1.processors) * 1000) / got.ticks).toFixed(3), "ms");
  if (errors.length > 0) console.error(`web bench: ${prefix} wrote errors: ${errors.join("; ")}`);
  await page.close();
  return Number(perTick("TaskDuration"));
}

// The game's own stretch: the source pixel under each screen pixel's centre, worked out in the
// desktop's logical pixels (app/screen/SurfaceStretch.cpp, StretchSourceOf).
const stretchSourceOf = (d, length, span, block) => {
  const step = Math.floor((length * 65536) / (span / block));
  return Math.floor((Math.floor(step / 2) + Math.floor(d / block) * step) / 65536);
};

// The colour Floor.html's mapping gives the canvas pixel at column x and row y.
const mappingColour = (x, y) => ((x & 255) << 16) | ((y & 255) << 8) | 128 | (x >> 8) | ((y >> 8) << 3);

// Screen pixels where a canvas the browser enlarges shows another canvas pixel than the game's
// own drawing would, or a colour no canvas pixel has: over the field, for the 108 x 103 canvas
// stretched ("scaled"); over the whole window, for the window in logical pixels enlarged by the
// whole scale ("logical"), where the game's picture is that at scale 1 with every pixel a block.
async function enlargedDifference(session, view, kind) {
  const { page } = await floorPage(session, view, `&${kind}&mapping`);
  const { fieldW, fieldH, scale, pixelsW, pixelsH } = await page.evaluate(() => window.zintelField);
  const shot = fromPng(Buffer.from(await page.screenshot({ type: "png", captureBeyondViewport: false })));
  const [w, h] = kind === "scaled" ? [fieldW, fieldH] : [pixelsW - (pixelsW % scale), pixelsH - (pixelsH % scale)];
  const source =
    kind === "scaled" ? (d, span) => stretchSourceOf(d, 103, span, scale) : (d) => Math.floor(d / scale);
  let differing = 0;
  for (let y = 0; y < h; ++y) {
    const row = source(y, h);
    for (let x = 0; x < w; ++x) if (shot.at(x, y) !== mappingColour(source(x, w), row)) ++differing;
  }
  say(`${kind}_canvas_${view}_differing_pixels`, differing, "pixels");
  say(`${kind}_canvas_${view}_pixels`, w * h, "pixels");
  await page.close();
}

const chromium = await openBrowser(build, "chrome");
try {
  await pace(chromium, "");
  for (const view of ["1024x768", "phone"]) {
    for (const rate of [1, 4, 6]) {
      const [width, height, screen] = Views[view];
      const game = await cost(chromium, view, rate, "game", () => openPage(chromium, width, height, "", screen));
      await cost(chromium, view, rate, "game_webgl", () => openPage(chromium, width, height, "?present=accelerated", screen));
      const least = await cost(chromium, view, rate, "floor", () => floorPage(chromium, view, ""));
      say(`${view}_cpu${rate}x_game_over_floor_main_thread`, (game / least).toFixed(2), "times");
      const direct = await cost(chromium, view, rate, "floor_direct", () => floorPage(chromium, view, "&direct"));
      say(`${view}_cpu${rate}x_game_over_floor_direct_main_thread`, (game / direct).toFixed(2), "times");
      await cost(chromium, view, rate, "floor_scaled", () => floorPage(chromium, view, "&scaled"));
      if (view === "phone") await cost(chromium, view, rate, "floor_logical", () => floorPage(chromium, view, "&logical"));
    }
  }
  for (const view of Object.keys(Views)) await enlargedDifference(chromium, view, "scaled");
  await enlargedDifference(chromium, "phone", "logical");
} finally {
  await chromium.close();
}

// The phone again with a graphics card, SwiftShader's, to draw the canvas, as a phone has one.
const withGpu = await openBrowser(build, "chrome", { gpu: true });
try {
  const [width, height, screen] = Views.phone;
  for (const rate of [1, 6]) {
    const game = await cost(withGpu, "phone", rate, "game", () => openPage(withGpu, width, height, "", screen));
    const least = await cost(withGpu, "phone", rate, "floor", () => floorPage(withGpu, "phone", ""));
    say(`gpu_phone_cpu${rate}x_game_over_floor_main_thread`, (game / least).toFixed(2), "times");
    await cost(withGpu, "phone", rate, "floor_direct", () => floorPage(withGpu, "phone", "&direct"));
  }
} finally {
  await withGpu.close();
}

const firefox = await openBrowser(build, "firefox");
try {
  await pace(firefox, "firefox_");
} finally {
  await firefox.close();
  floor.server.close();
}

for (const file of ["zintel.wasm", "zintel.js", "index.html"]) {
  const bytes = readFileSync(join(build, "dist", file));
  const name = file.replace(".", "_");
  say(`${name}_bytes`, bytes.length, "bytes");
  say(`${name}_gzip_bytes`, gzipSync(bytes, { level: 9 }).length, "bytes");
}
