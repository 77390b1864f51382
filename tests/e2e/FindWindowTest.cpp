// The game's window found as a desktop finds it: wherever a window manager has put it, framed or
// not yet, and never a frame in its place.

#include <gtest/gtest.h>
// Xlib's macros (None, Bool, Status) would clash with GoogleTest's names: it comes second.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>

#include <string>
#include <vector>

#include "tests/e2e/GameProcess.h"
#include "tests/e2e/WindowManager.h"
#include "tests/support/NamedWindow.h"
#include "tests/support/Waiting.h"
#include "tests/support/XServer.h"

namespace zintel::e2e {
namespace {

using support::AnyWindow;
using support::ShownWindow;
using support::XServer;

Window ParentOf(Display* Dpy, Window W) {
  Window Root = 0;
  Window Parent = 0;
  Window* Children = nullptr;
  unsigned Count = 0;
  XQueryTree(Dpy, W, &Root, &Parent, &Children, &Count);
  if (Children != nullptr) XFree(Children);
  return Parent;
}

// What a window manager makes of a client: an unnamed frame on the root, the client inside it,
// and, once it manages the client, WM_STATE on the client.
struct Framed {
  Framed(Display* Dpy, bool Managed) : Dpy(Dpy) {
    Frame = XCreateSimpleWindow(Dpy, DefaultRootWindow(Dpy), 0, 0, 200, 150, 0, 0, 0);
    Client = XCreateSimpleWindow(Dpy, Frame, 4, 20, 192, 126, 0, 0, 0);
    XStoreName(Dpy, Client, "Zintel");
    if (Managed) {
      const Atom WmState = XInternAtom(Dpy, "WM_STATE", False);
      const long State[2] = {NormalState, 0};
      XChangeProperty(Dpy, Client, WmState, WmState, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(State), 2);
    }
    XMapWindow(Dpy, Client);
    XMapWindow(Dpy, Frame);
    XSync(Dpy, False);
  }
  Framed(const Framed&) = delete;
  Framed& operator=(const Framed&) = delete;
  ~Framed() {
    XDestroyWindow(Dpy, Frame);
    XSync(Dpy, False);
  }
  Display* Dpy;
  Window Frame = 0;
  Window Client = 0;
};

TEST(FindWindow, FindsTheClientInsideAFrameWhetherOrNotTheManagerHasMarkedItYet) {
  XServer X(320, 240);
  Display* Dpy = X.Connection();
  for (const bool Managed : {true, false}) {
    SCOPED_TRACE(Managed ? "with WM_STATE" : "before WM_STATE");
    Window Client = 0;
    {
      const Framed F(Dpy, Managed);
      Client = F.Client;
      EXPECT_EQ(ShownWindow(Dpy, "Zintel"), F.Client);
      EXPECT_EQ(AnyWindow(Dpy, "Zintel"), F.Client);
      EXPECT_EQ(ShownWindow(Dpy, "Zintel Two"), 0u);
      // Iconified by its manager: unmapped, yet there.
      XUnmapWindow(Dpy, F.Frame);
      XSync(Dpy, False);
      EXPECT_EQ(ShownWindow(Dpy, "Zintel"), 0u);
      EXPECT_EQ(AnyWindow(Dpy, "Zintel"), F.Client);
    }
    EXPECT_NE(Client, 0u);
    EXPECT_EQ(AnyWindow(Dpy, "Zintel"), 0u) << "a destroyed window is still found";
  }
}

TEST(FindWindow, FindsTheGameThatAWindowManagerFramed) {
  XServer X(640, 480);
  const WindowManager Manager(X);
  ASSERT_TRUE(Manager.Up()) << Manager.Problem();
  Display* Dpy = X.Connection();
  GameProcess Game({"DISPLAY=" + X.Name()});
  Window Shown = 0;
  // The manager frames the window some time after it is mapped: found before and after alike,
  // the same window; this waits for the frame, to see that it is found there too.
  ASSERT_TRUE(support::Eventually(
      [&] {
        Shown = ShownWindow(Dpy, "Zintel");
        return Shown != 0 && ParentOf(Dpy, Shown) != DefaultRootWindow(Dpy);
      },
      support::StartDeadline))
      << "no framed window captioned Zintel; found " << Shown << "; the game said: " << Game.ErrorOutput();
  EXPECT_EQ(X.OwnerOf(Shown), Game.Pid()) << "the window found is not the game's own";
  EXPECT_EQ(X.WaitForGame("Zintel", support::StartDeadline), Shown);
  Game.Signal(SIGTERM);
  EXPECT_EQ(Game.WaitForExit(support::ExitDeadline), 0);
}

}  // namespace
}  // namespace zintel::e2e
