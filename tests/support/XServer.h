#pragma once
// A private X server for one test: Xvfb on a display number of its own choosing, so tests can
// run side by side, started with whatever options the test needs (no OpenGL, say), and with
// what a test needs of it: the screen's pixels, key presses, the pointer, the game's window and
// the server's process, to take the display away from under the game.

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/Shot.h"

namespace zintel::support {

class XServer {
 public:
  // Options go to Xvfb after the screen's size, e.g. {"-extension", "GLX"}.
  XServer(int Width, int Height, const std::vector<std::string>& Options = {});
  // A screen that xrandr can set to each of Sizes ({width, height}), the first at start: Xorg on
  // its dummy video driver, as Xvfb keeps the size it starts at.
  explicit XServer(const std::vector<std::pair<int, int>>& Sizes);
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer();

  const std::string& Name() const { return DisplayName; }  // ":N", for DISPLAY
  int Width() const { return W; }
  int Height() const { return H; }
  // The screen's size now, as xrandr may have changed it.
  std::pair<int, int> SizeNow() const;
  // The test's own connection, open from the start until Kill; requests about windows that
  // vanish meanwhile do not end the test.
  Display* Connection() const;

  Shot Grab() const;
  // Whether any pixel inside the rectangle is not black.
  bool AnythingShown(int Left, int Top, int Width, int Height) const;
  // One press and release of the key with this keysym, Shift held around it if asked.
  void Press(unsigned long KeySym, bool WithShift = false) const;
  void Hold(unsigned long KeySym) const;
  void Release(unsigned long KeySym) const;
  // Moves the pointer to this place on the screen, as the player's mouse would.
  void MovePointer(int X, int Y) const;
  // Presses or lets go of the pointer's first button where the pointer is.
  void Button(bool Down) const;
  // Whether the pointer shows: the X server's current cursor has an opaque pixel.
  bool PointerShows() const;

  // The viewable top-level window with this caption, or 0.
  Window FindWindow(const std::string& Caption) const;
  // The viewable top-level window with this caption, once the pointer is hidden too: the game is
  // up. 0 if that does not happen within Timeout.
  Window WaitForGame(const std::string& Caption, std::chrono::milliseconds Timeout) const;
  // The process that owns the window, as it says in _NET_WM_PID; -1 if it does not say.
  pid_t OwnerOf(Window Target) const;
  // What a window manager sends when the player clicks the close button.
  void AskToClose(Window Target) const;

  // Takes the server away with this signal. The test's own connection is closed first, as Xlib
  // ends the whole process when a server goes from under an open connection.
  void Kill(int Signal);

 private:
  void Key(unsigned long KeySym, bool Down) const;
  // Starts Args, whose third is where the server is to write its display's number.
  void Start(std::vector<std::string> Args);

  int W;
  int H;
  pid_t Server = -1;
  std::string DisplayName;
  Display* Dpy = nullptr;
  // Xorg's configuration and log, removed with it.
  std::string Folder;
};

}  // namespace zintel::support
