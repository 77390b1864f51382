// A flood of keys, as a program that fakes input could send them: presses and releases of Left
// and Right by turns, with P among them if asked, as fast as the X server takes them.
//
//   zintel_key_flood PAIRS [EVERY]   with DISPLAY set: PAIRS presses each followed by its release;
//                                   every EVERY-th press is P (none if EVERY is 0 or missing)
//
// Ends once the X server has taken every one of them, with status 0; status 2 for a wrong
// command line, 1 when the X server cannot be reached or has no XTest.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: zintel_key_flood PAIRS [EVERY]\n", stderr);
    return 2;
  }
  const long Pairs = std::strtol(argv[1], nullptr, 10);
  const long Every = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 0;
  Display* Server = XOpenDisplay(nullptr);
  int Unused = 0;
  if (Server == nullptr || XTestQueryExtension(Server, &Unused, &Unused, &Unused, &Unused) != True) {
    std::fputs("zintel_key_flood: no X server with XTest\n", stderr);
    return 1;
  }
  const KeyCode Arrows[] = {XKeysymToKeycode(Server, XK_Left), XKeysymToKeycode(Server, XK_Right)};
  const KeyCode P = XKeysymToKeycode(Server, XK_p);
  for (long N = 0; N < Pairs; ++N) {
    const KeyCode Key = Every > 0 && N % Every == 0 ? P : Arrows[N % 2];
    XTestFakeKeyEvent(Server, Key, True, CurrentTime);
    XTestFakeKeyEvent(Server, Key, False, CurrentTime);
  }
  XSync(Server, False);
  XCloseDisplay(Server);
  return 0;
}
