// The page as a phone installs it and plays it with no network: Chromium finds it installable,
// a reload with the server gone still plays, a new build served replaces the files kept, and a
// page whose files cannot be kept plays as before.
//
//   node InstallPageTest.mjs BUILD_DIR
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { serve } from "../../app/web/serve.mjs";
import { openBrowser, openPage } from "./Browser.mjs";
import { eventually } from "./Eventually.mjs";
import { Layout } from "./Layout.mjs";
import { fromPng } from "./Picture.mjs";

const [build] = process.argv.slice(2);
const dist = join(build, "dist");
let session;
const copies = [];
const sites = [];

before(async () => {
  session = await openBrowser(build);
});
after(async () => {
  for (const site of sites) await site.stop();
  if (session) await session.close();
  for (const copy of copies) rmSync(copy, { recursive: true, force: true });
});

// A copy of dist served on a port of its own, to be changed or taken away; its pages open in the
// session's browser.
async function served(change = () => {}) {
  const folder = mkdtempSync(join(tmpdir(), "zintel-dist-"));
  copies.push(folder);
  cpSync(dist, folder, { recursive: true });
  change(folder);
  const { server, address } = await serve(folder);
  const stop = () => {
    // The browser keeps its connections open: the server goes now, not once they have idled out.
    server.closeAllConnections();
    return new Promise((done) => server.close(done));
  };
  const site = { folder, at: { browser: session.browser, address }, stop };
  sites.push(site);
  return site;
}
const plays = async (page) => {
  const layout = new Layout(800, 600);
  await eventually(async () => {
    const shot = fromPng(Buffer.from(await page.screenshot({ type: "png" })));
    return layout.borderShows(shot) && layout.textIn(shot, Layout.titleTop);
  }, "the game did not show its field and title");
  const from = await page.evaluate(() => window.zintelTicks.length);
  await eventually(async () => (await page.evaluate(() => window.zintelTicks.length)) > from + 10, "the game did not tick");
};
// Resolves once the page's files are kept and the worker serves the page.
const kept = (page) =>
  eventually(() => page.evaluate(() => navigator.serviceWorker.controller !== null), "the page's files were never kept");
const keptNames = (page) => page.evaluate(() => caches.keys());

test("Chromium finds the page installable, full screen and landscape on black, with both icons", async () => {
  const { page, errors } = await openPage(session, 800, 600);
  const client = await page.createCDPSession();
  const { installabilityErrors } = await client.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors, []);
  const { errors: manifestErrors, parsed } = await client.send("Page.getAppManifest");
  assert.deepEqual(manifestErrors, []);
  const manifest = JSON.parse(readFileSync(join(dist, "manifest.webmanifest"), "utf8"));
  assert.equal(manifest.name, "Zintel");
  assert.equal(manifest.display, "fullscreen");
  assert.equal(manifest.orientation, "landscape");
  assert.equal(manifest.background_color, "#000000");
  assert.ok(parsed, "Chromium parsed no manifest");
  // Each icon is the size it says, as the browser fetches it.
  for (const icon of manifest.icons) {
    const size = await page.evaluate(async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      return `${image.naturalWidth}x${image.naturalHeight}`;
    }, icon.src);
    assert.equal(size, icon.sizes, icon.src);
  }
  assert.deepEqual(errors, []);
  await page.close();
});

test("once visited, the page plays with the server gone", async () => {
  const site = await served();
  const { page, errors } = await openPage(site.at, 800, 600);
  await plays(page);
  await kept(page);
  await site.stop();
  await page.reload({ waitUntil: "load" });
  await plays(page);
  await page.keyboard.press("p");
  await eventually(async () => new Layout(800, 600).textIn(fromPng(Buffer.from(await page.screenshot())), Layout.pauseTop),
    "P did nothing with no network");
  assert.deepEqual(errors, []);
  await page.close();
});

test("a new build served replaces the files kept from the one before on the next visit", async () => {
  const site = await served();
  const { page, errors } = await openPage(site.at, 800, 600);
  await kept(page);
  const [first] = await keptNames(page);
  assert.match(first, /^zintel-[0-9a-f]{16}$/);
  // A new build: another page, and the worker that keeps it under its own name.
  const worker = join(site.folder, "service-worker.js");
  writeFileSync(worker, readFileSync(worker, "utf8").replace(first, "zintel-0123456789abcdef"));
  writeFileSync(join(site.folder, "index.html"), readFileSync(join(site.folder, "index.html"), "utf8") + "<!-- the new build -->\n");
  await page.reload({ waitUntil: "load" });
  await eventually(async () => JSON.stringify(await keptNames(page)) === '["zintel-0123456789abcdef"]',
    `the new build's files did not replace the old (kept: ${JSON.stringify(await keptNames(page))})`);
  const page1 = await page.evaluate(async () => (await (await caches.open("zintel-0123456789abcdef")).match("./")).text());
  assert.match(page1, /the new build/);
  // The visit after plays the new build, and with the server gone still does.
  await site.stop();
  await page.reload({ waitUntil: "load" });
  assert.match(await page.content(), /the new build/);
  await plays(page);
  assert.deepEqual(errors, []);
  await page.close();
});

// Ways keeping the files can fail: the page plays as it did before there was any keeping, and says
// nothing of it. Chromium itself tells its console of a worker it could not fetch.
const Failures = [
  ["the worker missing from the server", (folder) => rmSync(join(folder, "service-worker.js")),
    "A bad HTTP response code (404) was received when fetching the script."],
  ["a file the worker keeps missing", (folder) => {
    const worker = join(folder, "service-worker.js");
    writeFileSync(worker, readFileSync(worker, "utf8").replace('"icon-512.png"', '"gone.png"'));
  }],
];
for (const [what, spoil, browserSays] of Failures) {
  test(`with ${what}, the page plays as without it`, async () => {
    const site = await served(spoil);
    const { page, errors } = await openPage(site.at, 800, 600);
    await plays(page);
    // However the keeping ended, nothing is kept and nothing serves the page in its place, this
    // visit or the next, which tries again.
    const settled = () => eventually(() => page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return !registration || (!registration.installing && !registration.waiting && !registration.active);
    }), "the worker never settled");
    await settled();
    await page.reload({ waitUntil: "load" });
    await plays(page);
    await settled();
    assert.equal(await page.evaluate(() => navigator.serviceWorker.controller), null);
    assert.deepEqual(await keptNames(page), []);
    assert.deepEqual(errors.filter((e) => e !== browserSays), []);
    await page.close();
  });
}
