// The page in a real browser at one viewport size, held against the desktop build on an X
// screen of the same size: the same border, labels and ending, and the keys doing what they do
// on the desktop. In Chromium, or in Firefox with BROWSER firefox.
//
//   node PageTest.mjs BUILD_DIR WIDTH HEIGHT DESKTOP_GAME [BROWSER]
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { after, before, test } from "node:test";

import { openBrowser, openPage } from "./Browser.mjs";
import { eventually, sleep } from "./Eventually.mjs";
import { DesktopGame } from "./DesktopGame.mjs";
import { BorderGreen, Layout } from "./Layout.mjs";
import { fromPng } from "./Picture.mjs";

const [build, width, height, desktopBinary, browser = "chrome"] = process.argv.slice(2);
const W = Number(width);
const H = Number(height);
const L = new Layout(W, H);

let session;
let page;
let errors;
let desktop;
const desktopShots = {};

const pageShot = async () => fromPng(Buffer.from(await page.screenshot({ type: "png" })));
const ticks = () => page.evaluate(() => window.zintelTicks.length);
async function afterTicks(n) {
  const from = await ticks();
  await eventually(async () => (await ticks()) >= from + n, `the game stopped ticking (${from} ticks)`);
}
// The score's and the points-down lines change as the ball is caught or missed; the rest of the
// labels' strip is the same in any game at the same moment of play.
const changingRows = (y) => (y >= L.scoreTop && y < L.scoreTop + 16) || (y >= L.downTop && y < L.downTop + 16);
const noticeShows = (picture) => L.textIn(picture, Layout.pauseTop);
// The ending band's first line gives the game's length, each game's own.
const lengthRow = (y) => y >= Layout.bandTop && y < Layout.bandTop + 16;

before(async () => {
  assert.ok(existsSync(desktopBinary ?? ""), `no desktop game at ${desktopBinary}: build it first (scripts/test does)`);
  // The desktop's pictures first: paused at the start, and the ending gravity leads to.
  desktop = await DesktopGame.start(desktopBinary, W, H);
  await eventually(() => {
    const s = desktop.shot();
    return L.borderShows(s) && L.textIn(s, Layout.titleTop);
  }, "the desktop game did not show its field and title");
  desktop.press("p");
  desktopShots.paused = await eventually(() => {
    const s = desktop.shot();
    return noticeShows(s) ? s : null;
  }, "the desktop game showed no pause notice");
  desktop.press("p");
  desktop.press("s");
  desktopShots.ending = await eventually(() => {
    const s = desktop.shot();
    return L.endingStrip(s) ? s : null;
  }, "the desktop game did not come to its ending");
  // The ending has come when the labels have gone; its picture is drawn by the same tick.
  await sleep(200);
  desktopShots.ending = desktop.shot();
  desktop.press("Escape");
  assert.equal(await desktop.exit, 0, "the desktop game did not end with status 0 on Esc");

  session = await openBrowser(build, browser);
  ({ page, errors } = await openPage(session, W, H));
});

after(async () => {
  if (desktop) await desktop.stop();
  if (session) await session.close();
});

test("the page starts at once, titled Zintel with the icon, the pointer hidden over the game", async () => {
  await eventually(async () => (await ticks()) > 0, "no tick came");
  assert.equal(await page.title(), "Zintel");
  const icon = await page.$eval("link[rel=icon]", (link) => link.href);
  assert.match(icon, /^data:image\/png;base64,iVBOR/);
  assert.equal(await page.$eval("#canvas", (c) => getComputedStyle(c).cursor), "none");
  assert.equal(await page.$eval("#say", (say) => say.textContent), "");
});

test("the border stands where the desktop's does, and the labels' strip is the desktop's", async () => {
  const shot = await eventually(async () => {
    const s = await pageShot();
    return L.borderShows(s) && L.textIn(s, Layout.titleTop) ? s : null;
  }, "the page showed no border and title");
  assert.deepEqual(
    shot.where(BorderGreen, 0, 0, L.fieldWidth, H),
    desktopShots.paused.where(BorderGreen, 0, 0, L.fieldWidth, H),
    "the border's pixels differ from the desktop's",
  );
  await page.keyboard.press("p");
  const paused = await eventually(async () => {
    const s = await pageShot();
    return noticeShows(s) ? s : null;
  }, "P showed no pause notice");
  assert.equal(L.strip(paused, changingRows), L.strip(desktopShots.paused, changingRows), "the labels differ from the desktop's");
  await page.keyboard.press("p");
  await eventually(async () => !noticeShows(await pageShot()), "the pause notice stayed after P again");
});

