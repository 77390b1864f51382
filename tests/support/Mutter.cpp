#include "tests/support/Mutter.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <stdexcept>

#include "tests/support/Spawn.h"
#include "tests/support/StopServer.h"
#include "tests/support/Waiting.h"

namespace zintel::support {

Mutter::Mutter(const XServer& Screen, int Scale, bool Xwayland) : NestedCompositor("mutter") {

  const std::string BusSocket = RuntimeFolder() + "/bus";
  Bus = Spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=unix:path=" + BusSocket}, {},
              std::nullopt);
  if (!Eventually([&] { return access(BusSocket.c_str(), F_OK) == 0; }, StartDeadline)) {
    throw std::runtime_error("mutter's session bus did not start by its deadline");
  }
  std::vector<std::string> Args{"mutter", "--nested", "--wayland", "--wayland-display=" + std::string(SocketName())};
  if (!Xwayland) Args.emplace_back("--no-x11");
  // Only the test's X server, its own bus and this folder, for its sockets and settings alike;
  // its output as large as the X server's screen, in screen pixels, at the scale asked for.
  std::vector<std::string> Environment{"DISPLAY=" + Screen.Name(),
                                       "XDG_RUNTIME_DIR=" + RuntimeFolder(),
                                       "HOME=" + RuntimeFolder(),
                                       "DBUS_SESSION_BUS_ADDRESS=unix:path=" + BusSocket,
                                       "MUTTER_DEBUG_DUMMY_MODE_SPECS=" + std::to_string(Screen.Width()) + "x" +
                                           std::to_string(Screen.Height()),
                                       "MUTTER_DEBUG_DUMMY_MONITOR_SCALES=" + std::to_string(Scale)};
  if (const char* Path = std::getenv("PATH"); Path != nullptr) Environment.push_back(std::string("PATH=") + Path);
  Server = Spawn(Args, Environment, std::nullopt, LogFile());
  WaitUntilListening();
  // Its pointer starts in its top left corner, over the game's field: moved from the X server,
  // it is parked in the bottom right one.
  Screen.MovePointer(Screen.Width() - 2, Screen.Height() - 2);
  Screen.MovePointer(Screen.Width() - 1, Screen.Height() - 1);
  if (!Xwayland) return;
  // It names the X display its Xwayland serves on as it starts it.
  const std::regex Named("Using public X11 display (:[0-9]+)");
  std::smatch Found;
  std::string Said;
  bool Ended = false;
  Eventually(
      [&] {
        Said = Log();
        Ended = waitpid(Server, nullptr, WNOHANG) != 0;
        return std::regex_search(Said, Found, Named) || Ended;
      },
      StartDeadline);
  if (Ended) Server = -1;
  if (Ended || Found.empty()) throw std::runtime_error("mutter's Xwayland did not start: " + Said);
  XDisplay = Found[1];
  // Its Xwayland lets in only clients with its cookie, which a GNOME session hands its programs
  // in XAUTHORITY: the file mutter writes in its runtime folder.
  const auto CookieWritten = [this] {
    std::error_code Ignored;
    for (const auto& Entry : std::filesystem::directory_iterator(RuntimeFolder(), Ignored)) {
      if (Entry.path().filename().string().rfind(".mutter-Xwaylandauth.", 0) == 0) Cookie = Entry.path().string();
    }
    return !Cookie.empty();
  };
  if (!Eventually(CookieWritten, StartDeadline)) {
    throw std::runtime_error("mutter's Xwayland left no cookie in its runtime folder");
  }
  // Newer mutter starts its Xwayland at the first client, and manages X windows only once its
  // window manager there says it runs: a window mapped before may never be shown. A GNOME
  // session's programs come long after.
  const auto Managing = [this] {
    try {
      return Output({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, ClientEnvironment(), std::nullopt, StartDeadline)
                 .find("window id") != std::string::npos;
    } catch (const std::runtime_error&) {
      return false;
    }
  };
  if (!Eventually(Managing, StartDeadline)) throw std::runtime_error("mutter manages no X window: " + Log());
}

Mutter::~Mutter() {
  Kill(SIGTERM);
  if (Bus > 0) StopServer(Bus, SIGTERM);
}

std::vector<std::string> Mutter::ClientEnvironment() const {
  if (!XDisplay.empty()) return {"DISPLAY=" + XDisplay, "XAUTHORITY=" + Cookie};
  return NestedCompositor::ClientEnvironment();
}

}  // namespace zintel::support
