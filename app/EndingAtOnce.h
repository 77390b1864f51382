#pragma once
// Where the game must end at once, with no way back to its loop (its display lost, its window
// destroyed by another program), what must still be done first: its recording closed whole, so
// that it plays back to the very tick the game ended at.

#include <functional>

namespace zintel {

// While one stands, EndingAtOnce does its task first, once.
class BeforeEndingAtOnce {
 public:
  explicit BeforeEndingAtOnce(std::function<void()> Task);
  BeforeEndingAtOnce(const BeforeEndingAtOnce&) = delete;
  BeforeEndingAtOnce& operator=(const BeforeEndingAtOnce&) = delete;
  ~BeforeEndingAtOnce();
};

// Called by each system's own handlers just before they end the game at once. Nothing it does
// talks to the display.
void EndingAtOnce();

}  // namespace zintel
