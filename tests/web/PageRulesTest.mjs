// What the page does around the game: a new viewport lays the labels out again, a click asks for
// full screen, and a browser that cannot run the game is told why in one line. (Touch:
// TouchPageTest and HelpLineTest.)
//
//   node PageRulesTest.mjs BUILD_DIR
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { openBrowser, openPage } from "./Browser.mjs";
import { eventually, sleep } from "./Eventually.mjs";
import { BallGreen, BorderGreen, Layout } from "./Layout.mjs";
import { fromPng } from "./Picture.mjs";

const [build] = process.argv.slice(2);
let session;

const shows = async (page, layout) => {
  const shot = fromPng(Buffer.from(await page.screenshot({ type: "png" })));
  return layout.borderShows(shot) && layout.textIn(shot, Layout.titleTop);
};
const said = (page) => page.$eval("#say", (say) => say.textContent);

before(async () => {
  session = await openBrowser(build);
});
after(async () => {
  if (session) await session.close();
});

test("a new viewport size lays the field and the labels out again", async () => {
  const { page, errors } = await openPage(session, 800, 600);
  await eventually(() => shows(page, new Layout(800, 600)), "the game did not show at 800 x 600");
  await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 1 });
  await eventually(() => shows(page, new Layout(1024, 768)), "the game did not follow the viewport to 1024 x 768");
  await page.setViewport({ width: 640, height: 480, deviceScaleFactor: 1 });
  await eventually(() => shows(page, new Layout(640, 480)), "the game did not follow the viewport to 640 x 480");
  assert.deepEqual(errors, []);
  await page.close();
});

test("on a screen of two pixels to the page's one, the field is crisp at twice the size", async () => {
  const layout = new Layout(800, 600);
  const shown = async (page) =>
    eventually(async () => {
      const shot = fromPng(Buffer.from(await page.screenshot({ type: "png" })));
      return layout.borderShows(shot) && layout.textIn(shot, Layout.titleTop) ? shot : null;
    }, "the game did not show");
  const single = await openPage(session, 800, 600);
  const once = (await shown(single.page)).enlarged(2);
  const double = await openPage(session, 800, 600, "", { deviceScaleFactor: 2 });
  const twice = await eventually(async () => {
    const shot = fromPng(Buffer.from(await double.page.screenshot({ type: "png", captureBeyondViewport: false })));
    return shot.width === 1600 && shot.at(layout.screenX(5) * 2, layout.screenY(50) * 2) === BorderGreen ? shot : null;
  }, "the game did not show at twice the pixels");
  const field = [0, 0, layout.fieldWidth * 2, 1200];
  assert.deepEqual(twice.where(BorderGreen, ...field), once.where(BorderGreen, ...field));
  // The labels stand where they do at one pixel, twice as far in, in text of the labels' colour
  // (drawn at twice the size, or in a font's larger strike).
  assert.ok(twice.where(BallGreen, 2 * layout.labelLeft, 2 * Layout.titleTop, 280, 32).length > 0, "no title");
  assert.deepEqual(twice.where(BallGreen, 2 * layout.fieldWidth, 0, 2 * layout.labelLeft - 2 * layout.fieldWidth, 1200), []);
  assert.deepEqual([...single.errors, ...double.errors], []);
  await single.page.close();
  await double.page.close();
});

test("a click asks the browser for full screen", async () => {
  const { page, errors } = await openPage(session, 800, 600);
  await eventually(() => page.evaluate(() => window.zintelTicks.length > 0), "no tick came");
  assert.equal(await page.evaluate(() => document.fullscreenElement), null, "full screen before any click");
  await page.mouse.click(400, 300);
  await eventually(() => page.evaluate(() => document.fullscreenElement !== null), "no full screen after the click");
  assert.deepEqual(errors, []);
  await page.close();
});

// Each browser short of what the game needs, and the line it is told.
const Lacking = [
  ["WebAssembly", () => delete window.WebAssembly, "Zintel cannot start: this browser has no WebAssembly."],
  [
    "a canvas to draw on",
    () => (HTMLCanvasElement.prototype.getContext = () => null),
    "Zintel cannot start: this browser cannot draw on a canvas.",
  ],
];
for (const [what, take, line] of Lacking) {
  test(`a browser without ${what} is told so in one line`, async () => {
    const page = await session.browser.newPage();
    await page.evaluateOnNewDocument(take);
    await page.goto(session.address, { waitUntil: "load" });
    assert.equal(await said(page), line);
    await page.close();
  });
}
