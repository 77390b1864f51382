#pragma once
// What must hold of the game after every tick, however it was played: the paddles inside the
// field, the blip count following the best score, the best score never falling, the balls kept
// to their tables and, while paused, nothing moving at all. The fuzzer and the soak both watch a
// game through this, so a broken rule stops either of them with the same words.

#include <cstdint>
#include <string>

#include "app/Form1.h"
#include "app/NullPlatform.h"
#include "game/GameState.h"

namespace zintel::watch {

inline bool SameBalls(const BallTable& A, const BallTable& B) { return A.Entry == B.Entry; }

inline bool SameState(const GameState& A, const GameState& B) {
  return A.PlayerX == B.PlayerX && A.ComputerX == B.ComputerX && A.Running == B.Running && A.Gravity == B.Gravity &&
         SameBalls(A.BallX, B.BallX) && SameBalls(A.BallY, B.BallY) && SameBalls(A.BallDX, B.BallDX) &&
         SameBalls(A.BallDY, B.BallDY) && A.BlipCount == B.BlipCount && A.MinY == B.MinY && A.MaxY == B.MaxY &&
         A.MaxX == B.MaxX && A.MinX == B.MinX && A.Score == B.Score && A.BestScore == B.BestScore;
}

// The blip count the best score calls for, or -1 once it no longer fits the byte that holds it.
inline int BlipsFor(int32_t BestScore) {
  const int64_t Blips = BestScore < 2 ? 1 : int64_t{BestScore} / 2 + 1;
  return Blips <= 255 ? static_cast<int>(Blips) : -1;
}

class GameWatch {
 public:
  // Call just before a tick; AfterTick then compares against what it kept.
  void BeforeTick(const Form1& Form, const NullPlatform& Window) {
    WasRunning = Form.State.Running != False;
    BlipsBefore = Form.State.BlipCount;
    PresentsBefore = Window.Presents;
    if (!WasRunning) Before = Form.State;  // only a paused tick is compared whole
  }

  // An empty answer when every rule holds, otherwise what broke.
  std::string AfterTick(const Form1& Form, const NullPlatform& Window) {
    const GameState& S = Form.State;
    if (!WasRunning) {
      // A paused tick returns at once: the state and the screen stay exactly as they were.
      if (!SameState(S, Before)) return "a paused tick changed the game";
      if (Window.Presents != PresentsBefore) return "a paused tick put a picture on the screen";
      return {};
    }
    if (Window.Presents != PresentsBefore + 1) return "a tick did not put exactly one picture on the screen";

    if (S.MinX != 75 || S.MinY != 75 || S.MaxX != 1470 || S.MaxY != 1395) {
      return "the play area moved: " + std::to_string(S.MinX) + "," + std::to_string(S.MinY) + " to " +
             std::to_string(S.MaxX) + "," + std::to_string(S.MaxY);
    }
    const int Lowest = S.MinX + 60;
    const int Highest = S.MaxX - 45;
    if (S.PlayerX < Lowest || S.PlayerX > Highest)
      return "the player's paddle left the field at " + std::to_string(S.PlayerX);
    if (S.ComputerX < Lowest || S.ComputerX > Highest) {
      return "the computer's paddle left the field at " + std::to_string(S.ComputerX);
    }

    if (S.BestScore < LastBestScore) {
      return "the best score fell from " + std::to_string(LastBestScore) + " to " + std::to_string(S.BestScore);
    }
    LastBestScore = S.BestScore;
    if (S.BestScore < S.Score) return "the best score is below the score";
    const int Blips = BlipsFor(S.BestScore);
    if (Blips >= 0 && S.BlipCount != Blips) {
      return "best score " + std::to_string(S.BestScore) + " with " + std::to_string(S.BlipCount) + " blips";
    }
    if (Blips >= 0 && S.BlipCount > BallTable::Size) return "more blips than the tables hold";
    // The blip count grows at the end of a tick; the next tick forces the collapse.
    if (BlipsBefore > 19 && S.Gravity == False) return "twenty blips and no collapse";

    // Balls that never took part keep the zeros they were created with.
    const int Untouched = S.BlipCount > 50 ? S.BlipCount : 50;
    for (int I = Untouched; I < BallTable::Size; ++I) {
      if (S.BallX.Entry[I] != 0 || S.BallY.Entry[I] != 0 || S.BallDX.Entry[I] != 0 || S.BallDY.Entry[I] != 0) {
        return "ball " + std::to_string(I) + " moved without ever being in play";
      }
    }

    if (S.Gravity != False) GravityHasActed = true;
    const int InPlay = S.BlipCount < BallTable::Size ? S.BlipCount : BallTable::Size;
    for (int I = 0; I < InPlay; ++I) {
      const int Dx = S.BallDX.Entry[I];
      const int Dy = S.BallDY.Entry[I];
      if (I < 50 && Dx != 15 && Dx != -15) return "ball " + std::to_string(I) + " has x speed " + std::to_string(Dx);
      if (I < 50 && (Dy < -15 || Dy > 15)) return "ball " + std::to_string(I) + " has y speed " + std::to_string(Dy);
      // Until gravity has pulled at them, balls keep to whole pixels and diagonal speeds.
      if (!GravityHasActed && (Dy != 15 && Dy != -15)) {
        return "ball " + std::to_string(I) + " changed y speed to " + std::to_string(Dy) + " without gravity";
      }
      if (!GravityHasActed && (S.BallX.Entry[I] % 15 != 0 || S.BallY.Entry[I] % 15 != 0)) {
        return "ball " + std::to_string(I) + " left the pixel grid without gravity";
      }
    }
    return {};
  }

  bool GravityHasActed = false;

 private:
  bool WasRunning = true;
  int BlipsBefore = 0;
  GameState Before;
  long PresentsBefore = 0;
  int32_t LastBestScore = 0;
};

// Esc: the pointer comes back (its count above 5) and the window is gone.
inline std::string AfterEscape(const NullPlatform& Window) {
  if (!Window.Unloaded) return "Esc did not close the window";
  if (Window.CursorCount <= 5) return "Esc left the pointer hidden (count " + std::to_string(Window.CursorCount) + ")";
  return {};
}

}  // namespace zintel::watch
