// Keeps the page's files after the first visit, so the game starts and plays with no network.
// Each build keeps its files under a name of its own (scripts/web-build writes it in below): a new
// build served is fetched whole on the next visit, beside the one kept, which goes once the new
// one has taken over. Until then, and where anything fails, the page is served as it always is.
"use strict";

const Kept = "zintel-@ZINTEL_BUILD@";
const Files = ["./", "index.html", "zintel.js", "zintel.wasm", "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  // Past the browser's own cache: the files of the build this worker came with. Short of any of
  // them, nothing is kept: the worker is not installed, and the page is served as before.
  const fresh = Files.map((file) => new Request(file, { cache: "reload" }));
  event.waitUntil(
    caches.open(Kept)
      .then((cache) => cache.addAll(fresh))
      .then(() => self.skipWaiting(), (failed) => caches.delete(Kept).then(() => Promise.reject(failed))),
  );
});

self.addEventListener("activate", (event) => {
  const older = (name) => name.startsWith("zintel-") && name !== Kept;
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter(older).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  // The page's address may carry a question (bench/web asks for a way to draw): the same page.
  event.respondWith(
    caches.open(Kept)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((kept) => kept || fetch(event.request)),
  );
});
