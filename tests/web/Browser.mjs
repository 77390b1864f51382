// The game's page in the machine's own Chromium or Firefox, headless, served from 127.0.0.1: what
// the page tests and the page's benchmark share. puppeteer-core comes from
// BUILD/tests/web/node_modules, where the test command installs it from this folder's lockfile.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { serve } from "../../app/web/serve.mjs";

// Where each browser the page is tested in lives: ZINTEL_CHROMIUM or ZINTEL_FIREFOX, else the
// first of its names on PATH.
const Browsers = {
  chrome: { variable: "ZINTEL_CHROMIUM", names: ["chromium", "chromium-browser", "google-chrome"], package: "chromium" },
  firefox: { variable: "ZINTEL_FIREFOX", names: ["firefox-esr", "firefox"], package: "firefox-esr" },
};

export function findBrowser(kind) {
  const { variable, names, package: debian } = Browsers[kind];
  if (process.env[variable]) return process.env[variable];
  for (const name of names) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error(`no ${names[0]} on PATH: install Debian's ${debian}, or set ${variable}`);
}

// What each browser is started with beyond headless and its own profile: nothing of its own
// reaching out to the network, and a test's page never in the background, its timers never
// throttled. Chromium also will not start as root without turning its own sandbox off. Chromium
// draws without a graphics card unless gpu is asked for: then SwiftShader, drawing in software,
// stands in for one, as every phone has, and the canvas is drawn by it.
function launchOptions(kind, profile, gpu) {
  if (kind === "firefox") {
    return {
      browser: "firefox",
      userDataDir: profile,
      extraPrefsFirefox: {
        "dom.min_background_timeout_value": 0,
        "dom.timeout.enable_budget_timer_throttling": false,
        "app.update.enabled": false,
        "browser.shell.checkDefaultBrowser": false,
      },
    };
  }
  const args = [
    "--headless",
    ...(gpu ? ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"] : ["--disable-gpu"]),
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    `--user-data-dir=${profile}`,
    "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding",
    "--disable-backgrounding-occluded-windows",
  ];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return { args, pipe: true };
}

// Starts the server on dist and a headless browser, Chromium ("chrome") or Firefox ("firefox");
// close() ends both and removes the profile.
export async function openBrowser(buildDir, kind = "chrome", { gpu = false } = {}) {
  const build = resolve(buildDir);
  const puppeteer = createRequire(join(build, "tests", "web", "package.json"))("puppeteer-core");
  const { server, address } = await serve(join(build, "dist"));
  const profile = mkdtempSync(join(tmpdir(), `zintel-${kind}-`));
  let browser;
  try {
    browser = await puppeteer.launch({ executablePath: findBrowser(kind), headless: true, ...launchOptions(kind, profile, gpu) });
  } catch (error) {
    server.close();
    rmSync(profile, { recursive: true, force: true });
    throw error;
  }
  return {
    browser,
    kind,
    gpu,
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
    // Every time the browser called the page back, from a timer or a message to itself: a pass of
    // the game's loop, for the benchmark to count.
    window.zintelPasses = 0;
    for (const timer of ["setTimeout", "setInterval"]) {
      const set = window[timer];
      window[timer] = function (callback, ...rest) {
        const counted = typeof callback !== "function" ? callback : function (...args) {
          ++window.zintelPasses;
          return callback.apply(this, args);
        };
        return set.call(this, counted, ...rest);
      };
    }
    const onmessage = Object.getOwnPropertyDescriptor(MessagePort.prototype, "onmessage");
    Object.defineProperty(MessagePort.prototype, "onmessage", {
      configurable: true,
      get() {
        return onmessage.get.call(this);
      },
      set(handler) {
        onmessage.set.call(this, typeof handler !== "function" ? handler : function (event) {
          ++window.zintelPasses;
          return handler.call(this, event);
        });
      },
    });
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
