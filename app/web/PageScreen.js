// The game's screen, on a page, is the page's viewport: the game picks its pace from its width
// and fills it, as it fills a desktop's screen. (Left alone, SDL would take the size of the
// device's whole screen, which the page does not cover.)
mergeInto(LibraryManager.library, {
  emscripten_get_screen_size: function (width, height) {
    HEAP32[width >> 2] = window.innerWidth;
    HEAP32[height >> 2] = window.innerHeight;
  },
});
