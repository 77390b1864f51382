#include "app/GameLoop.h"

#include <chrono>
#include <string>
#include <thread>

#include "app/Desktop.h"
#include "app/PlayedTime.h"
#include "app/input/KeyCodes.h"
#include "app/input/KeyMap.h"
#include "app/input/WindowKeys.h"
#include "display/Presentation.h"

namespace zintel {

using std::chrono::milliseconds;

namespace {

// A focus that comes back within this was never the player's leaving: a Wayland compositor takes
// the keyboard's focus away and gives it back at once as a keyboard joins the seat.
constexpr TickPacer::Time FocusGrace = milliseconds(250);

}  // namespace

TickPacer::Time LoopNow() { return std::chrono::steady_clock::now().time_since_epoch(); }

GameLoop::GameLoop(Form1& Form, SdlPlatform& Screen, TickPacer::Time Early, PressSource* Source,
                   const Recorder* Recording)
    : Form(Form),
      Screen(Screen),
      Interval(Screen.TimerInterval()),
      Pacer(LoopNow(), milliseconds(Interval), Early),
      Pads(KeyRepeatPace(Screen.Window())),
      Source(Source),
      Recording(Recording) {
  Screen.Show();
}

std::optional<TickPacer::Time> GameLoop::Pass(const SDL_Event* First) {
  if (First != nullptr) Handle(*First);
  Pads.Update();
  // What the window system let through is pumped once, then handled: a pass takes in a bounded
  // number of events however many are queued behind them (LetInputThrough).
  SDL_PumpEvents();
  SDL_Event E;
  while (!Screen.IsUnloaded() && SDL_PeepEvents(&E, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Handle(E);
  // The presses due and the tick are all reckoned at one moment, once the events are in.
  const TickPacer::Time Now = LoopNow();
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
    Pacer.Ticked(LoopNow());
  }
  Screen.FinishPass();
  HeldBack = Screen.LetInputThrough();
  FollowInterval();
  if (!Screen.IsUnloaded()) SayBandWords();
  return Deadline();
}

void GameLoop::PlayAgain() {
  Touch.Stop();
  Pads.LetGo(LoopNow());
  // The new game is the player's own: a replay shown before it has nothing more to hand it.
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
    Say("Best " + std::to_string(Form.State.BestScore) + " in " + PlayedTime(Form.Ticks(), Interval));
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
  Pads.LetGo(LoopNow());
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
  for (int Count = 0; !Screen.IsUnloaded() && Source->BeforeTick(Form, Count) && !Screen.IsUnloaded(); ++Count) {
    Form.Timer1_Timer();
  }
}

void GameLoop::FollowInterval() {
  if (Screen.TimerInterval() != Interval) StartTicks();
}

void GameLoop::StartTicks() {
  Interval = Screen.TimerInterval();
  Pacer = TickPacer(LoopNow(), milliseconds(Interval), Pacer.EarlyBy());
}

// A press can only show at a tick, and the loop passes before every tick: handed over here, each
// press changes the same tick it would have changed at its own moment.
void GameLoop::PressPads(TickPacer::Time Now) {
  for (const int16_t Key : Pads.TakeDue(Now)) {
    if (Screen.IsUnloaded()) break;
    Press(Key);
  }
}

void GameLoop::Handle(const SDL_Event& E) {
  switch (E.type) {
    case SDL_QUIT:
      Screen.Unload();
      break;
    case SDL_KEYDOWN:
      // The window's own keys act once a press: held, they would switch back and forth.
      if (SwitchesWindowMode(E.key.keysym)) {
        if (E.key.repeat == 0) Screen.SwitchMode();
        break;
      }
      if (Form.AtEnding() && PlaysAgain(E.key.keysym)) {
        if (E.key.repeat == 0) PlayAgain();
        break;
      }
      // Held keys come again and again, as the keyboard repeats them.
      if (const int16_t Code = VirtualKeyOf(E.key.keysym); Code != 0) {
        Press(Code, ShiftMaskOf(E.key.keysym.mod));
      }
      break;
    case SDL_WINDOWEVENT:
      HandleWindow(E.window.event);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (Form.AtEnding() && E.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
        PlayAgain();
        break;
      }
      Pads.Handle(E, LoopNow());
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      Pads.Handle(E, LoopNow());
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      Touched = true;
      if (E.type == SDL_FINGERDOWN && Form.AtEnding()) {
        PlayAgain();
        break;
      }
      HandleFinger(E.tfinger);
      break;
    default:
      break;
  }
}

void GameLoop::HandleWindow(Uint8 Event) {
  switch (Event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (Event == SDL_WINDOWEVENT_FOCUS_GAINED) {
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
    case SDL_WINDOWEVENT_FOCUS_LOST:
      Active = false;
      Leave(false);
      if (Focused) FocusLostAt = LoopNow();
      Focused = false;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      Leave(true);
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      // Paused as P pauses, and left paused when shown again.
      Leave(PausesWhenHidden());
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      Screen.Repaint(Form.Labels);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // A finger's place means another column now: the paddle stops, and only a finger that comes
      // down afresh steers it again.
      Touch.Stop();
      Form.Form_Resize();
      // The picture follows the new size at once, as the labels do: paused, no tick would
      // present it again.
      Screen.Refit(FieldOnWindow(Screen.WindowWidth(), Screen.WindowHeight()), Form.Labels);
      break;
    default:
      break;
  }
}

void GameLoop::HandleFinger(const SDL_TouchFingerEvent& Finger) {
  const TouchField Field = FieldForFingers();
  // SDL gives the finger's place as a fraction of the window.
  const double X = static_cast<double>(Finger.x) * Field.Width;
  const double Y = static_cast<double>(Finger.y) * Field.Height;
  const auto Id = static_cast<int64_t>(Finger.fingerId);
  if (Finger.type == SDL_FINGERDOWN) {
    if (const int16_t Code = Touch.Down(Id, X, Y, Field, LoopNow()); Code != 0) Press(Code);
  } else if (Finger.type == SDL_FINGERMOTION) {
    Touch.Move(Id, X, Y, Field);
  } else {
    Touch.Up(Id);
  }
}

TouchField GameLoop::FieldForFingers() const {
  // The paddle lives on the canvas, so its columns are the ones the fingers point at, ending or not.
  const Presentation Where = PresentationOf(Form.Picture1, Screen.WindowWidth(), Screen.WindowHeight());
  TouchField Field;
  SDL_GetWindowSizeInPixels(Screen.Window(), &Field.Width, &Field.Height);
  Field.Block = Screen.Scale();
  Field.FieldWidth = Where.To.Width * Field.Block;
  Field.Columns = Where.From.Width;
  return Field;
}

void RunGame(Form1& Form, SdlPlatform& Screen, PressSource* Source, const Recorder* Recording) {
  Form.Form_Load();
  RunLoadedGame(Form, Screen, Source, Recording);
}

void RunLoadedGame(Form1& Form, SdlPlatform& Screen, PressSource* Source, const Recorder* Recording) {
  GameLoop Loop(Form, Screen, TickPacer::Time::zero(), Source, Recording);
  std::optional<TickPacer::Time> Next = Loop.Deadline();
  SDL_Event E;
  while (!Loop.Ended()) {
    // A signal the loop answers itself ends the game as the window's close does.
    if (EndingSignal() != 0) {
      Screen.Unload();
      break;
    }
    // Sleep until the tick is due or an event comes. Some systems wait only in whole
    // milliseconds, so the last fraction of a millisecond is slept without them. With the timer
    // stopped the wait is only an event's.
    bool Got = false;
    if (Loop.InputHeldBack()) {
      // More is waiting already: the next pass comes at once.
      Got = SDL_PollEvent(&E) != 0;
    } else if (!Next) {
      Got = WaitForEvent(&E, milliseconds(100)) != 0;
    } else if (const TickPacer::Time Left = *Next - LoopNow(); Left >= milliseconds(1)) {
      Got = WaitForEvent(&E, Left) != 0;
    } else {
      Got = SDL_PollEvent(&E) != 0;
      if (!Got && Left.count() > 0) std::this_thread::sleep_for(Left);
    }
    Next = Loop.Pass(Got ? &E : nullptr);
  }
}

}  // namespace zintel
