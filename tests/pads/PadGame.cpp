// The real game, as the zintel executable plays it (the same window, loop and window object),
// played with SDL's virtual controllers, which SDL's controller layer takes for real ones. The
// controllers are plugged in once the game is under way, and a script worked by the loop itself,
// on its own thread, plays them and checks what the game does: the D-pad and the stick move the
// paddle one step a press and repeat while held, at the pace the system repeats a held key; a
// stick inside its dead zone does nothing, one chattering across it presses no faster than a held
// key repeats; two controllers both steer, and holding the same direction they repeat once; a
// controller pulled out mid-hold stops the paddle; Start pauses and resumes, the north button
// switches gravity, and Back ends the game.
//
// It says each check on standard error as it passes ("ok: ..."), the first that fails
// ("failed: ...") and, once Back has ended the game, "every check passed"; the status is 0 only
// then. The same program is built for Windows and run under Wine (tests/pads).

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/Desktop.h"
#include "app/Form1.h"
#include "app/ForwardingPlatform.h"
#include "app/GameLoop.h"
#include "app/SdlPlatform.h"
#include "assets/Pictures.h"

namespace {

using namespace zintel;
using namespace std::chrono_literals;
using Time = TickPacer::Time;

// Generous: the machine may be slow and busy, Wine slower still.
constexpr Time StepTimeout = 60s;
constexpr int Step = 15;  // twips the paddle moves a press

// One of SDL's virtual controllers, with every button and axis a controller has; Pass is called
// each time the game reads it, on the loop's thread.
class VirtualPad {
 public:
  VirtualPad(const char* Name, std::function<void()> Pass) : OnPass(std::move(Pass)) {
    SDL_VirtualJoystickDesc D{};
    D.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    D.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    D.naxes = SDL_CONTROLLER_AXIS_MAX;
    D.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    D.name = Name;
    D.userdata = this;
    D.Update = [](void* Self) {
      auto* Pad = static_cast<VirtualPad*>(Self);
      if (Pad->Stick != nullptr) Pad->OnPass();
    };
    const int Index = SDL_JoystickAttachVirtualEx(&D);
    if (Index < 0) throw std::runtime_error(std::string("cannot attach a virtual controller: ") + SDL_GetError());
    Id = SDL_JoystickGetDeviceInstanceID(Index);
    Stick = SDL_JoystickOpen(Index);
    if (Stick == nullptr)
      throw std::runtime_error(std::string("cannot open the virtual controller: ") + SDL_GetError());
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;
  ~VirtualPad() { Detach(); }

  void Button(SDL_GameControllerButton Which, bool Down) const {
    SDL_JoystickSetVirtualButton(Stick, Which, Down ? SDL_PRESSED : SDL_RELEASED);
  }
  void LeftStick(Sint16 Value) const { SDL_JoystickSetVirtualAxis(Stick, SDL_CONTROLLER_AXIS_LEFTX, Value); }

  // Pulled out: SDL tells whoever has it open that it is gone.
  void Detach() {
    if (Stick == nullptr) return;
    SDL_JoystickClose(Stick);
    Stick = nullptr;
    for (int I = 0; I < SDL_NumJoysticks(); ++I) {
      if (SDL_JoystickGetDeviceInstanceID(I) == Id) SDL_JoystickDetachVirtual(I);
    }
  }

 private:
  std::function<void()> OnPass;
  SDL_JoystickID Id = -1;
  SDL_Joystick* Stick = nullptr;
};

// The checks, one after another. Each step is asked again every time the loop comes by (at each
// tick, and each time the game reads a controller) until it says it is done.
class Script {
 public:
  Script(Form1& Form, SdlPlatform& Screen) : Form(Form), Screen(Screen) {
    // The script's own hold on SDL's controllers, so that its pads outlive the game's loop.
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    Build();
  }
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;
  ~Script() {
    A.reset();
    B.reset();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }

  // At each tick, after its picture: where controllers may be plugged in and pulled out.
  void Ticked() {
    ++Ticks;
    Advance(true);
  }
  // Every check passed, the last being that Back ended the game.
  bool Passed() const { return Failure.empty() && Next + 1 == Steps.size() && Screen.IsUnloaded(); }
  const std::string& Failed() const { return Failure; }

