#include "app/GameLoop.h"

#include <chrono>
#include <string>

#include "app/PlayedTime.h"
#include "app/input/KeyCodes.h"
#include "app/input/WindowKeys.h"
#include "display/Presentation.h"

namespace zintel {

using std::chrono::milliseconds;

namespace {

// A focus that comes back within this was never the player's leaving: a Wayland compositor takes
// the keyboard's focus away and gives it back at once as a keyboard joins the seat.
constexpr TickPacer::Time FocusGrace = milliseconds(250);

}  // namespace

GameLoop::GameLoop(Form1& Form, LoopPlatform& Screen, TickPacer::Time Early, PressSource* Source,
                   const Recorder* Recording, const LoopClock& Clock)
    : Form(Form),
      Screen(Screen),
      Clock(Clock),
      Interval(Screen.TimerInterval()),
      Pacer(Clock.Now(), milliseconds(Interval), Early),
      Pads(Screen.KeyPace()),
      Source(Source),
      Recording(Recording) {
  Screen.StartLoop();
}

std::optional<TickPacer::Time> GameLoop::Pass() {
  // What the window system let through is taken in once, then handled: a pass takes in a
  // bounded number of events however many are queued behind them (LetInputThrough).
  Screen.BeginPass();
  while (!Screen.IsUnloaded()) {
    const std::optional<LoopEvent> E = Screen.NextEvent();
    if (!E) break;
    Handle(*E);
  }
  // The presses due and the tick are all reckoned at one moment, once the events are in.
  const TickPacer::Time Now = Clock.Now();
  if (FocusLostAt && Now - *FocusLostAt >= FocusGrace) {
    FocusLostAt.reset();
    Pause();
  }
  PressPads(Now);
  // A steering finger's press takes effect at the next tick, as a key's would: a pass comes at
  // least once a tick, so it is pressed in time.
  if (!Screen.IsUnloaded()) {
    if (const int16_t Code = Touch.Due(Now, Form.State); Code != 0) Press(Code);
  }

  if (Interval > 0 && !Screen.IsUnloaded() && Pacer.Due(Now)) {
    Tick();
    Pacer.Ticked(Clock.Now());
  }
  Screen.FinishPass();
  HeldBack = Screen.LetInputThrough();
  FollowInterval();
  if (!Screen.IsUnloaded()) SayBandWords();
  return Deadline();
}

void GameLoop::PlayAgain() {
  Touch.Stop();
  Pads.LetGo(Clock.Now());
  // The new game is the player's own: a replay shown before it has nothing more to hand it.
  if (Source != nullptr) Source->LetGo(Form);
  Source = nullptr;
  Form.NewGame();
  // The new game's first tick comes an interval from now, as the program's first does.
  StartTicks();
  SayBandWords();
}

void GameLoop::SayBandWords() {
  std::string Words;
  const auto Say = [&Words](const std::string& More) {
    if (!More.empty()) Words += (Words.empty() ? "" : "\n") + More;
  };
  if (Form.AtEnding()) {
    if (Source != nullptr) Say(Source->EndingWords());
    Say("Best " + std::to_string(Form.State.BestScore) + " in " + PlayedTime(Form.TicksToEnding(), Interval));
    Say(PlayAgainWords(Touched, Pads.Any()));
  } else {
    // Every line fits the smallest window's band: the source has what the recording leaves.
    const bool Recorded = Recording != nullptr && Recording->Keeps();
    if (Recorded) Say("Recording");
    if (Source != nullptr) Say(Source->BandWords(BandRoomLines - (Recorded ? 1 : 0)));
  }
  if (Words == Form.Labels.Band.Caption) return;
  Form.Labels.Band.Caption = Words;
  Screen.Repaint(Form.Labels);
}

void GameLoop::Leave(bool Pauses) {
  Touch.Stop();
  Pads.LetGo(Clock.Now());
  if (Pauses) Pause();
}

void GameLoop::Pause() {
  if (Screen.IsUnloaded() || Form.AtEnding()) return;
  // What the player watches pauses, and nothing paused already is resumed: a replay holds its
  // own pause, and the game it plays hears no P of the player's.
  if (Source != nullptr && Source->Hold()) return;
  if (Form.State.Running != False) Press(KeyP);
}

std::optional<TickPacer::Time> GameLoop::Deadline() const {
  if (Interval <= 0 || Screen.IsUnloaded()) return std::nullopt;
  return Pacer.Deadline();
}

void GameLoop::Press(int16_t KeyCode, int16_t Shift) {
  if (Source != nullptr && Source->Takes(KeyCode, Form)) return;
  Form.Form_KeyDown(KeyCode, Shift);
}

void GameLoop::Tick() {
  if (Source == nullptr) {
    Form.Timer1_Timer();
    return;
  }
  for (int Count = 0; !Screen.IsUnloaded() && Source->BeforeTick(Form, Count, Clock) && !Screen.IsUnloaded(); ++Count) {
    Form.Timer1_Timer();
  }
}

void GameLoop::FollowInterval() {
  if (Screen.TimerInterval() != Interval) StartTicks();
}

void GameLoop::StartTicks() {
  Interval = Screen.TimerInterval();
  Pacer = TickPacer(Clock.Now(), milliseconds(Interval), Pacer.EarlyBy());
}

// A press can only show at a tick, and the loop passes before every tick: handed over here, each
// press changes the same tick it would have changed at its own moment.
void GameLoop::PressPads(TickPacer::Time Now) {
  for (const int16_t Key : Pads.TakeDue(Now)) {
    if (Screen.IsUnloaded()) break;
    Press(Key);
  }
}

void GameLoop::Handle(const LoopEvent& E) {
  using Kind = LoopEvent::Kind;
  switch (E.What) {
    case Kind::Quit:
      Screen.Unload();
      break;
    case Kind::Key:
      HandleKey(E);
      break;
    case Kind::Shown:
    case Kind::FocusGained:
      if (E.What == Kind::FocusGained) {
        Focused = true;
        FocusLostAt.reset();
      }
      // Without a window manager a shown window gets no focus event, yet it is the active one.
      if (!Active) {
        Active = true;
        Form.Form_Activate();
      }
      Screen.Repaint(Form.Labels);
      break;
    case Kind::FocusLost:
      Active = false;
      Leave(false);
      if (Focused) FocusLostAt = Clock.Now();
      Focused = false;
      break;
    case Kind::Minimised:
      Leave(true);
      break;
    case Kind::Hidden:
      // Paused as P pauses, and left paused when shown again.
      Leave(Screen.PausesWhenHidden());
      break;
    case Kind::Exposed:
      Screen.Repaint(Form.Labels);
      break;
    case Kind::Resized:
      // A finger's place means another column now: the paddle stops, and only a finger that comes
      // down afresh steers it again.
      Touch.Stop();
      Form.Form_Resize();
      // The picture follows the new size at once, as the labels do: paused, no tick would
      // present it again.
      Screen.Refit(FieldOnWindow(Screen.WindowWidth(), Screen.WindowHeight()), Form.Labels);
      break;
    case Kind::PadButton:
      if (Form.AtEnding() && E.Down && E.Which == LoopEvent::Button::South) {
        PlayAgain();
        break;
      }
      Pads.Handle(E, Clock.Now());
      break;
    case Kind::PadAdded:
    case Kind::PadRemoved:
    case Kind::PadStick:
      Pads.Handle(E, Clock.Now());
      break;
    case Kind::FingerDown:
    case Kind::FingerMove:
    case Kind::FingerUp:
      Touched = true;
      if (E.What == Kind::FingerDown && Form.AtEnding()) {
        PlayAgain();
        break;
      }
      HandleFinger(E);
      break;
  }
}

void GameLoop::HandleKey(const LoopEvent& E) {
  // The window's own keys act once a press: held, they would switch back and forth.
  if (E.Window == LoopEvent::WindowKey::SwitchesMode) {
    if (!E.Repeat) Screen.SwitchMode();
    return;
  }
  if (Form.AtEnding() && E.Window == LoopEvent::WindowKey::PlaysAgain) {
    if (!E.Repeat) PlayAgain();
    return;
  }
  // Held keys come again and again, as the keyboard repeats them.
  if (E.Code != 0) Press(E.Code, E.Shift);
}

void GameLoop::HandleFinger(const LoopEvent& Finger) {
  const TouchField Field = FieldForFingers();
  const double X = Finger.X * Field.Width;
  const double Y = Finger.Y * Field.Height;
  if (Finger.What == LoopEvent::Kind::FingerDown) {
    if (const int16_t Code = Touch.Down(Finger.Finger, X, Y, Field, Clock.Now()); Code != 0) Press(Code);
  } else if (Finger.What == LoopEvent::Kind::FingerMove) {
    Touch.Move(Finger.Finger, X, Y, Field);
  } else {
    Touch.Up(Finger.Finger);
  }
}

TouchField GameLoop::FieldForFingers() const {
  // The paddle lives on the canvas, so its columns are the ones the fingers point at, ending or not.
  const Presentation Where = PresentationOf(Form.Picture1, Screen.WindowWidth(), Screen.WindowHeight());
  TouchField Field;
  const PixelSize Pixels = Screen.WindowPixels();
  Field.Width = Pixels.Width;
  Field.Height = Pixels.Height;
  Field.Block = Screen.Scale();
  Field.FieldWidth = Where.To.Width * Field.Block;
  Field.Columns = Where.From.Width;
  return Field;
}

void RunGame(Form1& Form, LoopPlatform& Screen, PressSource* Source, const Recorder* Recording,
             const LoopClock& Clock) {
  Form.Form_Load();
  RunLoadedGame(Form, Screen, Source, Recording, Clock);
}

void RunLoadedGame(Form1& Form, LoopPlatform& Screen, PressSource* Source, const Recorder* Recording,
                   const LoopClock& Clock) {
  GameLoop Loop(Form, Screen, TickPacer::Time::zero(), Source, Recording, Clock);
  std::optional<TickPacer::Time> Next = Loop.Deadline();
  while (!Loop.Ended()) {
    // A signal the loop answers itself ends the game as the window's close does.
    if (Screen.EndingAsked()) {
      Screen.Unload();
      break;
    }
    // Sleep until the tick is due or an event comes; with the timer stopped the wait is only an
    // event's. More waiting already, held back by the window system: the next pass comes at once.
    Screen.WaitForInput(Loop.InputHeldBack() ? std::optional(Clock.Now()) : Next, Clock);
    Next = Loop.Pass();
  }
}

}  // namespace zintel
