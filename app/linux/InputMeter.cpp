// On Linux desktops: the X server's keys let through to SDL a pass's worth at a time.
//
// SDL tells a key's release from the keyboard's own repeat by looking through every event Xlib
// has queued, at each release; Xlib reads in whatever the X server has sent, and SDL's pump goes
// on until nothing is left. A flood of faked keys (any client of the X server may send them)
// then costs the square of its length before the game sees the first tick again: minutes for
// 100 000 presses, deaf to Esc, the window's close and SIGTERM. Held back here as Xlib reads
// them, the keys reach SDL's queue at most a pass's worth at a time, in the order they came;
// Xlib's queue stays short, and so does each look through it.
#include <algorithm>
#include <deque>
#include <vector>

#include <SDL.h>
#include <SDL_syswm.h>
// Xlib's insides, for its reading of events off the wire; it defines min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

#include "app/Desktop.h"

namespace zintel {

namespace {

// Keys one pass takes in at most: far more than a player can press between two ticks, and few
// enough that the looks through Xlib's queue stay short.
constexpr size_t KeysPerPass = 256;

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);

Display* Server = nullptr;
// Xlib's own reading of KeyPress and KeyRelease off the wire.
WireToEvent XlibsOwn[2] = {nullptr, nullptr};
// The keys read since the last pass began and let into Xlib's queue.
size_t LetIn = 0;
// Keys beyond that, in the order they came.
std::deque<XKeyEvent> HeldBack;

// Called by Xlib, with the connection locked, for each key it reads: Xlib's queue takes the key
// (True) or not (False).
Bool MeterKey(Display* Dpy, XEvent* Event, xEvent* Wire) {
  if (XlibsOwn[(Wire->u.u.type & 0x7f) - KeyPress](Dpy, Event, Wire) == False) return False;
  if (HeldBack.empty() && LetIn < KeysPerPass) {
    ++LetIn;
    return True;
  }
  HeldBack.push_back(Event->xkey);
  return False;
}

Bool IsKey(Display* /*Dpy*/, XEvent* Event, XPointer /*Unused*/) {
  return Event->type == KeyPress || Event->type == KeyRelease ? True : False;
}

}  // namespace

void MeterInput(SDL_Window* Window) {
  SDL_SysWMinfo Info;
  SDL_VERSION(&Info.version);
  if (SDL_GetWindowWMInfo(Window, &Info) != SDL_TRUE || Info.subsystem != SDL_SYSWM_X11) return;
  Server = Info.info.x11.display;
  for (const int Type : {KeyPress, KeyRelease}) XlibsOwn[Type - KeyPress] = XESetWireToEvent(Server, Type, MeterKey);
}

bool LetInputThrough() {
  if (HeldBack.empty()) {
    LetIn = 0;
    return false;
  }
  // Keys let in that SDL has not taken yet came before those held back: they go first again.
  std::vector<XKeyEvent> Queued;
  XEvent Key;
  while (XCheckIfEvent(Server, &Key, IsKey, nullptr) == True) Queued.push_back(Key.xkey);
  HeldBack.insert(HeldBack.begin(), Queued.begin(), Queued.end());
  // Put back at the head of Xlib's queue, the last first, so that they come out in order.
  const size_t Count = std::min(HeldBack.size(), KeysPerPass);
  for (size_t N = Count; N-- > 0;) {
    Key.xkey = HeldBack[N];
    XPutBackEvent(Server, &Key);
  }
  HeldBack.erase(HeldBack.begin(), HeldBack.begin() + static_cast<std::ptrdiff_t>(Count));
  LetIn = Count;
  return !HeldBack.empty();
}

}  // namespace zintel