 private:
  struct Check {
    std::string Name;
    // Done at Now; InTick says the loop is at a tick, not reading a controller.
    std::function<bool(Time Now, bool InTick)> Done;
  };

  int16_t X() const { return Form.State.PlayerX; }

  void Advance(bool InTick) {
    // Plugging a controller in reads it at once, from inside the step that plugs it in.
    if (Advancing) return;
    Advancing = true;
    while (Failure.empty() && Next < Steps.size()) {
      const Time Now = LoopNow();
      if (!Since) Since = Now;
      if (!Steps[Next].Done(Now, InTick)) {
        if (Failure.empty() && Now - *Since > StepTimeout) Fail("timed out; the paddle at " + std::to_string(X()));
        break;
      }
      std::fprintf(stderr, "ok: %s\n", Steps[Next].Name.c_str());
      ++Next;
      Since.reset();
      // A controller reads as it stands at the end of a pass: what one step let go of must not
      // be pressed again by the next in the same pass, unseen.
      if (!InTick) break;
    }
    Advancing = false;
  }

  void Fail(const std::string& What) {
    Failure = Steps[Next].Name + ": " + What;
    std::fprintf(stderr, "failed: %s\n", Failure.c_str());
    Screen.Unload();
  }

  void Then(std::string Name, std::function<bool(Time, bool)> Done) {
    Steps.push_back({std::move(Name), std::move(Done)});
  }

  // Plugs a pad in at a tick; done once SDL first reads it, a pass after which the game has taken
  // it up (the next step's press must move the paddle). The first controller's readings work the
  // script, once a pass.
  void PlugIn(std::optional<VirtualPad>& Pad, const char* Name, bool Drives) {
    auto Read = std::make_shared<bool>(false);
    Then(std::string("plug in the ") + Name + " controller", [this, &Pad, Name, Read, Drives](Time, bool InTick) {
      if (!Pad && InTick) {
        Pad.emplace(Name, [this, Read, Drives] {
          *Read = true;
          if (Drives) Advance(false);
        });
      }
      return *Read;
    });
  }

  // The paddle reaches Where and stays there while a held key would repeat a few times.
  void Settles(const std::string& Name, const std::function<int()>& Where) {
    auto Reached = std::make_shared<std::optional<Time>>();
    Then(Name, [this, Where, Reached](Time Now, bool) {
      if (X() != Where()) {
        if (*Reached) {
          Fail("the paddle moved on to " + std::to_string(X()) + " from " + std::to_string(Where()));
        }
        return false;
      }
      if (!*Reached) *Reached = Now;
      return Now - **Reached > Pace.Delay + 3 * Pace.Interval;
    });
  }

  // How many presses a hold from Start to End gives at the pace.
  int PressesFor(Time Held) const {
    if (Held < Pace.Delay) return 1;
    return 2 + static_cast<int>((Held - Pace.Delay) / Pace.Interval);
  }

  // Holds with Press for at least For, then lets go with Release; then checks the paddle moved
  // as many steps (Sign left or right) as a key held as long would have, give or take one.
  // The second controller, plugged in later, is read before the first in every pass, so what the
  // script sets on it while the first is read shows a pass late; LateToo says it let go of one.
  void Holds(const std::string& Name, Time For, int Sign, const std::function<void()>& Press,
             const std::function<void()>& Release, bool LateToo = false) {
    struct Hold {
      int From = 0;
      std::optional<Time> Start;
      std::optional<Time> End;
      bool Released = false;
    };
    auto H = std::make_shared<Hold>();
    Then(Name, [this, H, For, Sign, Press, Release, LateToo](Time Now, bool InTick) {
      if (!H->Start) {
        if (InTick) return false;  // pressed while the controller is read
        H->From = X();
        H->Start = Now;
        Press();
        return false;
      }
      if (!H->Released) {
        if (InTick || Now - *H->Start < For) return false;
        H->Released = true;
        Release();
        if (!LateToo) H->End = Now;
        return false;
      }
      if (!H->End) {
        // The controller read before the first has just read as let go.
        if (!InTick) H->End = Now;
        return false;
      }
      // Settled: nothing more for longer than a repeat.
      if (Now - *H->End < Pace.Delay + 2 * Pace.Interval) return false;
      const int Moved = (X() - H->From) * Sign / Step;
      const int Expected = PressesFor(*H->End - *H->Start);
      if (Moved < 2 || Moved < Expected - 1 || Moved > Expected + 1) {
        Fail("held " + std::to_string((*H->End - *H->Start) / 1ms) + " ms, the paddle moved " + std::to_string(Moved) +
             " steps; a held key would have pressed " + std::to_string(Expected) + " times");
      }
      return true;
    });
  }

