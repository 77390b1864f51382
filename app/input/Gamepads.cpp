#include "app/input/Gamepads.h"

#include <algorithm>

#include "app/input/KeyCodes.h"
#include "app/input/StickSide.h"

namespace zintel {

namespace {

// The stick holds its key as one more input of its controller, beside the buttons.
constexpr int32_t StickInput = SDL_CONTROLLER_BUTTON_MAX;

struct ButtonKey {
  int16_t Key;
  bool Repeats;
};

// The key a button stands for; 0 for a button the game has no use for.
ButtonKey KeyOf(Uint8 Button) {
  switch (Button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return {KeyLeft, true};
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return {KeyRight, true};
    case SDL_CONTROLLER_BUTTON_START:
      return {KeyP, false};
    case SDL_CONTROLLER_BUTTON_BACK:
      return {KeyEscape, false};
    case SDL_CONTROLLER_BUTTON_Y:
      return {KeyS, false};
    default:
      return {0, false};
  }
}

}  // namespace

Gamepads::Gamepads(RepeatPace Pace) : Repeat(Pace) {
  // The north button is the one on top whatever is printed on it: SDL is not to swap buttons
  // for controllers labelled the other way round.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  // Left to itself SDL reads controllers whenever it looks for events, and while one is plugged
  // in stops sleeping between them: waiting for the next tick would become a wake-up every
  // millisecond. The loop reads them once a pass instead (Update), which is as often as the game
  // can show anything. Measured on Xvfb, an idle controller cost the game's loop twice its
  // processor share that way; read by the loop, nothing beyond noise (bench/pads/run).
  SDL_SetHintWithPriority(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0", SDL_HINT_OVERRIDE);
  Started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // Controllers already plugged in arrive as added events, as new ones do.
}

Gamepads::~Gamepads() {
  for (const Pad& P : Pads) SDL_GameControllerClose(P.Controller);
  if (Started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Update() {
  if (Started) SDL_GameControllerUpdate();
}

Gamepads::Pad* Gamepads::Find(SDL_JoystickID Id) {
  const auto Found = std::find_if(Pads.begin(), Pads.end(), [Id](const Pad& P) { return P.Id == Id; });
  return Found == Pads.end() ? nullptr : &*Found;
}

void Gamepads::Add(int DeviceIndex) {
  SDL_GameController* Controller = SDL_GameControllerOpen(DeviceIndex);
  if (Controller == nullptr) return;
  const SDL_JoystickID Id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Controller));
  // SDL may announce a controller twice (at start and as it is found); it is held once.
  if (Find(Id) != nullptr) {
    SDL_GameControllerClose(Controller);
    return;
  }
  Pads.push_back({Id, Controller, 0});
}

void Gamepads::Remove(SDL_JoystickID Id, Time Now) {
  Repeat.ReleasePad(Id, Now);
  Pad* Gone = Find(Id);
  if (Gone == nullptr) return;
  SDL_GameControllerClose(Gone->Controller);
  Pads.erase(Pads.begin() + (Gone - Pads.data()));
}

void Gamepads::LetGo(Time Now) {
  for (Pad& P : Pads) {
    Repeat.ReleasePad(P.Id, Now);
    P.Stick = 0;
  }
}

void Gamepads::Button(SDL_JoystickID Id, Uint8 Which, bool Down, Time Now) {
  const ButtonKey Key = KeyOf(Which);
  if (Key.Key == 0 || Find(Id) == nullptr) return;
  const Holder Who{Id, Which};
  if (Down) {
    Repeat.Hold(Key.Key, Key.Repeats, Who, Now);
  } else {
    Repeat.Release(Key.Key, Who, Now);
  }
}

void Gamepads::Axis(SDL_JoystickID Id, Uint8 Which, int Value, Time Now) {
  Pad* P = Find(Id);
  if (P == nullptr || Which != SDL_CONTROLLER_AXIS_LEFTX) return;
  const int Side = StickSide(P->Stick, Value);
  if (Side == P->Stick) return;
  const Holder Who{Id, StickInput};
  if (P->Stick != 0) Repeat.Release(P->Stick < 0 ? KeyLeft : KeyRight, Who, Now);
  if (Side != 0) Repeat.Hold(Side < 0 ? KeyLeft : KeyRight, true, Who, Now);
  P->Stick = Side;
}

void Gamepads::Handle(const SDL_Event& E, Time Now) {
  switch (E.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Add(E.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      Remove(E.cdevice.which, Now);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      Button(E.cbutton.which, E.cbutton.button, E.cbutton.state == SDL_PRESSED, Now);
      break;
    case SDL_CONTROLLERAXISMOTION:
      Axis(E.caxis.which, E.caxis.axis, E.caxis.value, Now);
      break;
    default:
      break;
  }
}

}  // namespace zintel
