#pragma once
// A private X server for one test: Xvfb on a display number of its own choosing, so tests can
// run side by side, with what a test needs of it: the screen's pixels, key presses, the pointer.

#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zintel::e2e {

// The screen's pixels, row after row, each 0xRRGGBB.
struct Shot {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;

  uint32_t At(int X, int Y) const { return Pixels[static_cast<size_t>(Y) * static_cast<size_t>(Width) + X]; }
};

constexpr uint32_t Rgb(int R, int G, int B) {
  return (static_cast<uint32_t>(R) << 16) | (static_cast<uint32_t>(G) << 8) | static_cast<uint32_t>(B);
}

class XServer {
 public:
  XServer(int Width, int Height);
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer();

  const std::string& Name() const { return DisplayName; }  // ":N", for DISPLAY
  int Width() const { return W; }
  int Height() const { return H; }

  Shot Grab() const;
  // One press and release of the key with this keysym, Shift held around it if asked.
  void Press(unsigned long KeySym, bool WithShift = false) const;
  void Hold(unsigned long KeySym) const;
  void Release(unsigned long KeySym) const;
  // Whether the pointer shows: the X server's current cursor has an opaque pixel.
  bool PointerShows() const;
  // The top-level window with this name, or 0.
  Window FindWindow(const std::string& WindowName) const;
  Display* Connection() const { return Dpy; }

 private:
  void Key(unsigned long KeySym, bool Down) const;

  int W;
  int H;
  pid_t Server = -1;
  std::string DisplayName;
  Display* Dpy = nullptr;
};

}  // namespace zintel::e2e
