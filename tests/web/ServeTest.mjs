// scripts/web-serve, as a player runs it: whatever address a request names, the server answers
// and goes on serving the page.
//
//   node ServeTest.mjs
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { once } from "node:events";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";

import { eventually } from "./Eventually.mjs";

const folder = mkdtempSync(join(tmpdir(), "zintel-serve-"));
writeFileSync(join(folder, "index.html"), "<!doctype html><title>Zintel</title>\n");
let server;
let address;

before(async () => {
  server = spawn(resolve("../../scripts/web-serve"), [folder], { stdio: ["ignore", "pipe", "inherit"] });
  let printed = "";
  server.stdout.on("data", (bytes) => { printed += bytes; });
  address = new URL(await eventually(() => printed.match(/^http:\S+/m)?.[0], "web-serve printed no address"));
});
after(() => {
  server.kill();
  rmSync(folder, { recursive: true, force: true });
});

// The status the server answers a GET of path with, sent as it is.
async function statusOf(path) {
  const asked = request({ host: address.hostname, port: address.port, path });
  asked.end();
  const [response] = await once(asked, "response");
  response.resume();
  return response.statusCode;
}

test("an address that cannot be read gets 400, and the page is still served", async () => {
  for (const path of ["/%", "/%zz", "/index.html%", "/%E0%A4%A", "/%C0%AF", "//"]) {
    assert.equal(await statusOf(path), 400, path);
  }
  assert.equal(server.exitCode, null, "web-serve has ended");
  assert.equal(await statusOf("/"), 200);
  assert.equal(await statusOf("/index.html"), 200);
  assert.equal(await statusOf("/none"), 404);
});
