#include "app/NullPlatform.h"

namespace zintel {

NullPlatform::NullPlatform(int ScreenWidthTwips, int ScreenHeightTwips, int SecondsSinceMidnight)
    : ScreenW(ScreenWidthTwips), ScreenH(ScreenHeightTwips), Clock(SecondsSinceMidnight) {}

void NullPlatform::SetWindowBounds(int /*Left*/, int /*Top*/, int Width, int Height) {
  WindowW = Width;
  WindowH = Height;
}

int NullPlatform::ShowCursor(bool Show) {
  CursorCount += Show ? 1 : -1;
  return CursorCount;
}

void NullPlatform::Present(const Canvas& Source, PixelRect From, PixelRect To, const LabelSet& Labels) {
  ++Presents;
  LastSource = &Source;
  LastFrom = From;
  LastTo = To;
  LastLabels = &Labels;
}

void NullPlatform::Repaint(const LabelSet& Labels) {
  ++Repaints;
  LastLabels = &Labels;
}

void NullPlatform::BeginPass() {
  ++Passes;
  Taking = Events.size();
}

std::optional<LoopEvent> NullPlatform::NextEvent() {
  if (Taking == 0 || Events.empty()) return std::nullopt;
  --Taking;
  const LoopEvent E = Events.front();
  Events.pop_front();
  return E;
}

void NullPlatform::Refit(PixelRect To, const LabelSet& Labels) {
  ++Refits;
  LastTo = To;
  LastLabels = &Labels;
}

}  // namespace zintel
