// The line on how to play by touch: a touch screen gets it, at every viewport from 320 x 480 up,
// upright or turned, and it covers no label's box and no part of the field; a screen with a
// mouse gets it from its first touch.
//
//   node HelpLineTest.mjs BUILD_DIR
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { openBrowser, openPage } from "./Browser.mjs";
import { eventually } from "./Eventually.mjs";
import { Layout } from "./Layout.mjs";
import { fromPng } from "./Picture.mjs";
import { TouchScreen } from "./TouchScreen.mjs";

const [build] = process.argv.slice(2);
let session;

before(async () => {
  session = await openBrowser(build);
});
after(async () => {
  if (session) await session.close();
});

const Line = /^Drag on the field to steer\. Tap here to pause\.( Turn sideways for a larger field\.)?$/;
const help = (page) =>
  page.$eval("#help", (p) => {
    const box = p.getBoundingClientRect();
    return {
      shown: !p.hidden && box.width > 0,
      text: p.innerText.replace(/\s+/g, " ").trim(),
      box: { left: box.left, top: box.top, right: box.right, bottom: box.bottom },
      whole: p.scrollHeight <= p.clientHeight && p.scrollWidth <= p.clientWidth,
    };
  });

// Every label's box in the game's logical pixels on a W x H screen, as the labels' table and
// layout place them (twips: 15 to a pixel): the column 2255 twips from the right edge, the title
// block at the top and the score block at the foot.
function labelBoxes(W, H) {
  const left = W - 2255 / 15;
  const box = (name, top, width, height) => ({ name, left, top: top / 15, right: left + width / 15, bottom: (top + height) / 15 });
  return [
    box("title", 240, 2175, 375),
    box("credit", 480, 2295, 495),
    box("pause notice", 960, 2295, 375),
    box("key help", 1440, 2295, 735),
    box("score", H * 15 - 1200, 1815, 375),
    box("blips", H * 15 - 960, 1815, 375),
    box("points down", H * 15 - 720, 1815, 375),
  ];
}
const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

// Viewports in CSS pixels and their pixel ratios: phones and tablets upright and turned, down to
// the smallest, and the ratio whose whole scale leaves the fewest logical pixels (1.5 makes 2).
const Screens = [
  [320, 480, 1], [480, 320, 1], [320, 480, 1.5], [480, 320, 1.5], [360, 640, 3], [640, 360, 3],
  [412, 915, 2.625], [915, 412, 2.625], [768, 1024, 2], [1024, 768, 2], [1280, 800, 1],
];

test("on a touch screen the line stands beside the labels, covering none of them and none of the field", async () => {
  const problems = [];
  for (const [width, height, ratio] of Screens) {
    const at = `${width} x ${height} at ${ratio}`;
    const { page, errors } = await openPage(session, width, height, "", { deviceScaleFactor: ratio, isMobile: true, hasTouch: true });
    const screen = await TouchScreen.of(page);
    const line = await eventually(async () => {
      const h = await help(page);
      return h.shown ? h : null;
    }, `no line at ${at}`);
    assert.match(line.text, Line);
    // Held upright, and only then, the line says a turned screen has a larger field.
    if (line.text.includes("Turn sideways") !== height > width) problems.push(`${at}: the line says "${line.text}"`);
    if (!line.whole) problems.push(`${at}: the line does not fit its box`);
    const { width: W, height: H } = screen.layout;
    const css = (b) => ({ left: screen.cssX(b.left), top: screen.cssY(b.top), right: screen.cssX(b.right), bottom: screen.cssY(b.bottom) });
    for (const label of labelBoxes(W, H)) {
      if (overlap(line.box, css(label))) problems.push(`${at}: the line ${JSON.stringify(line.box)} covers the ${label.name}`);
    }
    if (line.box.left < screen.cssX(W - 160)) problems.push(`${at}: the line covers the field`);
    if (line.box.right > width || line.box.bottom > height) problems.push(`${at}: the line leaves the viewport`);

    // What the game draws under the line, with the pause notice shown too: nothing but black.
    await page.keyboard.press("p");
    await eventually(async () => screen.layout.textIn(await screen.shot(), Layout.pauseTop), `no pause notice at ${at}`);
    await page.$eval("#help", (p) => (p.style.visibility = "hidden"));
    const under = fromPng(Buffer.from(await page.screenshot({ type: "png", captureBeyondViewport: false })));
    await page.$eval("#help", (p) => (p.style.visibility = ""));
    const k = under.width / width;
    const [x0, y0] = [Math.ceil(line.box.left * k), Math.ceil(line.box.top * k)];
    const [x1, y1] = [Math.floor(line.box.right * k), Math.floor(line.box.bottom * k)];
    const drawn = (x1 - x0) * (y1 - y0) - under.where(0, x0, y0, x1 - x0, y1 - y0).length;
    if (drawn > 0) problems.push(`${at}: ${drawn} pixels the game drew lie under the line`);
    await page.screenshot({ path: `${build}/tests/web/help-${width}x${height}.png` });
    assert.deepEqual(errors, [], at);
    await page.close();
  }
  assert.deepEqual(problems, []);
});

test("with a mouse the page shows no line until a finger touches it", async () => {
  const { page, errors } = await openPage(session, 800, 600);
  await TouchScreen.of(page);
  assert.equal((await help(page)).shown, false);
  await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1, hasTouch: true });
  await page.touchscreen.tap(700, 300);
  const line = await eventually(async () => {
    const h = await help(page);
    return h.shown ? h : null;
  }, "no line after a touch");
  assert.match(line.text, Line);
  assert.deepEqual(errors, []);
  await page.close();
});
