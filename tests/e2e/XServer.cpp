#include "tests/e2e/XServer.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/keysym.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace zintel::e2e {

namespace {

std::string ReadLine(int Fd, std::chrono::seconds Timeout) {
  const auto GiveUp = std::chrono::steady_clock::now() + Timeout;
  std::string Text;
  while (Text.find('\n') == std::string::npos) {
    const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(GiveUp - std::chrono::steady_clock::now());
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

XServer::XServer(int Width, int Height) : W(Width), H(Height) {
  int Fds[2];
  if (pipe(Fds) != 0) throw std::runtime_error("pipe failed");
  Server = fork();
  if (Server < 0) throw std::runtime_error("fork failed");
  if (Server == 0) {
    close(Fds[0]);
    const int Null = open("/dev/null", O_RDWR);
    dup2(Null, STDIN_FILENO);
    dup2(Null, STDOUT_FILENO);
    dup2(Null, STDERR_FILENO);
    const std::string Fd = std::to_string(Fds[1]);
    const std::string Screen = std::to_string(Width) + "x" + std::to_string(Height) + "x24";
    execlp("Xvfb", "Xvfb", "-displayfd", Fd.c_str(), "-screen", "0", Screen.c_str(), "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(Fds[1]);
  // Xvfb writes the display number it took once it accepts connections.
  const std::string Number = ReadLine(Fds[0], std::chrono::seconds(60));
  close(Fds[0]);
  if (Number.empty() || Number.find('\n') == std::string::npos) {
    kill(Server, SIGKILL);
    waitpid(Server, nullptr, 0);
    throw std::runtime_error("Xvfb did not start");
  }
  DisplayName = ":" + Number.substr(0, Number.find('\n'));
  Dpy = XOpenDisplay(DisplayName.c_str());
  if (Dpy == nullptr) throw std::runtime_error("cannot connect to " + DisplayName);
}

XServer::~XServer() {
  if (Dpy != nullptr) XCloseDisplay(Dpy);
  if (Server > 0) {
    kill(Server, SIGTERM);
    const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(Server, nullptr, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > GiveUp) {
        kill(Server, SIGKILL);
        waitpid(Server, nullptr, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
}

Shot XServer::Grab() const {
  XImage* Image = XGetImage(Dpy, DefaultRootWindow(Dpy), 0, 0, static_cast<unsigned>(W), static_cast<unsigned>(H),
                            AllPlanes, ZPixmap);
  if (Image == nullptr) throw std::runtime_error("cannot grab the screen");
  Shot S{W, H, std::vector<uint32_t>(static_cast<size_t>(W) * static_cast<size_t>(H))};
  for (int Y = 0; Y < H; ++Y) {
    for (int X = 0; X < W; ++X) {
      S.Pixels[static_cast<size_t>(Y) * static_cast<size_t>(W) + X] = XGetPixel(Image, X, Y) & 0xFFFFFFu;
    }
  }
  XDestroyImage(Image);
  return S;
}

void XServer::Key(unsigned long KeySym, bool Down) const {
  const KeyCode Code = XKeysymToKeycode(Dpy, KeySym);
  XTestFakeKeyEvent(Dpy, Code, Down ? True : False, CurrentTime);
  XSync(Dpy, False);
}

void XServer::Press(unsigned long KeySym, bool WithShift) const {
  if (WithShift) Key(XK_Shift_L, true);
  Key(KeySym, true);
  Key(KeySym, false);
  if (WithShift) Key(XK_Shift_L, false);
}

void XServer::Hold(unsigned long KeySym) const { Key(KeySym, true); }
void XServer::Release(unsigned long KeySym) const { Key(KeySym, false); }

bool XServer::PointerShows() const {
  XFixesCursorImage* Cursor = XFixesGetCursorImage(Dpy);
  if (Cursor == nullptr) throw std::runtime_error("cannot read the cursor");
  bool Opaque = false;
  for (size_t I = 0; I < static_cast<size_t>(Cursor->width) * Cursor->height; ++I) {
    if ((Cursor->pixels[I] >> 24) != 0) Opaque = true;
  }
  XFree(Cursor);
  return Opaque;
}

Window XServer::FindWindow(const std::string& WindowName) const {
  Window Root = 0;
  Window Parent = 0;
  Window* Children = nullptr;
  unsigned Count = 0;
  Window Found = 0;
  if (XQueryTree(Dpy, DefaultRootWindow(Dpy), &Root, &Parent, &Children, &Count) == 0) return 0;
  for (unsigned I = 0; I < Count && Found == 0; ++I) {
    char* Name = nullptr;
    if (XFetchName(Dpy, Children[I], &Name) != 0 && Name != nullptr) {
      if (WindowName == Name) Found = Children[I];
      XFree(Name);
    }
  }
  if (Children != nullptr) XFree(Children);
  return Found;
}

}  // namespace zintel::e2e
