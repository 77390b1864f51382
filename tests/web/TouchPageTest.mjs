// The page played by touch on a phone-like page: a finger on the field steers the paddle under it,
// a tap on the label strip pauses and resumes, the keys go on working beside the fingers, a hidden
// page is paused when it is shown again, and whatever goes wrong with a touch stops the paddle.
//
//   node TouchPageTest.mjs BUILD_DIR
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { openBrowser, openPage } from "./Browser.mjs";
import { eventually } from "./Eventually.mjs";
import { Layout } from "./Layout.mjs";
import { Phone, TouchScreen } from "./TouchScreen.mjs";

const [build] = process.argv.slice(2);
let session;

before(async () => {
  session = await openBrowser(build);
});
after(async () => {
  if (session) await session.close();
});

// A phone-like page with the game ticking, and its screen.
async function openPhone(width = Phone.width, height = Phone.height) {
  const { page, errors } = await openPage(session, width, height, "", Phone.screen);
  await eventually(() => page.evaluate(() => window.zintelTicks.length > 0), "no tick came");
  return { page, errors, screen: await TouchScreen.of(page) };
}
const ticks = (page) => page.evaluate(() => window.zintelTicks.length);
async function afterTicks(page, n) {
  const from = await ticks(page);
  await eventually(async () => (await ticks(page)) >= from + n, `the game stopped ticking (${from} ticks)`);
}
// The paddle's centre column once it can be read.
const paddle = (screen, why) => eventually(() => screen.paddleColumn(), why ?? "the paddle could not be found");
// Waits until the paddle's centre stands in column, every reading on the way no farther from it
// than the one before; then holds it for twenty ticks more.
async function comesUnder(screen, column) {
  let last = await paddle(screen);
  await eventually(async () => {
    const now = await screen.paddleColumn();
    if (now === null) return false;
    assert.ok(Math.abs(now - column) <= Math.abs(last - column), `the paddle went from ${last} away to ${now}, not towards ${column}`);
    last = now;
    return now === column;
  }, `the paddle did not come under the finger at column ${column} (last in ${last})`);
  await afterTicks(screen.page, 20);
  assert.equal(await paddle(screen), column, `the paddle went on past the finger at column ${column}`);
}
const noticeShows = async (screen) => screen.layout.textIn(await screen.shot(), Layout.pauseTop);
// The field frozen for twenty ticks with the notice shown, or moving on without it.
async function isPaused(screen) {
  const still = await screen.shot();
  await afterTicks(screen.page, 20);
  const later = await screen.shot();
  return screen.layout.textIn(later, Layout.pauseTop) && screen.layout.field(later) === screen.layout.field(still);
}
async function goesOn(screen, why) {
  const from = screen.layout.field(await screen.shot());
  await eventually(async () => {
    const s = await screen.shot();
    return !screen.layout.textIn(s, Layout.pauseTop) && screen.layout.field(s) !== from;
  }, why);
}

test("a finger on the field brings the paddle under it, takes it along, and lifted leaves it there", async () => {
  const { page, errors, screen } = await openPhone();
  assert.equal(await paddle(screen), 51, "the paddle did not start in the middle");
  await screen.touch("touchStart", [{ ...screen.fingerAt(25, 60), id: 1 }]);
  await comesUnder(screen, 25);
  await screen.touch("touchMove", [{ ...screen.fingerAt(80, 30), id: 1 }]);
  await comesUnder(screen, 80);
  // Lifted on the way back, the paddle stops where the last press left it.
  await screen.touch("touchMove", [{ ...screen.fingerAt(15, 30), id: 1 }]);
  await eventually(async () => ((await screen.paddleColumn()) ?? 80) < 75, "the paddle did not set off back");
  await screen.touch("touchEnd", []);
  await afterTicks(page, 2);
  const left = await paddle(screen);
  assert.ok(left > 15, `the paddle reached the finger (${left}) before it was lifted: nothing shown`);
  await afterTicks(page, 30);
  assert.equal(await paddle(screen), left, "the paddle went on after the finger was lifted");
  assert.deepEqual(errors, []);
  await page.close();
});

test("a tap on the label strip pauses, another resumes, and a tap asks for full screen", async () => {
  const { page, errors, screen } = await openPhone();
  assert.equal(await page.evaluate(() => document.fullscreenElement), null, "full screen before any tap");
  await screen.tap(screen.stripMiddle);
  await eventually(() => noticeShows(screen), "a tap on the strip showed no pause notice");
  assert.ok(await isPaused(screen), "the field moved after a tap on the strip");
  await eventually(() => page.evaluate(() => document.fullscreenElement !== null), "no full screen after the tap");
  await screen.tap(screen.stripMiddle);
  await goesOn(screen, "the game did not go on after a second tap on the strip");
  assert.deepEqual(errors, []);
  await page.close();
});

