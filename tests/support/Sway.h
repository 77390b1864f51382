#pragma once
// A private sway for one test, on its headless backend: no X server under it, no graphics card,
// drawing in software. Its screen is read with grim and keys are typed with wtype, both of which
// speak to it as Wayland clients; it has a keyboard (one virtual keyboard kept for its whole life,
// so the seat never loses its last one) and no pointer. It can serve X programs through its own
// Xwayland too. Sway will not run as root: a test running as root runs sway alone as nobody
// (UnprivilegedAccount), in a runtime folder of nobody's, and everything else (the game, the
// tools, the keyboard) as the test's own user, which may enter that folder and is let into sway's
// Xwayland: nobody need reach the build, which may be in a folder only its owner may enter.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/Shot.h"
#include "tests/support/Spawn.h"

namespace zintel::support {

class Sway {
 public:
  // An output Width x Height screen pixels at Scale; with Xwayland, clients are told its X
  // display instead of its Wayland socket. Without Keyboard its seat never has one, as a sway
  // on a machine with none plugged in.
  Sway(int Width, int Height, double Scale, bool Xwayland, bool Keyboard = true);
  Sway(const Sway&) = delete;
  Sway& operator=(const Sway&) = delete;
  ~Sway();

  // What a client needs to find this compositor and nothing else: "NAME=value" entries.
  std::vector<std::string> ClientEnvironment() const;

  // The output's pixels, screen pixels (not logical ones) each way.
  Shot Grab() const;
  // Whether any pixel in the rectangle of screen pixels is not black.
  bool AnythingShown(int Left, int Top, int Width, int Height) const;
  // Types what wtype's arguments say, e.g. {"-k", "Left"}, through a keyboard of wtype's own,
  // once a window has the keyboard's focus (keys typed before go nowhere). Only the keys named
  // in Sway.cpp (WithEveryKeyInPlace) keep their meaning from one wtype to the next.
  void Type(const std::vector<std::string>& Keys) const;

  // Types as Type does, at once, whether or not a window has the focus: a tool's keyboard that
  // comes, types and goes, as a player's wtype on a desktop.
  void TypeNow(const std::vector<std::string>& Keys) const;

  void Kill(int Signal);
  std::string Log() const;
  // What sway's own tools (swaymsg, grim, wtype) need to find it.
  std::vector<std::string> ToolEnvironment() const;

 private:
  // Runs one of sway's tools (swaymsg, grim, wtype) to its end, as the test's own user.
  std::string Tool(const std::vector<std::string>& Args) const;
  bool AWindowHasTheFocus() const;
  // Whether a window on sway's Xwayland has the X focus; true where sway runs no Xwayland.
  bool XwaylandHasAWindowActive() const;

  double Scale;
  std::optional<Account> SwayUser;  // whom sway itself runs as, if not the test's own user
  std::string RuntimeDir;
  std::string Socket;    // its Wayland socket's name
  std::string XDisplay;  // its Xwayland's ":N", if asked for
  std::string IpcSocket;
  pid_t Server = -1;
  pid_t Keyboard = -1;
};

}  // namespace zintel::support
