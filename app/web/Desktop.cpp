// On a web page: SDL's emscripten driver on the page's canvas, the font carried in the page,
// the scale from the browser's devicePixelRatio, the usual key repeat (a page is never told the
// keyboard's), and a failed start told on the page itself.
#include "app/Desktop.h"

#include <emscripten/html5.h>

#include <cstdio>
#include <ctime>

#include "app/DesktopScale.h"
#include "app/web/Page.h"

namespace zintel {

// A page has exactly one way to draw: its canvas.
const char* VideoDrivers() { return "emscripten"; }

// Its one driver may be tried as it is.
std::string DriverUnfit(const std::string& /*Driver*/) { return ""; }
std::string WhyNoDisplay(const std::vector<DriverFailure>& Tried) {
  const std::string Said = Tried.empty() ? "" : Tried.back().Said;
  return std::string(SDL_GetError()) + (Said.empty() ? "" : " (" + Said + ")");
}

DesktopSession::DesktopSession() {}
DesktopSession::~DesktopSession() {}

// The browser hands the page its keys one event at a time; and no signals reach a page.
void MeterInput(SDL_Window* /*Window*/) {}
bool LetInputThrough() { return false; }
void EndOnSecondStop() {}
void FollowEndingSignals() {}
int EndingSignal() { return 0; }
void EndBySignal(int /*Signal*/) {}

// The page never waits: the browser calls each pass of the loop from its own timer, so there is
// only what has come already.
int WaitForEvent(SDL_Event* E, std::chrono::nanoseconds /*Longest*/) { return SDL_PollEvent(E); }

int SecondsSinceMidnight() {
  // The browser's own local time zone.
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  localtime_r(&Now, &Local);
  return Local.tm_hour * 3600 + Local.tm_min * 60 + Local.tm_sec;
}

int DesktopScale(SDL_Window* /*Window*/) { return WholeScale(emscripten_get_device_pixel_ratio()); }

// A page is never told how the player's keyboard repeats.
RepeatPace KeyRepeatPace(SDL_Window* /*Window*/) { return UsualRepeatPace; }

// The page's canvas is sized by the page.
void CoverScreen(SDL_Window* /*Window*/) {}

// The system makes a full-screen window follow its screen's size itself.
void FollowScreenSize(SDL_Window* /*Window*/) {}

bool PausesWhenHidden() { return true; }

void SayStartFailure(const std::string& Line) {
  std::fprintf(stderr, "%s\n", Line.c_str());
  // The page puts the line where the game would have been.
  zintel_page_say(Line.c_str());
}

}  // namespace zintel
