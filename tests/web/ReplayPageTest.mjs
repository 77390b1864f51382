// Replays on the page: "?replay=URL" plays a kept game as --replay does, and each game played
// there, kept in memory as it went, is offered as a file to save at its end, which the desktop
// game checks whole. The page stores nothing. In Chromium, or in Firefox with BROWSER firefox.
//
//   node ReplayPageTest.mjs BUILD_DIR DESKTOP_ZINTEL REPLAYS_DIR [BROWSER]
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { once } from "node:events";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { openBrowser } from "./Browser.mjs";
import { eventually, sleep } from "./Eventually.mjs";

const [build, desktop, replays, kind = "chrome"] = process.argv.slice(2);
let session;
const folder = mkdtempSync(join(tmpdir(), "zintel-replay-page-"));

before(async () => {
  session = await openBrowser(build, kind);
});
after(async () => {
  if (session) await session.close();
  rmSync(folder, { recursive: true, force: true });
});

// The page at address + query, with the files in Served answered at their addresses on its host.
async function open(query, served = {}) {
  // The page's own service worker would fetch past the answers given here: each page is in a
  // browser context of its own, where no earlier page has left one, and Chromium bypasses it.
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  page.once("close", () => context.close().catch(() => {}));
  await page.setViewport({ width: 800, height: 600 });
  if (kind === "chrome") await page.setBypassServiceWorker(true);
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

// The replay the page offers while the game's ending picture shows, beside the picture.
async function offeredAtEnding(page) {
  const save = await eventually(() => page.$("#keep:not([hidden]) #save"), "no \"Save this game\" at the ending picture");
  assert.equal(await page.$eval("#canvas", (canvas) => getComputedStyle(canvas).display), "block");
  return save.evaluate(async (a) => (await fetch(a.href)).text());
}

// The desktop game's verdict on a replay.
function check(text, name) {
  const file = join(folder, name);
  writeFileSync(file, text);
  const run = spawnSync(desktop, ["--replay", file, "--check"], { encoding: "utf8" });
  return { status: run.status, output: run.stdout, errors: run.stderr };
}

const pressesOf = (text) => text.split("\n").filter((line) => /^\d/.test(line));
const keysOf = (text) => new Set(pressesOf(text).map((line) => line.split(" ")[1]));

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

test("every game is offered at its end: at the ending picture, after Esc, and each game played again", async () => {
  const page = await open("");
  await eventually(() => started(page), "the game never started");
  // S lets the balls fall, and the ending comes once they have fallen far enough.
  await page.keyboard.press("s");
  const first = await offeredAtEnding(page);
  assert.equal(check(first, "first.replay").status, 0, first);
  assert.match(first, /\nend \d+ .* sum [0-9a-f]{16}\n$/);
  assert.deepEqual(keysOf(first), new Set(["83"]));

  // Played again, the game on the screen is no longer the one offered.
  await page.keyboard.press("Enter");
  await eventually(async () => (await page.$("#save")) === null, "the first game is still offered in the second");
  for (let i = 0; i < 3; ++i) await page.keyboard.press("ArrowRight");
  await page.keyboard.press("s");
  const second = await offeredAtEnding(page);
  assert.equal(check(second, "second.replay").status, 0, second);
  assert.deepEqual(keysOf(second), new Set(["39", "83"]));

  await page.keyboard.press("Enter");
  await eventually(async () => (await page.$("#save")) === null, "the second game is still offered in the third");
  for (let i = 0; i < 3; ++i) await page.keyboard.press("ArrowLeft");
  const third = await saved(page);
  assert.equal(check(third, "third.replay").status, 0, third);
  assert.deepEqual(keysOf(third), new Set(["37", "27"]));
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

test("a replay watched to its ending picture is offered there, kept as it was watched", async () => {
  const kept = readFileSync(join(replays, "ending.replay"), "utf8");
  const page = await open("?replay=games/ending.replay", { "/games/ending.replay": kept });
  await eventually(() => started(page), "the game never started");
  // As fast as the screen is drawn, to the recorded game's ending.
  for (let i = 0; i < 4; ++i) await page.keyboard.press("ArrowUp");
  const text = await offeredAtEnding(page);
  const verdict = check(text, "watched.replay");
  assert.equal(verdict.status, 0, verdict.errors);
  assert.equal(verdict.output, "ticks 1362 score 38 best 38 blips 20\n");
  assert.deepEqual(pressesOf(text), pressesOf(kept).filter((line) => !line.endsWith(" 27")));
  await page.close();
});

test("a game taken over from a replay is offered at the pace its ticks ran at, whatever the page's size", async () => {
  // Recorded at 16 ms; the page's 800 pixels across would give 12.
  const kept = readFileSync(join(replays, "clamps.replay"), "utf8");
  assert.equal(kept.split("\n")[3], "interval 16");
  const page = await open("?replay=games/clamps.replay", { "/games/clamps.replay": kept });
  await eventually(() => started(page), "the game never started");
  await sleep(500);
  await page.keyboard.press("ArrowRight");
  await sleep(500);
  const text = await saved(page);
  assert.equal(text.split("\n")[3], "interval 16", "not the interval the game's ticks ran at");
  const verdict = check(text, "taken-over.replay");
  assert.equal(verdict.status, 0, verdict.errors);
  await page.close();
});

test("a replay on a page hidden, shown and hidden again stays paused until P", async () => {
  const kept = readFileSync(join(replays, "hour.replay"), "utf8");
  const page = await open("?replay=games/hour.replay", { "/games/hour.replay": kept });
  await eventually(() => started(page), "the game never started");
  const shot = () => page.screenshot({ type: "png" });
  // Another tab of the same window hides this one: a tab in a context of its own is a window of its own.
  const other = await page.browserContext().newPage();
  for (const time of ["first", "second"]) {
    await other.bringToFront();
    await eventually(() => page.evaluate(() => document.visibilityState === "hidden") || null,
      `the page was not hidden the ${time} time`);
    await sleep(300);
    await page.bringToFront();
    await eventually(() => page.evaluate(() => document.visibilityState === "visible") || null,
      `the page was not shown again the ${time} time`);
  }
  await sleep(300);
  const still = await shot();
  await sleep(600);
  assert.ok(still.equals(await shot()), "the replay went on by itself after the page was hidden twice");
  await page.keyboard.press("p");
  await eventually(async () => !still.equals(await shot()) || null, "P did not resume the replay");
  await other.close();
  await page.close();
});

test("twenty million presses at one tick never keep Esc or a take-over waiting, gone back or not, and the game kept as they came checks", async () => {
  const presses = 20_000_000;
  const flood = Buffer.from("zintel replay 1\ngame 1.0.2\nseed 600\ninterval 12\n" + "0 37\n".repeat(presses));
  // Served from a server of the test's own: too much to hand the browser through the test's hooks.
  const server = createServer((request, answer) => {
    answer.writeHead(200, { "Content-Type": "text/plain", "Access-Control-Allow-Origin": "*" });
    answer.end(flood);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  try {
    // Sent back to the start, the game kept is written afresh as the replay plays on.
    for (const { takenOver, sought } of [{ takenOver: false }, { takenOver: true }, { sought: "Home" }, { takenOver: true, sought: "Home" }]) {
      const page = await open(`?replay=${encodeURIComponent(`http://127.0.0.1:${server.address().port}/flood.replay`)}`);
      await eventually(() => started(page), "the game never started");
      // Well into the tick's presses.
      await sleep(1000);
      if (sought) {
        await page.keyboard.press(sought);
        await sleep(1000);
      }
      if (takenOver) {
        await page.keyboard.press("ArrowRight");
        await sleep(300);
      }
      const text = await saved(page);
      const lines = pressesOf(text);
      const handed = lines.filter((line) => line === "0 37").length;
      assert.ok(handed > 0 && handed < presses, `Esc came after ${handed} of the tick's presses`);
      if (takenOver) {
        // The replay's presses as it handed them, then the player's Right at that very tick.
        assert.ok(lines.slice(0, handed).every((line) => line === "0 37"), "the replay's presses are not first");
        assert.equal(lines[handed], "0 39");
      }
      assert.equal(text.indexOf("zintel replay", 1), -1, "more than one opening");
      const verdict = check(text, "flood.replay");
      assert.equal(verdict.status, 0, verdict.errors);
      await page.close();
    }
  } finally {
    server.close();
  }
});

test("?replay= of a file that is not a replay says so on one line", async () => {
  const page = await open("?replay=games/junk", { "/games/junk": "GIF89a" });
  const said = await eventually(async () => (await page.$eval("#say", (p) => p.textContent)) || null,
    "the page said nothing");
  assert.equal(said, "zintel: the replay is not a replay");
  await page.close();
});

// Sources of replays on another site of this machine: one that never answers, one that stops half
// way through the file, one whose file another site may not read (no CORS header).
async function otherSite() {
  const half = readFileSync(join(replays, "ending.replay"), "utf8").slice(0, 200);
  const server = createServer((request, response) => {
    if (request.url === "/half") {
      response.writeHead(200, { "Content-Type": "text/plain", "Access-Control-Allow-Origin": "*" });
      response.write(half);
    } else if (request.url === "/private") {
      response.writeHead(200, { "Content-Type": "text/plain" }).end(half);
    }
  });
  server.listen(0, "127.0.0.1");
  await once(server, "listening");
  return { server, address: `http://127.0.0.1:${server.address().port}` };
}

test("?replay= says it is loading, and one line names a source that sends nothing or may not be read", async () => {
  const { server, address } = await otherSite();
  const said = (page) => page.$eval("#say", (p) => p.textContent);
  try {
    await Promise.all([
      ["/silent", "nothing came from it for 15 seconds"],
      ["/half", "nothing came from it for 15 seconds"],
      ["/private", "the browser could not fetch it (a file on another site must allow it by CORS)"],
    ].map(async ([path, why]) => {
      const source = address + path;
      const page = await open(`?replay=${encodeURIComponent(source)}`);
      if (path !== "/private") assert.equal(await said(page), `Loading the replay ${source}…`);
      const line = `Zintel cannot play the replay ${source}: ${why}.`;
      await eventually(async () => (await said(page)) === line || null, `${path}: never said "${line}", said "${await said(page)}"`);
      await page.close();
    }));
  } finally {
    server.closeAllConnections();
    server.close();
  }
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
