#include "app/Form1.h"

#include <utility>

#include "app/input/KeyCodes.h"
#include "game/Checked.h"
#include "game/Tick.h"

namespace zintel {

Form1::Form1(Platform& Window, PictureSet Pictures) : picBG(std::move(Pictures)), Window(Window) {}

void Form1::Form_Load() {
  const int Clock = Window.SecondsSinceMidnight();
  Rnd = Random(-Clock);
  State.BlipCount = 1;
  Window.SetWindowBounds(0, 0, Window.ScreenWidth(), Window.ScreenHeight());
  Form_Resize();
  GiveBallsTheirStart(State, Rnd);
  State.PlayerX = static_cast<int16_t>(RoundHalfEven((State.MinX + State.MaxX) / 2.0));
  State.ComputerX = State.PlayerX;

  // The pace follows the screen: the three tests one after another, any other width keeps 12 ms.
  const int ScreenWidth = Window.ScreenWidth();
  if (ScreenWidth == 9600) Timer1Interval = 10;
  if (ScreenWidth == 12000) Timer1Interval = 12;
  if (ScreenWidth >= 15360) Timer1Interval = 16;
  Window.SetTimerInterval(Timer1Interval);

  State.Running = True;
  // What the timer really runs at: a replay's game keeps the recorded interval, whatever the
  // screen, and so does a game that takes it over.
  if (Listener != nullptr) Listener->Loaded(Clock, Window.TimerInterval());
}

void Form1::Form_Resize() {
  // The bounds follow the canvas, which never changes size: only the labels follow the window.
  const int V = 9;
  State.MinX = static_cast<int16_t>(V * 15 - 60);
  State.MinY = static_cast<int16_t>(V * 15 - 60);
  State.MaxY = static_cast<int16_t>(Picture1.Height() - V * 15 - 15);
  State.MaxX = static_cast<int16_t>(Picture1.Width() - V * 15 - 15);
  LayOut(Labels, Window.WindowWidth(), Window.WindowHeight());
}

void Form1::Form_Activate() {
  // Hide the pointer whatever its count was before.
  while (Window.ShowCursor(false) >= -5) {
  }
}

void Form1::Form_KeyDown(int16_t KeyCode, int16_t /*Shift*/) {
  if (Listener != nullptr) Listener->KeyDown(KeyCode);
  // The paddle is not bounded here: the next tick clamps it. Moving it never overflows either.
  if (KeyCode == KeyLeft && State.Running != False) Let(State.PlayerX, Int16(State.PlayerX) - 15);
  if (KeyCode == KeyRight && State.Running != False) Let(State.PlayerX, Int16(State.PlayerX) + 15);
  if (KeyCode == KeyEscape) {
    while (Window.ShowCursor(true) <= 5) {
    }
    Window.Unload();
  }
  if (KeyCode == KeyP) {
    State.Running = Not(State.Running);
    TogglePauseNotice(Labels);
    Window.Repaint(Labels);
  }
  if (KeyCode == KeyS) State.Gravity = Not(State.Gravity);
}

void Form1::Timer1_Timer() {
  if (Listener != nullptr) Listener->Ticking(State);
  const bool Moves = State.Running != False;
  const bool Ending = Tick(State, Picture1, picBG, Labels, Window);
  const bool WasEnded = Ended;
  if (Moves) Ended = Ending;
  ++Played;
  if (Ended && !WasEnded) EndedAt = Played;
  if (Listener != nullptr) Listener->Timer(State, Ending);
}

Form1::Moment Form1::Now() const {
  Moment That{State, Picture1, {}, {}, Ended, Played, EndedAt};
  const auto Seven = Labels.All();
  for (size_t I = 0; I < Seven.size(); ++I) {
    That.Captions[I] = Seven[I]->Caption;
    That.Visible[I] = Seven[I]->Visible;
  }
  return That;
}

void Form1::GoTo(const Moment& That) {
  State = That.State;
  Picture1 = That.Picture;
  Ended = That.Ended;
  Played = That.Played;
  EndedAt = That.EndedAt;
  const auto Seven = Labels.All();
  for (size_t I = 0; I < Seven.size(); ++I) {
    Seven[I]->Caption = That.Captions[I];
    Seven[I]->Visible = That.Visible[I];
  }
  PresentPicture(Picture1, picBG, Ended, Labels, Window);
}

void Form1::NewGame() {
  // The pictures stay: they are the program's own, the same at every start.
  State = GameState{};
  Picture1 = Canvas{CanvasWidthPixels, CanvasHeightPixels};
  Labels = LabelSet{};
  Timer1Interval = Timer1StartInterval;
  Ended = false;
  Played = 0;
  EndedAt = 0;
  Form_Load();
}

}  // namespace zintel