  // Presses and lets go at the next reading of the controller.
  void Taps(const std::string& Name, const std::function<void(bool)>& Set) {
    auto Pressed = std::make_shared<bool>(false);
    Then(Name, [Set, Pressed](Time, bool InTick) {
      if (InTick) return false;
      if (!*Pressed) {
        *Pressed = true;
        Set(true);
        return false;
      }
      Set(false);
      return true;
    });
  }

  void Build() {
    Pace = KeyRepeatPace(Screen.Window());
    std::fprintf(stderr, "the system repeats a held key after %lld ms every %lld us\n",
                 static_cast<long long>(Pace.Delay / 1ms), static_cast<long long>(Pace.Interval / 1us));
    Then("the game is under way", [this](Time, bool) {
      Base = X();
      return Ticks >= 20;
    });
    PlugIn(A, "first", true);

    Taps("a tap of the D-pad's left", [this](bool Down) { A->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, Down); });
    Settles("moves the paddle one step left", [this] { return Base - Step; });
    Taps("a push of the stick past a quarter right", [this](bool Down) { A->LeftStick(Down ? 20000 : 0); });
    Settles("moves it one step right", [this] { return Base; });
    Then("the stick pushed inside its dead zone", [this](Time, bool InTick) {
      if (InTick) return false;
      A->LeftStick(-7000);
      return true;
    });
    Settles("leaves it where it is", [this] { return Base; });
    Then("the stick let go", [this](Time, bool InTick) {
      if (!InTick) A->LeftStick(0);
      return !InTick;
    });

    const Time Long = Pace.Delay + 9 * Pace.Interval / 2;
    Holds(
        "the D-pad's left held", Long, -1, [this] { A->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true); },
        [this] { A->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false); });
    Holds(
        "the stick held right at full travel", Long, 1, [this] { A->LeftStick(32767); }, [this] { A->LeftStick(0); });

    // Across the dead zone and back at every reading, for a while: never more presses than one
    // every repeat interval, however many the chatter would make.
    struct Chattering {
      int From = 0;
      std::optional<Time> Start;
      bool Out = false;
    };
    auto Chatter = std::make_shared<Chattering>();
    Then("the stick chattering across its dead zone", [this, Chatter](Time Now, bool InTick) {
      if (InTick) return false;
      if (!Chatter->Start) {
        Chatter->From = X();
        Chatter->Start = Now;
      }
      const bool Over = Now - *Chatter->Start > 20 * Pace.Interval;
      Chatter->Out = !Chatter->Out && !Over;
      A->LeftStick(Chatter->Out ? 32767 : 0);
      if (!Over) return false;
      const int Moved = (X() - Chatter->From) / Step;
      const int Most = 1 + static_cast<int>((Now - *Chatter->Start) / Pace.Interval) + 1;
      if (Moved < 1 || Moved > Most) {
        Fail("moved " + std::to_string(Moved) + " steps; at most " + std::to_string(Most) + " were allowed");
      }
      return true;
    });
    // The press put off by the last push is still made, a repeat interval on.
    auto Ended = std::make_shared<std::optional<Time>>();
    Then("the chatter ends", [this, Ended](Time Now, bool) {
      if (!*Ended) *Ended = Now;
      Base = X();
      return Now - **Ended > 2 * Pace.Interval;
    });
    Settles("and the paddle rests", [this] { return Base; });

