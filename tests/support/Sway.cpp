#include "tests/support/Sway.h"

#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "tests/support/StopServer.h"
#include "tests/support/Waiting.h"

namespace zintel::support {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto ToolTimeout = 30s;

// wtype's arguments with every key the tests type named first, released, as no key is down.
// Each wtype brings a keyboard of its own whose keymap holds just the keys it names, in the
// order it names them; a program on Xwayland may read a key by the keyboard's keymap before,
// and so takes the P of one wtype for the Right of the wtype before it (seen for about one key
// in three when wtypes follow each other at once). Named alike in every wtype, each key has the
// same place in every keymap, so a keymap read late still says the same. A release of a key
// that is not down is dropped on its way to the game.
std::vector<std::string> WithEveryKeyInPlace(const std::vector<std::string>& Keys) {
  std::vector<std::string> Args{"wtype"};
  for (const char* Key : {"Left", "Right", "p", "s", "Escape", "Return", "Alt_L", "F11", "F24"}) {
    Args.insert(Args.end(), {"-p", Key});
  }
  Args.insert(Args.end(), Keys.begin(), Keys.end());
  return Args;
}

std::string Contents(const std::string& Path) {
  std::ifstream In(Path);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// The first entry of Folder whose name starts with Prefix and is a socket, or "".
std::string SocketIn(const std::string& Folder, const std::string& Prefix) {
  std::error_code Ignored;
  for (const auto& Entry : std::filesystem::directory_iterator(Folder, Ignored)) {
    std::string Name = Entry.path().filename().string();
    if (Name.rfind(Prefix, 0) == 0 && Entry.is_socket(Ignored)) return Name;
  }
  return "";
}

// The name of the user the test runs as.
std::string OwnUserName() {
  const passwd* Own = getpwuid(geteuid());
  if (Own == nullptr) throw std::runtime_error("the test's own user has no name");
  return Own->pw_name;
}

// A binary PPM ("P6 W H 255" and the pixels) as grim writes it.
Shot FromPpm(const std::string& Ppm) {
  std::istringstream In(Ppm);
  std::string Magic;
  int W = 0;
  int H = 0;
  int Max = 0;
  In >> Magic >> W >> H >> Max;
  In.get();
  const auto Start = static_cast<size_t>(In.tellg());
  if (Magic != "P6" || Max != 255 || W <= 0 || H <= 0 || Ppm.size() < Start + size_t{3} * static_cast<size_t>(W) * static_cast<size_t>(H)) {
    throw std::runtime_error("grim gave no picture");
  }
  Shot S{W, H, std::vector<uint32_t>(static_cast<size_t>(W) * static_cast<size_t>(H))};
  const auto* P = reinterpret_cast<const unsigned char*>(Ppm.data() + Start);
  for (uint32_t& Pixel : S.Pixels) {
    Pixel = Rgb(P[0], P[1], P[2]);
    P += 3;
  }
  return S;
}

}  // namespace

Sway::Sway(int Width, int Height, double OutputScale, bool Xwayland, bool WithKeyboard)
    : Scale(OutputScale), SwayUser(UnprivilegedAccount()) {
  std::string Template = (std::filesystem::temp_directory_path() / "zintel-sway-XXXXXX").string();
  if (mkdtemp(Template.data()) == nullptr) throw std::runtime_error("cannot make sway's runtime folder");
  RuntimeDir = Template;  // 0700, as Wayland asks, and the user sway runs as must own it
  if (SwayUser && chown(RuntimeDir.c_str(), SwayUser->User, SwayUser->Group) != 0) {
    std::filesystem::remove_all(RuntimeDir);
    throw std::runtime_error("cannot give sway's runtime folder to its user");
  }
  const std::string Config = RuntimeDir + "/config";
  {
    std::ofstream Out(Config);
    Out << "output * resolution " << Width << "x" << Height << " scale " << Scale << "\n"
        << "default_border none\n";
    if (Xwayland) {
      // Sway chooses its X display itself: it tells its first program, which writes it down.
      // Its Xwayland lets in only sway's own user; where that is another, the test's user is let
      // in first, by that program, which alone may ask.
      const std::string LetIn = SwayUser ? "xhost +si:localuser:" + OwnUserName() + " >/dev/null && " : "";
      Out << "xwayland enable\n"
          << "exec sh -c '" << LetIn << "echo \"$DISPLAY\" > \"$XDG_RUNTIME_DIR/x-display\"'\n";
    } else {
      Out << "xwayland disable\n";
    }
  }
  std::vector<std::string> Environment{"XDG_RUNTIME_DIR=" + RuntimeDir, "WLR_BACKENDS=headless",
                                       "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman"};
  if (const char* Path = std::getenv("PATH"); Path != nullptr) Environment.push_back(std::string("PATH=") + Path);
  const auto Fail = [this](const std::string& Why) {
    const std::string Said = Log();
    Kill(SIGKILL);
    std::error_code Ignored;
    std::filesystem::remove_all(RuntimeDir, Ignored);
    throw std::runtime_error(Why + ": " + Said);
  };
  const auto WaitUntil = [this, &Fail](const std::function<bool()>& Done, const std::string& What) {
    const auto GiveUp = Clock::now() + StartDeadline;
    while (!Done()) {
      if (waitpid(Server, nullptr, WNOHANG) != 0) {
        Server = -1;
        Fail("sway ended before " + What);
      }
      if (Clock::now() > GiveUp) Fail("sway did not get " + What + " by its deadline");
      std::this_thread::sleep_for(20ms);
    }
  };
  Server = Spawn({"sway", "--config", Config}, Environment, SwayUser, RuntimeDir + "/sway.log");
  WaitUntil([this] { return !(Socket = SocketIn(RuntimeDir, "wayland-")).empty(); }, "its socket");
  // One keyboard for the seat all the time: each wtype makes a keyboard of its own and takes it
  // away again, and a seat left with none sends the game its focus without a keymap.
  if (WithKeyboard) Keyboard = Spawn(WithEveryKeyInPlace({"-s", "86400000", "-k", "F24"}), ToolEnvironment(), std::nullopt);
  std::string Ipc;
  WaitUntil([&] { return !(Ipc = SocketIn(RuntimeDir, "sway-ipc.")).empty(); }, "its IPC socket");
  IpcSocket = RuntimeDir + "/" + Ipc;
  if (WithKeyboard) {
    WaitUntil(
        [&] {
          return Tool({"swaymsg", "-s", IpcSocket, "-t", "get_inputs"})
                     .find("\"type\": \"keyboard\"") != std::string::npos;
        },
        "a keyboard");
  }
  if (Xwayland) {
    const std::string Written = RuntimeDir + "/x-display";
    WaitUntil([&] { return Contents(Written).find('\n') != std::string::npos; }, "an X display");
    XDisplay = Contents(Written);
    XDisplay.pop_back();
    if (XDisplay.empty()) Fail("sway's Xwayland found no free X display");
  }
}

Sway::~Sway() {
  Kill(SIGTERM);
  std::error_code Ignored;
  std::filesystem::remove_all(RuntimeDir, Ignored);
}

std::vector<std::string> Sway::ToolEnvironment() const {
  return {"XDG_RUNTIME_DIR=" + RuntimeDir, "WAYLAND_DISPLAY=" + Socket};
}

std::string Sway::Tool(const std::vector<std::string>& Args) const {
  return Output(Args, ToolEnvironment(), std::nullopt, ToolTimeout);
}

std::vector<std::string> Sway::ClientEnvironment() const {
  if (!XDisplay.empty()) return {"DISPLAY=" + XDisplay};
  return ToolEnvironment();
}

Shot Sway::Grab() const { return FromPpm(Tool({"grim", "-t", "ppm", "-"})); }

bool Sway::AnythingShown(int Left, int Top, int Width, int Height) const {
  // grim takes a region in logical pixels.
  const auto Logical = [this](int Pixels) { return std::to_string(static_cast<int>(Pixels / Scale)); };
  const std::string Region = Logical(Left) + "," + Logical(Top) + " " +
                             std::to_string(std::max(1, static_cast<int>(std::ceil(Width / Scale)))) + "x" +
                             std::to_string(std::max(1, static_cast<int>(std::ceil(Height / Scale))));
  const Shot S = FromPpm(Tool({"grim", "-g", Region, "-t", "ppm", "-"}));
  for (const uint32_t P : S.Pixels) {
    if (P != 0) return true;
  }
  return false;
}

bool Sway::AWindowHasTheFocus() const {
  // The tree's focused node: a workspace or output until a window has the focus.
  std::string Tree = Tool({"swaymsg", "-s", IpcSocket, "-r", "-t", "get_tree"});
  std::erase_if(Tree, [](char C) { return C == ' ' || C == '\n'; });
  const size_t Focused = Tree.find("\"focused\":true");
  if (Focused == std::string::npos) return false;
  const size_t Type = Tree.rfind("\"type\":\"", Focused);
  if (Type == std::string::npos) return false;
  const std::string_view Node = std::string_view(Tree).substr(Type);
  return Node.starts_with("\"type\":\"con\"") || Node.starts_with("\"type\":\"floating_con\"");
}

bool Sway::XwaylandHasAWindowActive() const {
  if (XDisplay.empty()) return true;
  // Sway's window manager on Xwayland gives the X window the focus after its own tree says so,
  // and marks it active as it does: until then X's focus follows the pointer, and a key typed
  // may reach no window.
  try {
    return !Output({"xdotool", "getactivewindow"}, {"DISPLAY=" + XDisplay}, std::nullopt, ToolTimeout).empty();
  } catch (const std::runtime_error&) {
    return false;  // no window active yet
  }
}

void Sway::Type(const std::vector<std::string>& Keys) const {
  const auto GiveUp = Clock::now() + StartDeadline;
  while (!AWindowHasTheFocus() || !XwaylandHasAWindowActive()) {
    if (Clock::now() > GiveUp) throw std::runtime_error("no window on sway took the keyboard's focus by the deadline");
    std::this_thread::sleep_for(20ms);
  }
  TypeNow(Keys);
}

void Sway::TypeNow(const std::vector<std::string>& Keys) const { Tool(WithEveryKeyInPlace(Keys)); }

void Sway::Kill(int Signal) {
  if (Server > 0) StopServer(Server, Signal);
  Server = -1;
  if (Keyboard > 0) StopServer(Keyboard, SIGKILL);
  Keyboard = -1;
}

std::string Sway::Log() const { return Contents(RuntimeDir + "/sway.log"); }

}  // namespace zintel::support
