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

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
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
  const std::string Screen = std::to_string(Width) + "x" + std::to_string(Height) + "x24";
  std::vector<std::string> Args{"Xvfb", "-displayfd", "", "-screen", "0", Screen, "-nolisten", "tcp", "-noreset"};
  Args.insert(Args.end(), Options.begin(), Options.end());
  Start(Args);
}

XServer::XServer(const std::vector<std::pair<int, int>>& Sizes) : W(Sizes.at(0).first), H(Sizes.at(0).second) {
  char Made[] = "/tmp/zintel-xorg-XXXXXX";
  if (mkdtemp(Made) == nullptr) throw std::runtime_error("cannot make a folder for Xorg");
  Folder = Made;
  // Each size as a mode at 60 Hz with the usual blanking; the dummy driver shows any mode whose
  // timings the monitor's ranges allow, and the screen can grow to the largest.
  std::string Modes;
  std::string Names;
  int Widest = 0;
  int Tallest = 0;
  for (const auto& [Width, Height] : Sizes) {
    const std::string Name = std::to_string(Width) + "x" + std::to_string(Height);
    const int LineWidth = Width + Width / 4;
    const int Lines = Height + Height / 20;
    const double Clock = LineWidth * static_cast<double>(Lines) * 60 / 1e6;
    Modes += "  Modeline \"" + Name + "\" " + std::to_string(Clock) + " " + std::to_string(Width) + " " +
             std::to_string(Width + 8) + " " + std::to_string(Width + 16) + " " + std::to_string(LineWidth) + " " +
             std::to_string(Height) + " " + std::to_string(Height + 1) + " " + std::to_string(Height + 2) + " " +
             std::to_string(Lines) + "\n";
    Names += " \"" + Name + "\"";
    Widest = std::max(Widest, Width);
    Tallest = std::max(Tallest, Height);
  }
  const std::string Config =
      "Section \"Device\"\n  Identifier \"Card\"\n  Driver \"dummy\"\n  VideoRam " +
      std::to_string(Widest * Tallest * 4 / 1024 + 1024) +
      "\nEndSection\n"
      "Section \"Monitor\"\n  Identifier \"Monitor\"\n  HorizSync 1.0-1000.0\n  VertRefresh 1.0-200.0\n" +
      Modes +
      "EndSection\n"
      "Section \"Screen\"\n  Identifier \"Screen\"\n  Device \"Card\"\n  Monitor \"Monitor\"\n"
      "  DefaultDepth 24\n  SubSection \"Display\"\n    Depth 24\n    Modes" +
      Names + "\n    Virtual " + std::to_string(Widest) + " " + std::to_string(Tallest) +
      "\n  EndSubSection\nEndSection\n"
      // The keyboard and pointer are XTest's: none of the machine's own.
      "Section \"ServerFlags\"\n  Option \"AutoAddDevices\" \"false\"\n  Option \"AutoEnableDevices\" \"false\"\n"
      "EndSection\n";
  const std::string ConfigFile = Folder + "/xorg.conf";
  std::FILE* Out = std::fopen(ConfigFile.c_str(), "w");
  if (Out == nullptr) throw std::runtime_error("cannot write " + ConfigFile);
  std::fputs(Config.c_str(), Out);
  std::fclose(Out);
  // Its own log, in its own folder: Xorg keeps the last log beside the new one, and no other
  // folder's are to be touched; and an empty folder for the pieces of configuration the
  // machine's own would add.
  std::filesystem::create_directory(Folder + "/none");
  Start({"Xorg", "-displayfd", "", "-config", ConfigFile, "-configdir", Folder + "/none", "-logfile",
         Folder + "/xorg.log", "-nolisten", "tcp", "-noreset"});
}

std::pair<int, int> XServer::SizeNow() const {
  XWindowAttributes Root{};
  XGetWindowAttributes(Connection(), DefaultRootWindow(Connection()), &Root);
  return {Root.width, Root.height};
}

void XServer::Start(std::vector<std::string> Args) {
  int Fds[2];
  if (pipe2(Fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const std::string Program = Args.front();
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
    execvp(Program.c_str(), Argv.data());
    _exit(127);
  }
  close(Fds[1]);
  // Xvfb writes the display number it took once it accepts connections.
  const std::string Number = ReadLine(Fds[0], std::chrono::seconds(60));
  close(Fds[0]);
  if (Number.find('\n') == std::string::npos) {
    Kill(SIGKILL);
    throw std::runtime_error(Program + " did not start");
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
  if (!Folder.empty()) std::filesystem::remove_all(Folder);
}

Shot XServer::Grab() const {
  Display* D = Connection();
  const auto [Wide, High] = SizeNow();
  XImage* Image = XGetImage(D, DefaultRootWindow(D), 0, 0, static_cast<unsigned>(Wide), static_cast<unsigned>(High),
                            AllPlanes, ZPixmap);
  if (Image == nullptr) throw std::runtime_error("cannot grab the screen");
  Shot S{Wide, High, std::vector<uint32_t>(static_cast<size_t>(Wide) * static_cast<size_t>(High))};
  for (int Y = 0; Y < High; ++Y) {
    for (int X = 0; X < Wide; ++X) {
      S.Pixels[static_cast<size_t>(Y) * static_cast<size_t>(Wide) + X] = XGetPixel(Image, X, Y) & 0xFFFFFFU;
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

void XServer::Button(bool Down) const {
  Display* D = Connection();
  XTestFakeButtonEvent(D, 1, Down ? True : False, CurrentTime);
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
