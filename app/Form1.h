#pragma once
// The game's only window and everything it owns: the state, the canvas, the pictures, the
// labels and the timer's interval. The window system calls the handlers one at a time.

#include <array>
#include <cstdint>
#include <string>

#include "app/Platform.h"
#include "display/Canvas.h"
#include "display/Labels.h"
#include "display/PictureArray.h"
#include "game/GameState.h"
#include "game/Random.h"

namespace zintel {

inline constexpr int CanvasWidthPixels = 108;
inline constexpr int CanvasHeightPixels = 103;

// Hears what the window object is handed, as it comes: the clock it seeded its random generator
// from, every press, whatever it came from, and every call of its timer. A recording of the game
// listens here, so it keeps exactly what the game was given.
class FormListener {
 public:
  FormListener() = default;
  FormListener(const FormListener&) = delete;
  FormListener& operator=(const FormListener&) = delete;
  virtual ~FormListener() = default;

  // At the end of Form_Load.
  virtual void Loaded(int SecondsSinceMidnight, int TimerInterval) = 0;
  // Before the press is handled.
  virtual void KeyDown(int16_t KeyCode) = 0;
  // Before the tick, State as it found it: a game that must end in the middle of a tick (its
  // display lost) ends as it stood here.
  virtual void Ticking(const GameState& /*State*/) {}
  // After the tick, State as it left it; Ending when it showed the ending picture.
  virtual void Timer(const GameState& State, bool Ending) = 0;
};

class Form1 {
 public:
  Form1(Platform& Window, PictureSet Pictures);

  void Form_Load();
  void Form_Resize();
  void Form_Activate();
  void Form_KeyDown(int16_t KeyCode, int16_t Shift);
  void Timer1_Timer();

  // Everything the window owns as a window just made has it, then loaded: a new game, the same
  // as the program started again, with the clock's seed of this moment and nothing of the last.
  void NewGame();
  // Whether the last tick that ran showed the ending; a pause there keeps it.
  bool AtEnding() const { return Ended; }
  // The timer's calls in this game, paused ones too: how long it has gone on.
  int64_t Ticks() const { return Played; }
  // How long the game had gone on when its ending picture came: the timer keeps calling while
  // the picture shows, and the game's length is what came before it.
  int64_t TicksToEnding() const { return EndedAt; }

  // Everything one tick hands the next, so that a replay can go back to a moment of its game and
  // on from there exactly: the state, the canvas the balls read back, what the labels say and
  // show, whether the ending shows, and the ticks played. Not where the labels stand, which
  // follows the window.
  struct Moment {
    GameState State;
    Canvas Picture{CanvasWidthPixels, CanvasHeightPixels};
    std::array<std::string, 7> Captions;
    std::array<bool, 7> Visible{};
    bool Ended = false;
    int64_t Played = 0;
    int64_t EndedAt = 0;
  };
  Moment Now() const;
  // The game as it was at That, on the window at once: its picture and its labels.
  void GoTo(const Moment& That);

  GameState State;
  Canvas Picture1{CanvasWidthPixels, CanvasHeightPixels};
  PictureArray picBG;
  LabelSet Labels;
  static constexpr int Timer1StartInterval = 12;  // the interval the timer is created with
  int Timer1Interval = Timer1StartInterval;
  FormListener* Listener = nullptr;

 private:
  Platform& Window;
  Random Rnd;
  bool Ended = false;
  int64_t Played = 0;
  int64_t EndedAt = 0;
};

}  // namespace zintel
