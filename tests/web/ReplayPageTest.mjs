// Replays on the page: "?replay=URL" plays a kept game as --replay does, and once a game has
// ended the page offers it, kept in memory as it went, as a file to save, which the desktop game
// checks whole. The page stores nothing.
//
//   node ReplayPageTest.mjs BUILD_DIR DESKTOP_ZINTEL REPLAYS_DIR
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { openBrowser } from "./Browser.mjs";
import { eventually } from "./Eventually.mjs";

const [build, desktop, replays] = process.argv.slice(2);
let session;
const folder = mkdtempSync(join(tmpdir(), "zintel-replay-page-"));

before(async () => {
  session = await openBrowser(build);
});
after(async () => {
  if (session) await session.close();
  rmSync(folder, { recursive: true, force: true });
});

// The page at address + query, with the files in Served answered at their addresses on its host.
async function open(query, served = {}) {
  const page = await session.browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  // The page's own service worker would fetch past the answers given here.
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    const path = new URL(request.url()).pathname;
    if (path in served) {
      request.respond({ status: 200, contentType: "text/plain", body: served[path] });
    } else {
      request.continue();
    }
  });
  await page.goto(session.address + query, { waitUntil: "load" });
  return page;
}

// Whether the game has started: its window then fills the page's canvas.
const started = (page) => page.evaluate(() => document.querySelector("#canvas").width === innerWidth || null);

// Ends the game with Esc and gives the replay the page then offers.
async function saved(page) {
  await page.keyboard.press("Escape");
  await eventually(() => page.$("#save"), "no \"Save this game\" once the game ended");
  assert.match(await page.$eval("#say", (p) => p.textContent), /Save this game\.$/);
  assert.equal(await page.$eval("#save", (a) => a.download), "zintel.replay");
  return page.$eval("#save", async (a) => (await fetch(a.href)).text());
}

// The desktop game's verdict on a replay.
function check(text, name) {
  const file = join(folder, name);
  writeFileSync(file, text);
  const run = spawnSync(desktop, ["--replay", file, "--check"], { encoding: "utf8" });
  return { status: run.status, output: run.stdout, errors: run.stderr };
}

const pressesOf = (text) => text.split("\n").filter((line) => /^\d/.test(line));

test("a game played on the page is offered at its end, and checks whole", async () => {
  const page = await open("");
  await eventually(() => started(page), "the game never started");
  await new Promise((resolve) => setTimeout(resolve, 1000));
  for (let i = 0; i < 5; ++i) await page.keyboard.press("ArrowRight");
  await new Promise((resolve) => setTimeout(resolve, 500));
  const text = await saved(page);
  const verdict = check(text, "played.replay");
  assert.equal(verdict.status, 0, verdict.errors);
  assert.match(verdict.output, /^ticks \d+ score -?\d+ best \d+ blips \d+\n$/);
  assert.ok(pressesOf(text).filter((line) => line.endsWith(" 39")).length >= 5, text);
  await page.close();
});

test("?replay=URL plays the kept game, faster with Up, and what is offered at the end is that game", async () => {
  const kept = readFileSync(join(replays, "ending.replay"), "utf8");
  const page = await open("?replay=games/ending.replay", { "/games/ending.replay": kept });
  await eventually(() => started(page), "the game never started");
  await page.keyboard.press("ArrowUp");
  await page.keyboard.press("ArrowUp");
  await new Promise((resolve) => setTimeout(resolve, 2000));
  const text = await saved(page);
  const verdict = check(text, "replayed.replay");
  assert.equal(verdict.status, 0, verdict.errors);
  // The replayed presses are the kept game's, from its start.
  const replayed = pressesOf(text).filter((line) => !line.endsWith(" 27"));
  assert.ok(replayed.length > 20, `only ${replayed.length} presses replayed`);
  assert.deepEqual(replayed, pressesOf(kept).slice(0, replayed.length));
  assert.equal(text.split("\n")[2], kept.split("\n")[2], "not seeded as the kept game was");
  await page.close();
});

test("?replay= of a file that is not a replay says so on one line", async () => {
  const page = await open("?replay=games/junk", { "/games/junk": "GIF89a" });
  const said = await eventually(async () => (await page.$eval("#say", (p) => p.textContent)) || null,
    "the page said nothing");
  assert.equal(said, "zintel: the replay is not a replay");
  await page.close();
});

// Hands the page a file as a player's drop on it would.
async function drop(page, name, text) {
  await page.evaluate((fileName, fileText) => {
    const data = new DataTransfer();
    data.items.add(new File([fileText], fileName, { type: "text/plain" }));
    window.dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
  }, name, text);
}

test("a replay dropped on the page plays at once, End goes to its last tick, and that game is offered", async () => {
  const kept = readFileSync(join(replays, "ending.replay"), "utf8");
  const page = await open("");
  await eventually(() => started(page), "the game never started");
  await drop(page, "ending.replay", kept);
  // The replay's own keys: to the start and straight to its end, where its game shows the ending.
  await new Promise((resolve) => setTimeout(resolve, 500));
  await page.keyboard.press("Home");
  await page.keyboard.press("End");
  await new Promise((resolve) => setTimeout(resolve, 500));
  const text = await saved(page);
  const verdict = check(text, "dropped.replay");
  assert.equal(verdict.status, 0, verdict.errors);
  assert.equal(verdict.output, "ticks 1362 score 38 best 38 blips 20\n");
  assert.deepEqual(pressesOf(text), pressesOf(kept).filter((line) => !line.endsWith(" 27")));
  await page.close();
});

test("after a game, \"Open a replay\" plays a file the player chooses; one that is not a replay is refused", async () => {
  const file = join(folder, "chosen.replay");
  writeFileSync(file, readFileSync(join(replays, "pauses-and-gravity.replay"), "utf8"));
  const junk = join(folder, "junk.replay");
  writeFileSync(junk, "GIF89a");
  const page = await open("");
  await eventually(() => started(page), "the game never started");
  await page.keyboard.press("Escape");
  await eventually(() => page.$("#choose"), "no \"Open a replay\" once the game ended");
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#choose")]);
  await chooser.accept([file]);
  await eventually(() => page.evaluate(() => document.querySelector("#canvas").style.display !== "none" || null),
    "the game did not come back for the replay");
  // Five seconds on and back again, then to 1:21's last tick.
  await new Promise((resolve) => setTimeout(resolve, 300));
  await page.keyboard.press("PageDown");
  await page.keyboard.press("PageUp");
  await page.keyboard.press("End");
  await new Promise((resolve) => setTimeout(resolve, 300));
  const text = await saved(page);
  const verdict = check(text, "chosen.replay");
  assert.equal(verdict.status, 0, verdict.errors);
  assert.equal(verdict.output, "ticks 8100 score -1481 best 5 blips 3\n");
  // And a file that is no replay, dropped now, is named on the page's line.
  await drop(page, "junk.replay", "GIF89a");
  await eventually(async () => (await page.$eval("#say", (p) => p.textContent)) === "zintel: the replay is not a replay" || null,
    "the page did not refuse the file");
  await page.close();
});