test("n presses of Left move the paddle n canvas pixels, and the arrows never scroll the page", async () => {
  await page.evaluate(() => {
    window.arrowsLeftToPage = 0;
    window.addEventListener("keydown", (e) => {
      if (e.key.startsWith("Arrow") && !e.defaultPrevented) ++window.arrowsLeftToPage;
    });
  });
  const before = await eventually(async () => L.playerPaddleLeft(await pageShot()), "the paddle could not be found");
  const presses = 4;
  for (let i = 0; i < presses; ++i) await page.keyboard.press("ArrowLeft");
  await afterTicks(2);
  const moved = await eventually(async () => L.playerPaddleLeft(await pageShot()), "the paddle could not be found again");
  assert.equal(moved, before - presses);
  assert.equal(await page.evaluate(() => window.arrowsLeftToPage), 0, "an arrow key was left to the browser");
});

test("P freezes the field and shows the notice, P again lets it go on", async () => {
  await page.keyboard.press("p");
  const paused = await eventually(async () => {
    const s = await pageShot();
    return noticeShows(s) ? s : null;
  }, "P showed no pause notice");
  await afterTicks(20);
  assert.equal(L.field(await pageShot()), L.field(paused), "the field moved while paused");
  await page.keyboard.press("p");
  await eventually(async () => {
    const s = await pageShot();
    return !noticeShows(s) && L.field(s) !== L.field(paused);
  }, "the field did not go on after P again");
});

test("a key of another script where P is pauses as P does", async () => {
  // A Russian layout's key at P's place types з; only its code says where it is.
  const press = () =>
    page.evaluate(() => {
      for (const type of ["keydown", "keyup"]) {
        window.dispatchEvent(new KeyboardEvent(type, { key: "\u0437", code: "KeyP", bubbles: true, cancelable: true }));
      }
    });
  await press();
  await eventually(async () => noticeShows(await pageShot()), "the key at P's place showed no pause notice");
  await press();
  await eventually(async () => !noticeShows(await pageShot()), "the key at P's place did not resume the game");
});

test("S with one blip leads to the desktop's ending picture and words, which hold", async () => {
  // Beside them the page offers the game to save (ReplayPageTest): the pictures held against the
  // desktop's are the game's own.
  await page.addStyleTag({ content: "#keep { visibility: hidden; }" });
  await page.keyboard.press("s");
  const ending = await eventually(async () => {
    const s = await pageShot();
    return L.endingStrip(s) && L.field(s) === L.field(desktopShots.ending) ? s : null;
  }, "the page did not come to the desktop's ending");
  assert.equal(L.strip(ending, lengthRow), L.strip(desktopShots.ending, lengthRow), "the ending's words differ from the desktop's");
  await afterTicks(20);
  assert.equal(L.field(await pageShot()), L.field(ending), "the ending did not hold");
  await page.screenshot({ path: `${build}/tests/web/ending-${browser}-${W}x${H}.png` });
});

test("Enter at the ending plays again", async () => {
  await page.keyboard.press("Enter");
  await eventually(async () => {
    const s = await pageShot();
    return L.borderShows(s) && L.textIn(s, Layout.titleTop) && !L.textIn(s, Layout.bandTop) ? s : null;
  }, "Enter at the ending did not start a new game");
});

test("Esc ends the game: the page says so in one line and the pointer is back", async () => {
  await page.keyboard.press("Escape");
  const line = await eventually(
    () => page.$eval("#say", (say) => say.textContent || null),
    "the page said nothing after Esc",
  );
  // The game just played is offered as a file beside the way to play again.
  assert.equal(line, "Zintel has ended. Press Enter or tap to play again. Open a replay. Save this game.");
  assert.equal(await page.$eval("#canvas", (c) => getComputedStyle(c).display), "none");
  assert.notEqual(await page.$eval("body", (b) => getComputedStyle(b).cursor), "none");
  const ended = await ticks();
  await sleep(200);
  assert.equal(await ticks(), ended, "the game ticked on after Esc");
  await page.screenshot({ path: `${build}/tests/web/ended-${browser}-${W}x${H}.png` });
});

test("Enter once the game has ended plays again", async () => {
  // The page starts afresh, as the program does on a desktop.
  await Promise.all([page.waitForNavigation({ waitUntil: "load" }), page.keyboard.press("Enter")]);
  await eventually(
    () => page.$eval("#canvas", (c) => getComputedStyle(c).display !== "none" && !document.getElementById("say").textContent),
    "Enter after the end did not start the game again",
  );
  await eventually(async () => L.textIn(await pageShot(), Layout.titleTop), "the game started again shows no title");
});

test("the page wrote no errors", () => {
  assert.deepEqual(errors, []);
});
