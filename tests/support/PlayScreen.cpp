#include "tests/support/PlayScreen.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <cmath>
#include <stdexcept>
#include <thread>

namespace zintel::support {

namespace {

// What xrdb -merge does: the desktop's resources for X programs, in the root window's
// RESOURCE_MANAGER, read by each program as it connects.
void SetResources(const XServer& Screen, const std::string& Resources) {
  Display* Dpy = Screen.Connection();
  XChangeProperty(Dpy, DefaultRootWindow(Dpy), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(Resources.data()), static_cast<int>(Resources.size()));
  XSync(Dpy, False);
}

int Whole(double Scale) {
  if (Scale != std::floor(Scale)) throw std::invalid_argument("this desktop takes whole scales only");
  return static_cast<int>(Scale);
}

// An X server for a compositor nested in it, Width x Height. Such a compositor drawing in
// software hands the server each frame of its output as an image, split into as many requests as
// the largest request the server takes needs: a screen grabbed between two of them shows the
// new frame's top over the old one's bottom (seen on mutter at 3840 x 2160, whose frames came in
// two, 1092 rows first). The server takes a whole screen's pixels in one request here.
std::unique_ptr<XServer> ScreenUnderCompositor(int Width, int Height) {
  constexpr long Megabyte = 1L << 20;
  const long Frame = 4L * Width * Height + Megabyte;  // a request's head, and room to spare
  return std::make_unique<XServer>(Width, Height,
                                   std::vector<std::string>{"-maxbigreqsize", std::to_string(Frame / Megabyte + 1)});
}

// The first line of why, and the last thing the program said before it gave up.
std::string OneLine(const std::string& Why) {
  std::string First = Why.substr(0, Why.find('\n'));
  std::string Rest = Why.substr(First.size());
  while (!Rest.empty() && (Rest.back() == '\n' || Rest.back() == ' ')) Rest.pop_back();
  if (Rest.empty()) return First;
  return First + " ... " + Rest.substr(Rest.rfind('\n') + 1);
}

}  // namespace

const char* NameOf(Desktop D) {
  switch (D) {
    case Desktop::X11:
      return "X11";
    case Desktop::Weston:
      return "Weston";
    case Desktop::Kwin:
      return "Kwin";
    case Desktop::Mutter:
      return "Mutter";
    case Desktop::XwaylandOnMutter:
      return "XwaylandOnMutter";
    case Desktop::Sway:
      return "Sway";
    case Desktop::XwaylandOnSway:
      return "XwaylandOnSway";
  }
  return "?";
}

PlayScreen::PlayScreen(Desktop Kind, int Width, int Height, double Scale) : Which(Kind), W(Width), H(Height) {
  try {
    Start(Scale);
  } catch (const std::invalid_argument&) {
    throw;
  } catch (const std::exception& E) {
    throw DesktopUnavailable(std::string(NameOf(Kind)) + " cannot start here: " + OneLine(E.what()));
  }
}

void PlayScreen::Start(double Scale) {
  switch (Which) {
    case Desktop::X11:
      Nested = std::make_unique<XServer>(W, H);
      if (Whole(Scale) != 1) SetResources(*Nested, "Xft.dpi:\t" + std::to_string(96 * Whole(Scale)) + "\n");
      break;
    case Desktop::Weston:
      Nested = ScreenUnderCompositor(W, H);
      NestedRig = std::make_unique<Weston>(*Nested, Whole(Scale));
      break;
    case Desktop::Kwin:
      Nested = ScreenUnderCompositor(W, H);
      NestedRig = std::make_unique<Kwin>(*Nested, Whole(Scale));
      break;
    case Desktop::Mutter:
    case Desktop::XwaylandOnMutter:
      Nested = ScreenUnderCompositor(W, H);
      NestedRig = std::make_unique<Mutter>(*Nested, Whole(Scale), Which == Desktop::XwaylandOnMutter);
      break;
    case Desktop::Sway:
    case Desktop::XwaylandOnSway:
      SwayRig = std::make_unique<Sway>(W, H, Scale, Which == Desktop::XwaylandOnSway);
      break;
  }
}

std::vector<std::string> PlayScreen::GameEnvironment() const {
  if (NestedRig) return NestedRig->ClientEnvironment();
  if (SwayRig) return SwayRig->ClientEnvironment();
  return {"DISPLAY=" + Nested->Name()};
}

Shot PlayScreen::Grab() const { return SwayRig ? SwayRig->Grab() : Nested->Grab(); }

bool PlayScreen::AnythingShown(int Left, int Top, int Width, int Height) const {
  return SwayRig ? SwayRig->AnythingShown(Left, Top, Width, Height) : Nested->AnythingShown(Left, Top, Width, Height);
}

void PlayScreen::Press(unsigned long KeySym, int Times, bool WithShift) const {
  if (!SwayRig) {
    for (int I = 0; I < Times; ++I) Nested->Press(KeySym, WithShift);
    return;
  }
  // All in one wtype, as a player's quick presses come.
  const std::string Name = XKeysymToString(KeySym);
  std::vector<std::string> Keys;
  if (WithShift) Keys.insert(Keys.end(), {"-M", "shift"});
  for (int I = 0; I < Times; ++I) Keys.insert(Keys.end(), {"-k", Name});
  if (WithShift) Keys.insert(Keys.end(), {"-m", "shift"});
  SwayRig->Type(Keys);
}

void PlayScreen::Hold(unsigned long KeySym, std::chrono::milliseconds For) const {
  if (SwayRig) {
    const std::string Name = XKeysymToString(KeySym);
    SwayRig->Type({"-P", Name, "-s", std::to_string(For.count()), "-p", Name});
    return;
  }
  Nested->Hold(KeySym);
  std::this_thread::sleep_for(For);
  Nested->Release(KeySym);
}

bool PlayScreen::KeepsItsOwnCursor() const {
  const auto* K = dynamic_cast<const Kwin*>(NestedRig.get());
  return K != nullptr && K->Major() >= 6;
}

void PlayScreen::MovePointer(int X, int Y) const {
  if (!HasPointer()) throw std::logic_error(std::string(NameOf(Which)) + " has no pointer here");
  Nested->MovePointer(X, Y);
}

void PlayScreen::TakeAway(int Signal) {
  if (NestedRig) {
    NestedRig->Kill(Signal);
  } else if (SwayRig) {
    SwayRig->Kill(Signal);
  } else {
    Nested->Kill(Signal);
  }
}

std::string PlayScreen::CompositorLog() const {
  if (NestedRig) return NestedRig->Log();
  if (SwayRig) return SwayRig->Log();
  return "";
}

}  // namespace zintel::support
