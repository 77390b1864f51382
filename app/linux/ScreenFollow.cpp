// On Linux desktops: a full-screen window that covers its screen as the X server has it now,
// where no window manager makes it. SDL reads the screens' sizes once, as it starts, and an X
// server alone leaves a window as it stood: after the player changes the screen's size (xrandr),
// the game would go on in a window of the old size, cut off or in a corner.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/extensions/Xrandr.h>
// Xlib's insides, for its reading of events off the wire; it defines min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

#include "app/Desktop.h"

namespace zintel {

namespace {

// The screen, as the X server has it now, that holds the point (X, Y) of the root window: the
// monitor showing it, or the whole root window where RandR names none.
SDL_Rect ScreenAt(Display* Server, int X, int Y) {
  const ::Window Root = DefaultRootWindow(Server);
  XWindowAttributes Whole{};
  SDL_Rect Found{0, 0, 0, 0};
  if (XGetWindowAttributes(Server, Root, &Whole) != 0) Found = {0, 0, Whole.width, Whole.height};
  int Events = 0;
  int Errors = 0;
  if (XRRQueryExtension(Server, &Events, &Errors) == False) return Found;
  XRRScreenResources* Screens = XRRGetScreenResourcesCurrent(Server, Root);
  if (Screens == nullptr) return Found;
  for (int N = 0; N < Screens->ncrtc; ++N) {
    XRRCrtcInfo* Crtc = XRRGetCrtcInfo(Server, Screens, Screens->crtcs[N]);
    if (Crtc == nullptr) continue;
    const SDL_Rect Shows{Crtc->x, Crtc->y, static_cast<int>(Crtc->width), static_cast<int>(Crtc->height)};
    const SDL_Point At{X, Y};
    const bool Holds = Crtc->mode != None && SDL_PointInRect(&At, &Shows) == SDL_TRUE;
    XRRFreeCrtcInfo(Crtc);
    if (Holds) {
      Found = Shows;
      break;
    }
  }
  XRRFreeScreenResources(Screens);
  return Found;
}

// The screen Target is on, found by the window's middle, or by its corner where the screen has
// shrunk from under its middle.
SDL_Rect ScreenOf(Display* Server, ::Window Target) {
  XWindowAttributes Stands{};
  if (XGetWindowAttributes(Server, Target, &Stands) == 0) return ScreenAt(Server, 0, 0);
  ::Window Child = 0;
  int X = 0;
  int Y = 0;
  XTranslateCoordinates(Server, Target, DefaultRootWindow(Server), 0, 0, &X, &Y, &Child);
  const SDL_Rect Middle = ScreenAt(Server, X + Stands.width / 2, Y + Stands.height / 2);
  const SDL_Rect Corner = ScreenAt(Server, X, Y);
  const SDL_Point Centre{X + Stands.width / 2, Y + Stands.height / 2};
  return SDL_PointInRect(&Centre, &Middle) == SDL_TRUE ? Middle : Corner;
}

// A window manager is the one client that redirects the root window's children's requests.
bool WindowManaged(Display* Server) {
  XWindowAttributes Root{};
  return XGetWindowAttributes(Server, DefaultRootWindow(Server), &Root) == 0 ||
         (Root.all_event_masks & SubstructureRedirectMask) != 0;
}

// Moves and sizes Target over its screen, through the connection Server, where no window manager
// does it.
void Cover(Display* Server, ::Window Target) {
  if (WindowManaged(Server)) return;
  const SDL_Rect Bounds = ScreenOf(Server, Target);
  if (Bounds.w <= 0 || Bounds.h <= 0) return;
  XMoveResizeWindow(Server, Target, Bounds.x, Bounds.y, static_cast<unsigned>(Bounds.w),
                    static_cast<unsigned>(Bounds.h));
  XRaiseWindow(Server, Target);
  XFlush(Server);
}

// The game's window, whose X window is Game, and a connection of the game's own to move it by:
// SDL's is locked while Xlib reads the event that tells the screen changed.
SDL_Window* Followed = nullptr;
::Window Game = 0;
Display* Own = nullptr;
using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);
WireToEvent XlibsOwn = nullptr;

// Called by Xlib for each ConfigureNotify it reads on SDL's connection: the root window's tells
// that the screen changed size.
Bool FollowRoot(Display* Dpy, XEvent* Event, xEvent* Wire) {
  const Bool Kept = XlibsOwn(Dpy, Event, Wire);
  if (Kept == True && Event->xconfigure.window == DefaultRootWindow(Dpy) &&
      (SDL_GetWindowFlags(Followed) & SDL_WINDOW_FULLSCREEN) != 0) {
    Cover(Own, Game);
  }
  return Kept;
}

bool OnX11(SDL_Window* Window, SDL_SysWMinfo& Info) {
  SDL_VERSION(&Info.version);
  return SDL_GetWindowWMInfo(Window, &Info) == SDL_TRUE && Info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

void CoverScreen(SDL_Window* Window) {
  SDL_SysWMinfo Info;
  if (OnX11(Window, Info)) Cover(Info.info.x11.display, Info.info.x11.window);
}

void FollowScreenSize(SDL_Window* Window) {
  SDL_SysWMinfo Info;
  if (!OnX11(Window, Info) || Own != nullptr) return;
  Display* Server = Info.info.x11.display;
  Own = XOpenDisplay(DisplayString(Server));
  if (Own == nullptr) return;
  Followed = Window;
  Game = Info.info.x11.window;
  const ::Window Root = DefaultRootWindow(Server);
  XWindowAttributes Watched{};
  XGetWindowAttributes(Server, Root, &Watched);
  XlibsOwn = XESetWireToEvent(Server, ConfigureNotify, FollowRoot);
  XSelectInput(Server, Root, Watched.your_event_mask | StructureNotifyMask);
  XFlush(Server);
}

}  // namespace zintel