test("at the ending the how-to line gives way to the game's words, which name the tap, and a tap plays again", async () => {
  const { page, errors, screen } = await openPhone();
  const helpShown = () => page.$eval("#help", (p) => !p.hidden);
  await eventually(helpShown, "no how-to line on the phone");
  // A finger has touched the game: a tap on the strip pauses, another resumes.
  await screen.tap(screen.stripMiddle);
  await eventually(() => noticeShows(screen), "a tap on the strip showed no pause notice");
  await screen.tap(screen.stripMiddle);
  await goesOn(screen, "the game did not go on after a second tap on the strip");
  await page.keyboard.press("s");
  const L = screen.layout;
  await eventually(async () => {
    const s = await screen.shot();
    return !L.textIn(s, Layout.titleTop) && L.textIn(s, Layout.bandTop) && L.textIn(s, Layout.bandTop + 32);
  }, "the ending's words, the tap's among them, did not show");
  assert.equal(await helpShown(), false, "the how-to line stayed over the ending");
  await page.screenshot({ path: `${build}/tests/web/ending-phone.png` });
  await screen.tap(screen.fingerAt(50));
  await eventually(async () => {
    const s = await screen.shot();
    return L.textIn(s, Layout.titleTop) && !L.textIn(s, Layout.bandTop);
  }, "a tap at the ending did not start a new game");
  await eventually(helpShown, "the how-to line did not come back with the new game");
  assert.deepEqual(errors, []);
  await page.close();
});

test("the keys work on a touch screen as on any other", async () => {
  const { page, errors, screen } = await openPhone();
  const before = await paddle(screen);
  for (let i = 0; i < 4; ++i) await page.keyboard.press("ArrowLeft");
  await afterTicks(page, 2);
  assert.equal(await paddle(screen), before - 4);
  await page.keyboard.press("p");
  assert.ok(await eventually(() => noticeShows(screen), "P showed no pause notice"));
  await screen.tap(screen.stripMiddle);
  await goesOn(screen, "a tap did not resume what P paused");
  assert.deepEqual(errors, []);
  await page.close();
});

test("a hidden page is paused when it is shown again, until a tap; one paused already stays paused", async () => {
  const { page, errors, screen } = await openPhone();
  const other = await session.browser.newPage();
  for (const pausedFirst of [false, true]) {
    if (pausedFirst) {
      await page.keyboard.press("p");
      await eventually(() => noticeShows(screen), "P showed no pause notice");
    }
    await other.bringToFront();
    await eventually(() => page.evaluate(() => document.visibilityState === "hidden"), "the page was not hidden");
    await afterTicks(page, 5);
    await page.bringToFront();
    await eventually(() => page.evaluate(() => document.visibilityState === "visible"), "the page was not shown again");
    assert.ok(await isPaused(screen), `the game was not paused when shown again (${pausedFirst ? "paused" : "playing"} before)`);
    await screen.tap(screen.stripMiddle);
    await goesOn(screen, "a tap did not resume the game the hidden page paused");
  }
  await other.close();
  assert.deepEqual(errors, []);
  await page.close();
});

// Each way a touch goes wrong in the middle of a drag, done to the finger steering towards column
// 5; all but the cancelled touch leave fingers down.
const Spoilers = [
  ["a second finger", (screen) =>
    screen.touch("touchStart", [{ ...screen.fingerAt(5), id: 1 }, { ...screen.fingerAt(90), id: 2 }])],
  ["the finger leaving the page", (screen) => screen.touch("touchMove", [{ x: -20, y: screen.fingerAt(5).y, id: 1 }])],
  ["a cancelled touch", (screen) => screen.touch("touchCancel", []), "lifted"],
  ["the phone turned", (screen) => screen.page.setViewport({ width: Phone.height, height: Phone.width, ...Phone.screen })],
];
for (const [what, spoil, lifted] of Spoilers) {
  test(`${what} in the middle of a drag stops the paddle, and nothing sticks`, async () => {
    const { page, errors, screen } = await openPhone();
    await screen.touch("touchStart", [{ ...screen.fingerAt(5), id: 1 }]);
    await eventually(async () => ((await screen.paddleColumn()) ?? 51) < 45, "the paddle did not set off");
    await spoil(screen);
    // The screen as it is now: turned, it has another size.
    const now = await screen.again();
    await afterTicks(page, 2);
    const stopped = await paddle(now);
    assert.ok(stopped > 9, `the paddle reached the finger (${stopped}): it never stopped`);
    await afterTicks(page, 30);
    assert.equal(await paddle(now), stopped, `the paddle went on after ${what}`);
    // Every finger lifted, the next one steers.
    if (!lifted) await now.touch("touchEnd", []);
    await now.touch("touchStart", [{ ...now.fingerAt(70), id: 3 }]);
    await comesUnder(now, 70);
    await now.touch("touchEnd", []);
    assert.equal(await noticeShows(now), false, `${what} paused the game`);
    assert.deepEqual(errors, []);
    await page.close();
  });
}
