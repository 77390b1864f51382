#pragma once
// What happened, in the game's words, as the loop hears it from the window system: a key
// pressed, the window quit, shown, focused or left, sized afresh, a controller's move or a
// finger's. The window system's own events become these in its own room (SdlInput), so the loop,
// and every test of it, speaks of nothing else.

#include <cstdint>

namespace zintel {

struct LoopEvent {
  enum class Kind : uint8_t {
    Quit,         // the window manager's close, or a signal the window system turned into one
    Key,          // a key pressed, or pressed again as the keyboard repeats it
    Shown,        // the window shown
    FocusGained,  // the keyboard's focus come to the window
    FocusLost,    // and gone from it
    Minimised,
    Hidden,  // out of sight (a page's tab put behind another)
    Exposed,  // the window's pixels to be drawn again
    Resized,  // the window's new size is to be read from the platform
    PadAdded,
    PadRemoved,
    PadButton,  // a controller's button went down or up
    PadStick,   // a controller's left stick moved sideways
    FingerDown,
    FingerMove,
    FingerUp,
  };
  // What a key is to the window itself, beside the game's code for it.
  enum class WindowKey : uint8_t {
    None,
    SwitchesMode,  // F11, Alt+Enter: from covering the screen to a window and back
    PlaysAgain,    // Enter with no Alt: at the ending, a new game
  };
  // The controllers' buttons the loop tells apart; the rest are Other.
  enum class Button : uint8_t { Other, Left, Right, Start, Back, North, South };

  Kind What = Kind::Exposed;
  // Key: the game's code for it (0 for a key the game ignores), its modifier mask (1 Shift,
  // 2 Ctrl, 4 Alt), whether the keyboard repeats it, and what it is to the window.
  int16_t Code = 0;
  int16_t Shift = 0;
  bool Repeat = false;
  WindowKey Window = WindowKey::None;
  // PadAdded, PadRemoved, PadButton, PadStick: the controller, as the window system numbers it
  // while it is plugged in; which button and whether it went down; the stick's place, -32768 (left)
  // to 32767.
  int32_t Pad = 0;
  Button Which = Button::Other;
  bool Down = false;
  int Stick = 0;
  // Finger...: which finger, and where, as fractions of the window's width and height.
  int64_t Finger = 0;
  double X = 0;
  double Y = 0;

  static LoopEvent Of(Kind What) { return LoopEvent{What}; }
  static LoopEvent KeyPress(int16_t Code, int16_t Shift = 0, bool Repeat = false,
                            WindowKey Window = WindowKey::None) {
    LoopEvent E{Kind::Key};
    E.Code = Code;
    E.Shift = Shift;
    E.Repeat = Repeat;
    E.Window = Window;
    return E;
  }
  static LoopEvent PadPlugged(Kind What, int32_t Pad) {
    LoopEvent E{What};
    E.Pad = Pad;
    return E;
  }
  static LoopEvent PadPress(int32_t Pad, Button Which, bool Down) {
    LoopEvent E{Kind::PadButton};
    E.Pad = Pad;
    E.Which = Which;
    E.Down = Down;
    return E;
  }
  static LoopEvent PadMove(int32_t Pad, int Stick) {
    LoopEvent E{Kind::PadStick};
    E.Pad = Pad;
    E.Stick = Stick;
    return E;
  }
  static LoopEvent Touch(Kind What, int64_t Finger, double X, double Y) {
    LoopEvent E{What};
    E.Finger = Finger;
    E.X = X;
    E.Y = Y;
    return E;
  }
};

}  // namespace zintel