    PlugIn(B, "second", false);
    Taps("a tap of the second controller's D-pad right",
         [this](bool Down) { B->Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Down); });
    Settles("moves the paddle too", [this] { return Base + Step; });
    Holds(
        "both controllers holding left", Long, -1,
        [this] {
          A->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
          B->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
        },
        [this] {
          A->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
          B->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
        },
        true);

    auto HeldFrom = std::make_shared<int>(0);
    Then("the second controller holding left", [this, HeldFrom](Time, bool InTick) {
      if (InTick) return false;
      *HeldFrom = X();
      B->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
      return true;
    });
    Then("pulled out once the paddle repeats", [this, HeldFrom](Time, bool InTick) {
      if (!InTick || *HeldFrom - X() < 2 * Step) return false;
      B.reset();
      // What fell due before the game heard of it may still come: one press at most.
      Base = X() - Step;
      return true;
    });
    Settles("stops the paddle", [this] {
      if (X() == Base + Step) return Base + Step;
      return Base;
    });

    Taps("Start", [this](bool Down) { A->Button(SDL_CONTROLLER_BUTTON_START, Down); });
    Then("pauses the game", [this](Time, bool) { return Form.State.Running == False; });
    Taps("Start again", [this](bool Down) { A->Button(SDL_CONTROLLER_BUTTON_START, Down); });
    Then("resumes it", [this](Time, bool) { return Form.State.Running != False; });
    auto Gravity = std::make_shared<Boolean>(False);
    Then("before the north button", [this, Gravity](Time, bool) {
      *Gravity = Form.State.Gravity;
      return true;
    });
    Taps("the north button", [this](bool Down) { A->Button(SDL_CONTROLLER_BUTTON_Y, Down); });
    Then("switches gravity", [this, Gravity](Time, bool) { return Form.State.Gravity != *Gravity; });
    Taps("the north button again", [this](bool Down) { A->Button(SDL_CONTROLLER_BUTTON_Y, Down); });
    Then("switches it back", [this, Gravity](Time, bool) { return Form.State.Gravity == *Gravity; });
    Then("Back", [this](Time, bool InTick) {
      if (!InTick) A->Button(SDL_CONTROLLER_BUTTON_BACK, true);
      return !InTick;
    });
    // Asked only while the game goes on: once it has ended, nothing comes by to ask.
    Then("ends the game", [](Time, bool) { return false; });
  }

  Form1& Form;
  SdlPlatform& Screen;
  RepeatPace Pace = UsualRepeatPace;
  std::vector<Check> Steps;
  size_t Next = 0;
  std::optional<Time> Since;
  std::string Failure;
  int Ticks = 0;
  int Base = 0;
  bool Advancing = false;
  std::optional<VirtualPad> A;
  std::optional<VirtualPad> B;
};

// Passes everything on, and lets the script look in after each tick's picture.
class Watcher final : public ForwardingPlatform {
 public:
  explicit Watcher(SdlPlatform& Screen) : ForwardingPlatform(Screen) {}
  void Present(const Canvas& Source, PixelRect From, PixelRect To, const LabelSet& Labels) override {
    ForwardingPlatform::Present(Source, From, To, Labels);
    if (Ticked) Ticked();
  }
  std::function<void()> Ticked;
};

}  // namespace

int main() {
  try {
    PictureSet Pictures = LoadPictures();
    const IconImage Icon = LoadIcon();
    SdlPlatform Screen(Icon);
    Watcher Watch(Screen);
    Form1 Form(Watch, std::move(Pictures));
    Script Checks(Form, Screen);
    Watch.Ticked = [&Checks] { Checks.Ticked(); };
    RunGame(Form, Screen);
    if (!Checks.Passed()) {
      if (Checks.Failed().empty()) std::fprintf(stderr, "failed: the game ended before the checks did\n");
      return 1;
    }
  } catch (const std::exception& E) {
    std::fprintf(stderr, "failed: %s\n", E.what());
    return 1;
  }
  std::fprintf(stderr, "every check passed\n");
  return 0;
}
