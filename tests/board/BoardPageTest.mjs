// The board's page in Chromium: the two boards listed with no script at all, and each entry's
// "Watch" opening the game's page, served by the board under /play/, which plays that very game.
//
//   node BoardPageTest.mjs WEB_BUILD_DIR ZINTEL_BOARD REPLAYS_DIR
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";

import { openBrowser } from "../web/Browser.mjs";
import { eventually } from "../web/Eventually.mjs";

const [build, boardBinary, replays] = process.argv.slice(2);
const folder = mkdtempSync(join(tmpdir(), "zintel-board-page-"));
let session;
let board;
let address;

before(async () => {
  board = spawn(boardBinary, ["--listen", "127.0.0.1:0", "--data", folder, "--page-dir", join(resolve(build), "dist")],
    { stdio: ["ignore", "pipe", "inherit"] });
  let said = "";
  board.stdout.on("data", (bytes) => { said += bytes; });
  address = await eventually(() => said.match(/serving (http:\/\/[^/]+)\//)?.[1], `the board did not start: ${said}`);
  session = await openBrowser(build);
});
after(async () => {
  if (session) await session.close();
  board?.kill();
  rmSync(folder, { recursive: true, force: true });
});

const post = async (name, file) => {
  const answer = await fetch(`${address}/games?name=${encodeURIComponent(name)}`,
    { method: "POST", body: readFileSync(join(replays, file)) });
  assert.equal(answer.status, 201, await answer.text());
};

const rows = (page, table) => page.$$eval(`#${table} tr`, (trs) => trs.slice(1).map(
  (tr) => [...tr.cells].slice(0, 6).map((td) => td.textContent)));

// With ZINTEL_BOARD_SHOTS=DIR, the pages as the test saw them, for a person to look at.
const shot = async (page, name) => {
  if (process.env.ZINTEL_BOARD_SHOTS) await page.screenshot({ path: join(process.env.ZINTEL_BOARD_SHOTS, `${name}.png`) });
};

const pressesOf = (text) => text.split("\n").filter((line) => /^\d/.test(line));

test("the board lists both boards with no script, and Watch plays the game", async () => {
  await post("Ann", "ending.replay");
  await post("Bob", "clamps.replay");
  const page = await session.browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  await page.setBypassServiceWorker(true);
  await page.setJavaScriptEnabled(false);
  await page.goto(`${address}/`, { waitUntil: "load" });
  // Ann's game reached twenty blips in 1362 ticks of 12 ms; Bob's did not, and scored less.
  assert.deepEqual(await rows(page, "twenty"), [["1", "Ann", "0:16", "38", "20", (await rows(page, "twenty"))[0][5]]]);
  const best = await rows(page, "best");
  assert.deepEqual(best.map((row) => row.slice(0, 5)), [["1", "Ann", "0:16", "38", "20"], ["2", "Bob", "1:05", "0", "1"]]);
  assert.match(best[0][5], /^\d{4}-\d\d-\d\d \d\d:\d\d$/);
  const watch = await page.$eval("#twenty a", (a) => a.getAttribute("href"));
  assert.equal(watch, "/play/?replay=/games/1.replay");
  await shot(page, "board");

  // Watch, with the page's script on: the game's page from the board, playing Ann's game.
  await page.setJavaScriptEnabled(true);
  await page.goto(`${address}${watch}`, { waitUntil: "load" });
  await eventually(() => page.evaluate(() => document.querySelector("#canvas")?.width === innerWidth || null),
    "the game never started");
  await page.keyboard.press("ArrowUp");
  await page.keyboard.press("ArrowUp");
  await new Promise((done) => setTimeout(done, 2000));
  await shot(page, "watch");
  await page.keyboard.press("Escape");
  await eventually(() => page.$("#save"), "no \"Save this game\" once the replay ended");
  const text = await page.$eval("#save", async (a) => (await fetch(a.href)).text());
  const kept = readFileSync(join(replays, "ending.replay"), "utf8");
  const replayed = pressesOf(text).filter((line) => !line.endsWith(" 27"));
  assert.ok(replayed.length > 20, `only ${replayed.length} presses replayed`);
  assert.deepEqual(replayed, pressesOf(kept).slice(0, replayed.length));
  await page.close();
});
