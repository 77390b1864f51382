// The game's page in the machine's own Chromium, headless, served from 127.0.0.1: what the page
// tests and the page's benchmark share. puppeteer-core comes from BUILD/tests/web/node_modules,
// where the test command installs it from this folder's lockfile.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { serve } from "../../app/web/serve.mjs";

// The browser: ZINTEL_CHROMIUM, else chromium (or its other names) on PATH.
export function findChromium() {
  if (process.env.ZINTEL_CHROMIUM) return process.env.ZINTEL_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no Chromium on PATH: install Debian's chromium, or set ZINTEL_CHROMIUM");
}

// Starts the server on dist and a headless browser; close() ends both and removes the profile.
export async function openBrowser(buildDir) {
  const build = resolve(buildDir);
  const puppeteer = createRequire(join(build, "tests", "web", "package.json"))("puppeteer-core");
  const { server, address } = await serve(join(build, "dist"));
  const profile = mkdtempSync(join(tmpdir(), "zintel-chromium-"));
  const args = [
    "--headless",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    `--user-data-dir=${profile}`,
    // A test's page is never in the background: its timers must not be throttled.
    "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding",
    "--disable-backgrounding-occluded-windows",
  ];
  // Chromium will not start as root without it; it turns the browser's own sandbox off.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  let browser;
  try {
    browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, pipe: true });
  } catch (error) {
    server.close();
    rmSync(profile, { recursive: true, force: true });
    throw error;
  }
  return {
    browser,
    address,
    async close() {
      await browser.close().catch(() => {});
      await new Promise((resolve) => server.close(resolve));
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A new page of the given viewport in CSS pixels, its console errors and uncaught exceptions collected.
// More of the viewport (a touch screen, a device's pixel ratio) may be given in screen.
export async function openPage(session, width, height, query = "", screen = {}) {
  const page = await session.browser.newPage();
  const errors = [];
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  page.on("pageerror", (error) => errors.push(String(error)));
  page.on("requestfailed", (request) => errors.push(`failed to load ${request.url()}`));
  await page.setViewport({ width, height, deviceScaleFactor: 1, ...screen });
  await page.evaluateOnNewDocument(() => {
    // Every tick's moment, for the tests and the benchmark to follow the game by.
    window.zintelTicks = [];
    Object.defineProperty(window, "Module", {
      configurable: true,
      set(module) {
        module.zintelTicked = () => window.zintelTicks.push(performance.now());
        Object.defineProperty(window, "Module", { value: module, writable: true, configurable: true });
      },
    });
  });
  await page.goto(session.address + query, { waitUntil: "load" });
  return { page, errors };
}
