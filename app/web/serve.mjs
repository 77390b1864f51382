// Serves a folder of static files on 127.0.0.1, as any static web host would serve the page:
// the files as they are, each with its type. Only the loopback address: the page is for this
// machine's own browser, or for a test.
//
//   node app/web/serve.mjs DIR [PORT]     (PORT 0 or none: a free one) prints the page's address
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";
import { pathToFileURL } from "node:url";

const Types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".gif": "image/gif",
  ".webmanifest": "application/manifest+json",
};

// Resolves to the listening server and the page's address.
export function serve(root, port = 0) {
  const top = normalize(root) + sep;
  const server = createServer(async (request, response) => {
    // An address that is not one (a lone "%", bytes that are no UTF-8) is the asker's fault: it
    // gets 400, and the server goes on serving everyone else.
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      response.writeHead(400, { "Content-Type": "text/plain" }).end("bad address\n");
      return;
    }
    const file = normalize(join(top, path.endsWith("/") ? path + "index.html" : path));
    if (!file.startsWith(top) || (request.method !== "GET" && request.method !== "HEAD")) {
      response.writeHead(file.startsWith(top) ? 405 : 403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        "Content-Type": Types[extname(file)] ?? "application/octet-stream",
        "Content-Length": body.length,
        "Cache-Control": "no-cache",
      });
      response.end(request.method === "HEAD" ? undefined : body);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve({ server, address: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error("usage: node serve.mjs DIR [PORT]");
    process.exit(2);
  }
  const { address } = await serve(root, Number(port ?? 0));
  console.log(address);
}
