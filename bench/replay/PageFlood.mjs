// The page playing twenty million presses at one tick, served from a server of this script's own:
// the longest the browser's main thread was held at once (the browser's own long tasks, of 50 ms
// or more; 0 when there was none), from the page's loading until the game, ended by Esc three
// seconds into the presses, is offered to save (web_replay_flood_longest_task_ms), and from the
// game's start on (web_replay_flood_longest_task_playing_ms): the rest is the page loading the
// file, the game's program and the replay's 100 MB. Then the same, sent back to its start by
// Home three seconds in and ended by Esc a third of a second after, from the game's start on
// (web_replay_flood_seek_longest_task_playing_ms): the game kept is then written afresh.
//   node PageFlood.mjs WEB_BUILD_DIR
import { createServer } from "node:http";

import { openBrowser } from "../../tests/web/Browser.mjs";
import { eventually, sleep } from "../../tests/web/Eventually.mjs";

const [build] = process.argv.slice(2);
const flood = Buffer.from("zintel replay 1\ngame 1.0.2\nseed 600\ninterval 12\n" + "0 37\n".repeat(20_000_000));
const server = createServer((request, answer) => {
  answer.writeHead(200, { "Content-Type": "text/plain", "Access-Control-Allow-Origin": "*" });
  answer.end(flood);
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const session = await openBrowser(build);
// The longest tasks of one game, from the page's loading and from the game's start, with the keys
// Before pressed three seconds into the presses, a third of a second before Esc.
async function longestTasks(before) {
  const page = await session.browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  await page.setBypassServiceWorker(true);
  await page.evaluateOnNewDocument(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => {
      for (const task of list.getEntries()) window.longTasks.push({ start: task.startTime, duration: task.duration });
    }).observe({ type: "longtask", buffered: true });
  });
  const replay = encodeURIComponent(`http://127.0.0.1:${server.address().port}/flood.replay`);
  await page.goto(`${session.address}?replay=${replay}`, { waitUntil: "load" });
  await eventually(() => page.evaluate(() => document.querySelector("#canvas").width === innerWidth || null),
    "the game never started");
  const started = await page.evaluate(() => performance.now());
  await sleep(3000);
  for (const key of before) {
    await page.keyboard.press(key);
    await sleep(330);
  }
  await page.keyboard.press("Escape");
  await eventually(() => page.$("#save"), "no game offered at the end");
  await sleep(200);
  const tasks = await page.evaluate(() => window.longTasks);
  await page.close();
  const longest = (from) => Math.round(Math.max(0, ...tasks.filter((t) => t.start >= from).map((t) => t.duration)));
  return { loading: longest(0), playing: longest(started) };
}
try {
  const plain = await longestTasks([]);
  console.log(`web_replay_flood_longest_task_ms ${plain.loading} ms`);
  console.log(`web_replay_flood_longest_task_playing_ms ${plain.playing} ms`);
  const sought = await longestTasks(["Home"]);
  console.log(`web_replay_flood_seek_longest_task_playing_ms ${sought.playing} ms`);
} finally {
  await session.close();
  server.close();
}
