// Controllers on the page: the browser's gamepad interface scripted (navigator.getGamepads and
// its connect and disconnect events), with controllers plugged in once the game is under way.
// They steer, repeat, pause and end the game as the keys do, two of them both steer, and one
// pulled out mid-hold stops the paddle.
//
//   node PadTest.mjs BUILD_DIR
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { openBrowser, openPage } from "./Browser.mjs";
import { eventually } from "./Eventually.mjs";
import { Layout } from "./Layout.mjs";
import { fromPng } from "./Picture.mjs";

const [build] = process.argv.slice(2);
const W = 800;
const H = 600;
const L = new Layout(W, H);
// The page is never told how the keyboard repeats: half a second, then thirty a second.
const Delay = 500;
const Interval = 1000 / 30;
// The standard gamepad's buttons and axes.
const Standard = { back: 8, start: 9, north: 3, left: 14, right: 15, stickX: 0 };

let session;
let page;
let errors;

const shot = async () => fromPng(Buffer.from(await page.screenshot({ type: "png" })));
const ticks = () => page.evaluate(() => window.zintelTicks.length);
async function afterTicks(n) {
  const from = await ticks();
  await eventually(async () => (await ticks()) >= from + n, `the game stopped ticking (${from} ticks)`);
}
const paddle = async () => eventually(async () => L.playerPaddleLeft(await shot()), "the paddle could not be found");
// Where the paddle rests: the same after longer than a held key takes to repeat.
async function restingPaddle() {
  for (;;) {
    const first = await paddle();
    await afterTicks(Math.ceil((Delay + 3 * Interval) / 12));
    if ((await paddle()) === first) return first;
  }
}
const pressesFor = (held) => (held < Delay ? 1 : 2 + Math.floor((held - Delay) / Interval));

// Sets one input of controller index to value and, once ms have passed on the page's clock and two
// ticks have come, back to rest; gives how long it was held.
const hold = (index, kind, which, value, ms = 0) =>
  page.evaluate((...args) => window.zintelPads.hold(...args), index, kind, which, value, ms);

// What the page's script gets for the browser's gamepads.
function scriptedGamepads() {
  const pads = [];
  const make = (index) => ({
    id: `Zintel test pad ${index}`,
    index,
    connected: true,
    mapping: "standard",
    timestamp: 0,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  });
  Object.defineProperty(navigator, "getGamepads", { configurable: true, value: () => pads.slice() });
  const tell = (type, gamepad) => {
    const event = new Event(type);
    event.gamepad = gamepad;
    window.dispatchEvent(event);
  };
  const set = (pad, kind, which, value) => {
    if (kind === "axis") pad.axes[which] = value;
    else pad.buttons[which] = { pressed: value !== 0, touched: value !== 0, value };
  };
  window.zintelPads = {
    plug(index) {
      pads[index] = make(index);
      tell("gamepadconnected", pads[index]);
    },
    unplug(index) {
      const pad = pads[index];
      pad.connected = false;
      delete pads[index];
      tell("gamepaddisconnected", pad);
    },
    set(index, kind, which, value) {
      set(pads[index], kind, which, value);
    },
    hold(index, kind, which, value, ms) {
      const pad = pads[index];
      set(pad, kind, which, value);
      const start = performance.now();
      const fromTick = window.zintelTicks.length;
      return new Promise((resolve) => {
        const check = setInterval(() => {
          if (performance.now() - start < ms || window.zintelTicks.length < fromTick + 2) return;
          clearInterval(check);
          set(pad, kind, which, 0);
          resolve(performance.now() - start);
        }, 1);
      });
    },
  };
}

before(async () => {
  session = await openBrowser(build);
  ({ page, errors } = await openPage(session, W, H));
  await page.evaluateOnNewDocument(scriptedGamepads);
  await page.reload({ waitUntil: "load" });
  await eventually(async () => (await ticks()) > 10, "no tick came");
  // Plugged in during play.
  await page.evaluate(() => window.zintelPads.plug(0));
});

after(async () => {
  if (session) await session.close();
});

test("a tap of the D-pad or a push of the stick moves the paddle one step; inside its dead zone nothing", async () => {
  const start = await restingPaddle();
  await hold(0, "button", Standard.left, 1);
  assert.equal(await restingPaddle(), start - 1, "a tap of the D-pad's left");
  await hold(0, "axis", Standard.stickX, 0.6);
  assert.equal(await restingPaddle(), start, "the stick pushed past a quarter right");
  await hold(0, "axis", Standard.stickX, -0.2, Delay + 3 * Interval);
  assert.equal(await restingPaddle(), start, "the stick inside its dead zone");
});

test("held, the D-pad and the stick repeat as a held key does", async () => {
  for (const [what, kind, which, value, sign] of [
    ["the D-pad's right", "button", Standard.right, 1, 1],
    ["the stick at full travel left", "axis", Standard.stickX, -1, -1],
  ]) {
    const start = await restingPaddle();
    const held = await hold(0, kind, which, value, Delay + 4.5 * Interval);
    const moved = ((await restingPaddle()) - start) * sign;
    const expected = pressesFor(held);
    assert.ok(moved >= 2 && Math.abs(moved - expected) <= 1, `${what} held ${held} ms moved ${moved} steps, not ${expected}`);
  }
});

test("a second controller steers too", async () => {
  await page.evaluate(() => window.zintelPads.plug(1));
  const start = await restingPaddle();
  await eventually(async () => {
    await hold(1, "button", Standard.right, 1);
    return (await restingPaddle()) === start + 1;
  }, "the second controller's D-pad did not move the paddle one step");
});

test("a controller pulled out mid-hold stops the paddle", async () => {
  const start = await restingPaddle();
  await page.evaluate((left) => window.zintelPads.set(1, "button", left, 1), Standard.left);
  await eventually(async () => start - (await paddle()) >= 2, "the held D-pad did not repeat");
  await page.evaluate(() => window.zintelPads.unplug(1));
  const stopped = await restingPaddle();
  await afterTicks(60);
  assert.equal(await paddle(), stopped, "the paddle ran on after its controller was pulled out");
});

test("Start pauses and resumes, Back ends the game", async () => {
  await hold(0, "button", Standard.start, 1);
  await eventually(async () => L.textIn(await shot(), Layout.pauseTop), "Start showed no pause notice");
  await hold(0, "button", Standard.start, 1);
  await eventually(async () => !L.textIn(await shot(), Layout.pauseTop), "the pause notice stayed after Start again");
  await page.evaluate((back) => window.zintelPads.set(0, "button", back, 1), Standard.back);
  const line = await eventually(() => page.$eval("#say", (say) => say.textContent || null), "Back did not end the game");
  // The game just played is offered as a file beside the way to play again.
  assert.equal(line, "Zintel has ended. Press Enter or tap to play again. Open a replay. Save this game.");
});

test("the page wrote no errors", () => {
  assert.deepEqual(errors, []);
});
