// On Linux desktops: Wayland first where a compositor runs, X11 otherwise, the font from the
// system, the scale the desktop tells its programs, the X server's keyboard repeat, the messages
// on standard error.
#include "app/Desktop.h"

#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xresource.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

#include "app/DesktopScale.h"
#include "app/EndingAtOnce.h"
#include "app/StartError.h"
#include "app/linux/WaylandKeyboard.h"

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
  // Read through SDL, which reads it too, as every variable the libraries find the display by.
  const char* Compositor = SDL_getenv("WAYLAND_DISPLAY");
  return Compositor != nullptr && *Compositor != '\0' ? "wayland,x11" : "x11,wayland";
}

std::string DriverUnfit(const std::string& Driver) {
  if (Driver == "wayland" && AskCompositorForKeyboard() == CompositorKeyboard::Missing) {
    return "the Wayland compositor offers no keyboard";
  }
  return "";
}

namespace {

// What the libraries were told to find their display by, or empty where it is unset: the game
// reads it through the library that reads it, and only to name the display to the player.
std::string_view Named(const char* Variable) {
  const char* Value = SDL_getenv(Variable);
  return Value == nullptr ? std::string_view() : std::string_view(Value);
}

// Why a display named for Driver did not open, or empty where none is named for it.
std::string WhyNotOpened(const std::string& Driver) {
  if (const std::string_view X = XDisplayName(nullptr); Driver == "x11" && !X.empty()) {
    return "the X display " + std::string(X) + " does not answer";
  }
  if (Driver != "wayland" || Named("WAYLAND_DISPLAY").empty()) return "";
  const std::string Compositor(Named("WAYLAND_DISPLAY"));
  // A name is looked for in the runtime folder; only a full path stands without it.
  if (Compositor.front() != '/' && Named("XDG_RUNTIME_DIR").empty()) {
    return "the Wayland compositor " + Compositor + " cannot be found: XDG_RUNTIME_DIR is not set";
  }
  return "no Wayland compositor answers at " + Compositor;
}

}  // namespace

std::string WhyNoDisplay(const std::vector<DriverFailure>& Tried) {
  std::string Why;
  for (const DriverFailure& Failed : Tried) {
    const std::string Cause = WhyNotOpened(Failed.Driver);
    // What the libraries said of a display the player never named is left out.
    if (Cause.empty()) continue;
    Why += (Why.empty() ? "" : "; ") + Cause + (Failed.Said.empty() ? "" : ": " + Failed.Said);
  }
  return Why.empty() ? "no display is named: DISPLAY and WAYLAND_DISPLAY are not set" : Why;
}

namespace {

// Descriptors the game opens for itself while it starts and plays, beyond the standard ones: the
// display's connections, the libraries' own, the font, the held-back messages. Measured, it
// plays with 4 free on X11, and 1 more for the connection that follows the screen's size
// (ScreenFollow), and 6 on Wayland (with 5 SDL spins there for ever); the rest is for
// controllers plugged in.
constexpr int DescriptorsNeeded = 8;

// Fewer free than that, SDL would fail in ways that blame something else, or speak on lines of its
// own before the game could.
void CheckDescriptors() {
  int Free = 0;
  int Opened[DescriptorsNeeded];
  for (; Free < DescriptorsNeeded; ++Free) {
    Opened[Free] = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (Opened[Free] < 0) break;
  }
  for (int N = 0; N < Free; ++N) close(Opened[N]);
  if (Free == DescriptorsNeeded) return;
  rlimit Limit{};
  getrlimit(RLIMIT_NOFILE, &Limit);
  const auto Allowed = static_cast<long long>(Limit.rlim_cur);
  throw StartError("too few file descriptors: ulimit -n allows " + std::to_string(Allowed) + ", the game needs " +
                   std::to_string(Allowed - Free + DescriptorsNeeded));
}

XErrorHandler XlibsOwn = nullptr;

// Any other request the X server refuses ends the game, as Xlib's own handler would, but on one
// line in the game's words: the usual cause is another program destroying the game's window
// (a "close window" tool that does not ask, as the window manager's close does).
int EndOnRefusedRequest(Display* Dpy, XErrorEvent* Error) {
  // SDL wakes its waiting loop with a message to the game's window, sent through an X connection
  // of its own. One sent as the game ends can reach the X server after the window is destroyed:
  // a message nobody needs.
  if (Error->error_code == BadWindow && Error->request_code == X_SendEvent) return 0;
  if (Error->error_code == BadWindow || Error->error_code == BadDrawable) {
    std::fputs("zintel: the game's window was destroyed by another program\n", stderr);
  } else {
    char What[256] = "";
    XGetErrorText(Dpy, Error->error_code, What, sizeof What);
    std::fprintf(stderr, "zintel: the X server refused the game's request %d: %s\n", Error->request_code, What);
  }
  // At once, the recording closed first: nothing on the way out may talk to the X server again.
  EndingAtOnce();
  std::_Exit(1);
}

}  // namespace

DesktopSession::DesktopSession() {
  CheckDescriptors();
  // SDL's own choice of window frames on Wayland is kept: the compositor's where it draws them
  // (kwin, sway), libdecor's otherwise (GNOME's mutter, weston), so that the game in a window has
  // a title to drag it by, its buttons and its edges to resize it by on every desktop. Covering
  // the screen it has none. libdecor draws through the plug-in scripts/debian-packages/play
  // installs; without one it says so on standard error and the window has no frame.
  // Before SDL starts, so that SDL's own handler passes errors on to this one, and puts this
  // one back when it ends: the last messages come while SDL closes its connections.
  XlibsOwn = XSetErrorHandler(EndOnRefusedRequest);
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

namespace {

// The standard streams the game was started without, by descriptor.
bool ClosedAtStart[3] = {false, false, false};

}  // namespace

void OpenStandardStreams() {
  for (int Fd = STDIN_FILENO; Fd <= STDERR_FILENO; ++Fd) {
    if (fcntl(Fd, F_GETFD) >= 0 || errno != EBADF) continue;
    ClosedAtStart[Fd] = true;
    // The lowest free descriptor: this one, as those below it are open.
    const int Opened = open("/dev/null", Fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (Opened >= 0 && Opened != Fd) close(Opened);
  }
}

bool SayAnswer(const std::string& Text, AnswerStream Stream) {
  const int Fd = Stream == AnswerStream::Output ? STDOUT_FILENO : STDERR_FILENO;
  std::FILE* To = Stream == AnswerStream::Output ? stdout : stderr;
  errno = 0;
  const bool Written = !ClosedAtStart[Fd] && std::fputs(Text.c_str(), To) >= 0 && std::fflush(To) == 0;
  if (Written) return true;
  const int Why = ClosedAtStart[Fd] ? EBADF : errno;
  if (Fd != STDERR_FILENO && !ClosedAtStart[STDERR_FILENO]) {
    std::fprintf(stderr, "zintel: cannot write the answer: %s\n", std::strerror(Why));
  }
  return false;
}

}  // namespace zintel
