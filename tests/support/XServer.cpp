#include "tests/support/XServer.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <thread>

#include "tests/support/NamedWindow.h"
#include "tests/support/StopServer.h"

namespace zintel::support {

namespace {

using Clock = std::chrono::steady_clock;

std::string ReadLine(int Fd, std::chrono::seconds Timeout) {
  const auto GiveUp = Clock::now() + Timeout;
  std::string Text;
  while (Text.find('\n') == std::string::npos) {
    const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(GiveUp - Clock::now());
    if (Left.count() <= 0) break;
    pollfd Wait{Fd, POLLIN, 0};
    const int Ready = poll(&Wait, 1, static_cast<int>(Left.count()));
    if (Ready < 0 && errno == EINTR) continue;
    if (Ready <= 0) break;
    char Chunk[64];
    const ssize_t Got = read(Fd, Chunk, sizeof Chunk);
    if (Got <= 0) break;
    Text.append(Chunk, static_cast<size_t>(Got));
  }
  return Text;
}

}  // namespace

XServer::XServer(int Width, int Height, const std::vector<std::string>& Options) : W(Width), H(Height) {
  int Fds[2];
  if (pipe2(Fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const std::string Screen = std::to_string(Width) + "x" + std::to_string(Height) + "x24";
  std::vector<std::string> Args{"Xvfb", "-displayfd", "", "-screen", "0", Screen, "-nolisten", "tcp", "-noreset"};
  Args.insert(Args.end(), Options.begin(), Options.end());
  Server = fork();
  if (Server < 0) throw std::runtime_error("fork failed");
  if (Server == 0) {
    const int Out = dup(Fds[1]);  // without close-on-exec, for Xvfb to write its number to
    Args[2] = std::to_string(Out);
    const int Null = open("/dev/null", O_RDWR);
    dup2(Null, STDIN_FILENO);
    dup2(Null, STDOUT_FILENO);
    dup2(Null, STDERR_FILENO);
    std::vector<char*> Argv;
    Argv.reserve(Args.size() + 1);
    for (std::string& A : Args) Argv.push_back(A.data());
    Argv.push_back(nullptr);
    execvp("Xvfb", Argv.data());
    _exit(127);
  }
  close(Fds[1]);
  // Xvfb writes the display number it took once it accepts connections.
  const std::string Number = ReadLine(Fds[0], std::chrono::seconds(60));
  close(Fds[0]);
  if (Number.find('\n') == std::string::npos) {
    Kill(SIGKILL);
    throw std::runtime_error("Xvfb did not start");
  }
  DisplayName = std::string(":").append(Number, 0, Number.find('\n'));
  TolerateVanishedWindows();
  Dpy = XOpenDisplay(DisplayName.c_str());
  if (Dpy == nullptr) {
    Kill(SIGKILL);
    throw std::runtime_error("cannot connect to " + DisplayName);
  }
}

XServer::~XServer() { Kill(SIGTERM); }

Display* XServer::Connection() const {
  if (Dpy == nullptr) throw std::logic_error("the test's X server " + DisplayName + " was taken away");
  return Dpy;
}

void XServer::Kill(int Signal) {
  if (Dpy != nullptr) XCloseDisplay(Dpy);
  Dpy = nullptr;
  if (Server <= 0) return;
  StopServer(Server, Signal);
  Server = -1;
}

Shot XServer::Grab() const {
  Display* D = Connection();
  XImage* Image =
      XGetImage(D, DefaultRootWindow(D), 0, 0, static_cast<unsigned>(W), static_cast<unsigned>(H), AllPlanes, ZPixmap);
  if (Image == nullptr) throw std::runtime_error("cannot grab the screen");
  Shot S{W, H, std::vector<uint32_t>(static_cast<size_t>(W) * static_cast<size_t>(H))};
  for (int Y = 0; Y < H; ++Y) {
    for (int X = 0; X < W; ++X) {
      S.Pixels[static_cast<size_t>(Y) * static_cast<size_t>(W) + X] = XGetPixel(Image, X, Y) & 0xFFFFFFU;
    }
  }
  XDestroyImage(Image);
  return S;
}

bool XServer::AnythingShown(int Left, int Top, int Width, int Height) const {
  Display* D = Connection();
  XImage* Image = XGetImage(D, DefaultRootWindow(D), Left, Top, static_cast<unsigned>(Width),
                            static_cast<unsigned>(Height), AllPlanes, ZPixmap);
  if (Image == nullptr) throw std::runtime_error("cannot grab the screen");
  bool Lit = false;
  for (int Y = 0; Y < Height && !Lit; ++Y) {
    for (int X = 0; X < Width && !Lit; ++X) Lit = (XGetPixel(Image, X, Y) & 0xFFFFFFU) != 0;
  }
  XDestroyImage(Image);
  return Lit;
}

void XServer::Key(unsigned long KeySym, bool Down) const {
  Display* D = Connection();
  const KeyCode Code = XKeysymToKeycode(D, KeySym);
  XTestFakeKeyEvent(D, Code, Down ? True : False, CurrentTime);
  XSync(D, False);
}

void XServer::Press(unsigned long KeySym, bool WithShift) const {
  if (WithShift) Key(XK_Shift_L, true);
  Key(KeySym, true);
  Key(KeySym, false);
  if (WithShift) Key(XK_Shift_L, false);
}

void XServer::Hold(unsigned long KeySym) const { Key(KeySym, true); }
void XServer::Release(unsigned long KeySym) const { Key(KeySym, false); }

void XServer::MovePointer(int X, int Y) const {
  Display* D = Connection();
  XTestFakeMotionEvent(D, DefaultScreen(D), X, Y, CurrentTime);
  XSync(D, False);
}

bool XServer::PointerShows() const {
  XFixesCursorImage* Cursor = XFixesGetCursorImage(Connection());
  if (Cursor == nullptr) throw std::runtime_error("cannot read the cursor");
  bool Opaque = false;
  for (size_t I = 0; I < static_cast<size_t>(Cursor->width) * Cursor->height; ++I) {
    if ((Cursor->pixels[I] >> 24U) != 0) Opaque = true;
  }
  XFree(Cursor);
  return Opaque;
}

Window XServer::FindWindow(const std::string& Caption) const { return ShownWindow(Connection(), Caption); }

Window XServer::WaitForGame(const std::string& Caption, std::chrono::milliseconds Timeout) const {
  const auto GiveUp = Clock::now() + Timeout;
  while (Clock::now() < GiveUp) {
    const Window Found = FindWindow(Caption);
    if (Found != 0 && !PointerShows()) return Found;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return 0;
}

pid_t XServer::OwnerOf(Window Target) const {
  Display* D = Connection();
  Atom Type = 0;
  int Format = 0;
  unsigned long Count = 0;
  unsigned long After = 0;
  unsigned char* Data = nullptr;
  pid_t Owner = -1;
  if (XGetWindowProperty(D, Target, XInternAtom(D, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &Type, &Format,
                         &Count, &After, &Data) == Success &&
      Data != nullptr) {
    if (Format == 32 && Count == 1) Owner = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(Data));
    XFree(Data);
  }
  return Owner;
}

void XServer::AskToClose(Window Target) const {
  Display* D = Connection();
  XEvent E{};
  E.xclient.type = ClientMessage;
  E.xclient.window = Target;
  E.xclient.message_type = XInternAtom(D, "WM_PROTOCOLS", False);
  E.xclient.format = 32;
  E.xclient.data.l[0] = static_cast<long>(XInternAtom(D, "WM_DELETE_WINDOW", False));
  E.xclient.data.l[1] = CurrentTime;
  XSendEvent(D, Target, False, NoEventMask, &E);
  XSync(D, False);
}

}  // namespace zintel::support
