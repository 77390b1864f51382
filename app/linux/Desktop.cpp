// On Linux desktops: Wayland first where a compositor runs, X11 otherwise, the font from the
// system, the scale the desktop tells its programs, the X server's keyboard repeat, the messages
// on standard error.
#include "app/Desktop.h"

#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xresource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/DesktopScale.h"

namespace zintel {

namespace {

// Terminus, from Debian's fonts-terminus-otb: a bitmap font with 8-pixel-wide characters.
constexpr const char* LabelFontFile = "/usr/share/fonts/opentype/terminus/terminus-normal.otb";

// The resolution the desktop gives every X program in its Xft.dpi resource, as the X server held
// it when the game connected; 96, a scale of 1, where it gives none.
double XftDpi(Display* Server) {
  const char* Resources = XResourceManagerString(Server);
  if (Resources == nullptr) return 96.0;
  XrmInitialize();
  const XrmDatabase Database = XrmGetStringDatabase(Resources);
  if (Database == nullptr) return 96.0;
  char* Type = nullptr;
  XrmValue Value{};
  double Dpi = 96.0;
  if (XrmGetResource(Database, "Xft.dpi", "Xft.Dpi", &Type, &Value) == True && Value.addr != nullptr) {
    char* End = nullptr;
    const double Read = std::strtod(Value.addr, &End);
    if (End != Value.addr) Dpi = Read;
  }
  XrmDestroyDatabase(Database);
  return Dpi;
}

}  // namespace

// Natively on Wayland where a compositor runs (WAYLAND_DISPLAY set): there the game has the
// desktop's own scale and no Xwayland in between, at what it costs on X11. Measured without a
// graphics card (bench/wayland/run, weston and sway against Xvfb at 1024 x 768, 1920 x 1080 and
// 3840 x 2160 at 2, medians of three rounds on a busy machine): the game's steady share 0.95 to
// 1.09 times X11's, its start 0.82 to 1.16 times (1.30 on sway at 3840 x 2160 in another run),
// its peak memory 1.1 to 1.7 times (two buffers of the window's size against X11's one), with no
// OpenGL loaded; weston's own share 0.016 to 0.036 of a core, where it had been 0.037 to 0.19
// while SDL had it redraw the whole window at every tick, and sway's 0.013 as before. X11
// otherwise: every other Linux desktop offers it.
const char* VideoDrivers() {
  const char* Compositor = std::getenv("WAYLAND_DISPLAY");
  return Compositor != nullptr && *Compositor != '\0' ? "wayland,x11" : "x11,wayland";
}

namespace {

XErrorHandler XlibsOwn = nullptr;

// SDL wakes its waiting loop with a message to the game's window, sent through an X connection
// of its own. One sent as the game ends can reach the X server after the window is destroyed,
// and Xlib's own handler would then end the game with status 1 for a message nobody needs.
int IgnoreMessagesToGoneWindows(Display* Dpy, XErrorEvent* Error) {
  if (Error->error_code == BadWindow && Error->request_code == X_SendEvent) return 0;
  return XlibsOwn != nullptr ? XlibsOwn(Dpy, Error) : 0;
}

}  // namespace

DesktopSession::DesktopSession() {
  // The window is borderless and covers the screen: SDL need not load a library that draws
  // window frames on Wayland, which would only speak on standard error about its plug-ins.
  SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
  // Before SDL starts, so that SDL's own handler passes errors on to this one, and puts this
  // one back when it ends: the last messages come while SDL closes its connections.
  XlibsOwn = XSetErrorHandler(IgnoreMessagesToGoneWindows);
}
DesktopSession::~DesktopSession() { XSetErrorHandler(XlibsOwn); }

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

// X11 has no scale of its own: desktops tell their programs through Xft.dpi, 96 at 1. Wayland
// gives a high-DPI window the output's scale as more pixels per unit of its size.
int DesktopScale(SDL_Window* Window) {
  SDL_SysWMinfo Info;
  SDL_VERSION(&Info.version);
  if (SDL_GetWindowWMInfo(Window, &Info) == SDL_TRUE && Info.subsystem == SDL_SYSWM_X11) {
    return WholeScale(XftDpi(Info.info.x11.display) / 96.0);
  }
  int Units = 0;
  int Pixels = 0;
  SDL_GetWindowSize(Window, &Units, nullptr);
  SDL_GetWindowSizeInPixels(Window, &Pixels, nullptr);
  return Units > 0 ? WholeScale(static_cast<double>(Pixels) / Units) : 1;
}

// The X server keeps the keyboard's repeat, as the desktop's keyboard settings set it. Wayland
// tells only the window with the keyboard, and SDL keeps that to itself.
RepeatPace KeyRepeatPace(SDL_Window* Window) {
  SDL_SysWMinfo Info;
  SDL_VERSION(&Info.version);
  if (SDL_GetWindowWMInfo(Window, &Info) != SDL_TRUE || Info.subsystem != SDL_SYSWM_X11) return UsualRepeatPace;
  unsigned int Delay = 0;
  unsigned int Interval = 0;
  if (XkbGetAutoRepeatRate(Info.info.x11.display, XkbUseCoreKbd, &Delay, &Interval) != True || Interval == 0) {
    return UsualRepeatPace;
  }
  return {std::chrono::milliseconds(Delay), std::chrono::milliseconds(Interval)};
}

bool PausesWhenHidden() { return false; }

void SayStartFailure(const std::string& Line) { std::fprintf(stderr, "%s\n", Line.c_str()); }

void SayAnswer(const std::string& Text, AnswerStream Stream) {
  std::fputs(Text.c_str(), Stream == AnswerStream::Output ? stdout : stderr);
}

}  // namespace zintel
