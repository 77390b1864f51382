// What the page's program needs of the browser beyond SDL's own.
mergeInto(LibraryManager.library, {
  // The game's screen, on a page, is the page's viewport: the game picks its pace from its width
  // and fills it, as it fills a desktop's screen. (Left alone, SDL would take the size of the
  // device's whole screen, which the page does not cover.)
  emscripten_get_screen_size: function (width, height) {
    HEAP32[width >> 2] = window.innerWidth;
    HEAP32[height >> 2] = window.innerHeight;
  },

  // A pass of the loop as soon as the browser is free, ahead of any timer: a message to itself
  // waits for nothing, where a timer set from a timer waits at least 4 ms. One at a time.
  $ZintelSoon: { channel: null, pending: false },
  zintel_soon__deps: ["$ZintelSoon"],
  zintel_soon: function () {
    if (!ZintelSoon.channel) {
      ZintelSoon.channel = new MessageChannel();
      ZintelSoon.channel.port1.onmessage = function () {
        ZintelSoon.pending = false;
        _zintel_page_pass();
      };
    }
    if (ZintelSoon.pending) return;
    ZintelSoon.pending = true;
    ZintelSoon.channel.port2.postMessage(0);
  },

  // The page's own hooks (index.html), where it has them.
  zintel_page_say: function (line) {
    if (Module.zintelSay) Module.zintelSay(UTF8ToString(line));
  },
  zintel_page_ended: function () {
    if (Module.zintelEnded) Module.zintelEnded();
  },
  zintel_page_band_taken: function (taken) {
    if (Module.zintelBandTaken) Module.zintelBandTaken(taken !== 0);
  },
  zintel_page_free_strip: function (left, top, right, bottom) {
    if (Module.zintelFreeStrip) Module.zintelFreeStrip(left, top, right, bottom);
  },
  zintel_page_ticked: function () {
    if (Module.zintelTicked) Module.zintelTicked();
  },
  // stringToNewUTF8, asked for by name: newer emscripten (Debian 13's) includes only what a
  // library function names, and no longer has allocateUTF8 at all unless asked for the old names.
  zintel_page_replay__deps: ["$stringToNewUTF8"],
  zintel_page_replay: function () {
    return typeof Module.zintelReplay === "string" ? stringToNewUTF8(Module.zintelReplay) : 0;
  },
  zintel_page_offer_replay: function (text, length) {
    if (Module.zintelOfferReplay) Module.zintelOfferReplay(HEAPU8.slice(text, text + length));
  },
  zintel_page_withdraw_replay: function () {
    if (Module.zintelWithdrawReplay) Module.zintelWithdrawReplay();
  },
  zintel_page_asks_webgl: function () {
    return new URLSearchParams(location.search).get("present") === "accelerated" ? 1 : 0;
  },

  // Tells the game each time the viewport's size changes.
  zintel_watch_viewport: function () {
    window.addEventListener("resize", function () {
      _zintel_page_resized();
    });
  },
});
