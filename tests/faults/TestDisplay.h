#pragma once
// An Xvfb of the test's own, started with whatever options the fault needs (no OpenGL, say),
// that the test can also take away from under the game: it knows the server's process.

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace zintel::faults {

class TestDisplay {
 public:
  TestDisplay(int Width, int Height, const std::vector<std::string>& Options = {});
  TestDisplay(const TestDisplay&) = delete;
  TestDisplay& operator=(const TestDisplay&) = delete;
  ~TestDisplay();

  const std::string& Name() const { return DisplayName; }  // ":N", for DISPLAY
  int Width() const { return W; }
  int Height() const { return H; }

  // The top-level window with this name, once it is mapped and holds the pointer hidden; 0 if
  // that does not happen within Timeout.
  Window WaitForGame(const std::string& WindowName, std::chrono::milliseconds Timeout);
  void Press(unsigned long KeySym);
  // Whether the X server's current cursor has an opaque pixel.
  bool PointerShows();
  // Whether any pixel inside the rectangle is not black.
  bool AnythingShown(int Left, int Top, int Width, int Height);
  // The process that owns the window, as it says in _NET_WM_PID; -1 if it does not say.
  pid_t OwnerOf(Window Target);
  // What a window manager sends when the player clicks the close button.
  void AskToClose(Window Target);

  // Takes the server away with this signal; the test's own connection is closed first.
  void Kill(int Signal);

 private:
  Display* Connection();

  int W;
  int H;
  pid_t Server = -1;
  std::string DisplayName;
  Display* Dpy = nullptr;
};

}  // namespace zintel::faults
