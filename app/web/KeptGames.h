#pragma once
// The games played on a page, each kept in memory as it goes, as a replay of its own: the page
// stores nothing, and offers the game just played as a file to save. A game played again at the
// ending starts a recording afresh, so what is offered is always the last game.

#include <optional>
#include <string>

#include "app/Form1.h"
#include "app/replay/Recorder.h"

namespace zintel {

class KeptGames final : public GameRecording {
 public:
  void Loaded(int SecondsSinceMidnight, int TimerInterval) override {
    if (Playing) Restart();
    Playing = true;
    Rec->Loaded(SecondsSinceMidnight, TimerInterval);
  }
  void KeyDown(int16_t KeyCode) override { Rec->KeyDown(KeyCode); }
  void Ticking(const GameState& State) override { Rec->Ticking(State); }
  void Timer(const GameState& State, bool Ending) override { Rec->Timer(State, Ending); }
  void Restart() override {
    Kept.Text.clear();
    Rec.emplace(Kept);
    Playing = false;
  }

  // The game being played closes with the state it ended in (Recorder::Close).
  void Close(const GameState& Final) { Rec->Close(Final); }
  // Whether the last game's recording has closed: at its ending, or by Close.
  bool Closed() const { return Rec->Closed(); }
  // The last game's recording as far as it has gone.
  const std::string& Text() const { return Kept.Text; }

 private:
  ReplayText Kept;
  std::optional<Recorder> Rec{std::in_place, Kept};
  bool Playing = false;  // a game has been loaded, and is recorded
};

}  // namespace zintel
