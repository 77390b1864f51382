#pragma once
// What the page's program asks of the page around it (PageLibrary.js, and index.html's hooks).

#include <cstddef>

extern "C" {
// Runs a pass of the loop (zintel_page_pass) as soon as the browser is free; one at a time.
void zintel_soon();
// Calls zintel_page_resized each time the viewport's size changes.
void zintel_watch_viewport();
// The page's one line instead of the game: why it could not start.
void zintel_page_say(const char* Line);
// The game has ended: the page says how to play again, and plays again on Enter or a tap.
void zintel_page_ended();
// Where the page may put a line of its own beside the labels: the labels' column over the strip's
// free band (FreeBand), which covers no label and no part of the field. Fractions of the window,
// from its left and top edges.
void zintel_page_free_strip(double Left, double Top, double Right, double Bottom);
// Whether the game has words of its own in the free band now (how to play again at the ending):
// the page's own line there gives way to them.
void zintel_page_band_taken(int Taken);
// A tick has run, for a page that measures the game (bench/web).
void zintel_page_ticked();
// Whether the page's address asks for WebGL ("?present=accelerated"), to measure it.
int zintel_page_asks_webgl();
// The replay the page's address asks to play ("?replay=URL"), as the page fetched it before the
// game started, in memory the game frees; null when it asks for none.
char* zintel_page_replay();
// The game just played, as a replay the page offers the player to save, at its ending picture and
// once the page's game has ended: its Length bytes, handed over as they are, which costs the page
// no more than a copy however long the game was.
void zintel_page_offer_replay(const char* Text, size_t Length);
// The game offered at its ending is no longer the one on the screen: it was played again.
void zintel_page_withdraw_replay();
}
