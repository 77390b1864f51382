// On Linux desktops: X11 first, then Wayland, the font from the system, the messages on
// standard error.
#include "app/Desktop.h"

#include <cstdio>
#include <ctime>

namespace zintel {

namespace {

// Terminus, from Debian's fonts-terminus-otb: a bitmap font with 8-pixel-wide characters.
constexpr const char* LabelFontFile = "/usr/share/fonts/opentype/terminus/terminus-normal.otb";

}  // namespace

// X11 first: every Linux desktop still offers it, and there the game draws straight into the
// window's own pixels, which costs least without a graphics card.
const char* VideoDrivers() { return "x11,wayland"; }

DesktopSession::DesktopSession() = default;
DesktopSession::~DesktopSession() = default;

// SDL's own wait keeps to the millisecond here.
int WaitForEvent(SDL_Event* E, std::chrono::nanoseconds Longest) {
  return SDL_WaitEventTimeout(E, static_cast<int>(std::chrono::floor<std::chrono::milliseconds>(Longest).count()));
}

int SecondsSinceMidnight() {
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  localtime_r(&Now, &Local);
  return Local.tm_hour * 3600 + Local.tm_min * 60 + Local.tm_sec;
}

SDL_RWops* OpenLabelFontFile() { return SDL_RWFromFile(LabelFontFile, "rb"); }
const char* LabelFontName() { return LabelFontFile; }

int DesktopScale(SDL_Window* /*Window*/) { return 1; }

void SayStartFailure(const std::string& Line) { std::fprintf(stderr, "%s\n", Line.c_str()); }

}  // namespace zintel
