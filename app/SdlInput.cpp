#include "app/SdlInput.h"

#include <algorithm>

#include "app/input/KeyMap.h"

namespace zintel {

namespace {

bool IsEnter(const SDL_Keysym& Key) { return Key.sym == SDLK_RETURN || Key.sym == SDLK_KP_ENTER; }

LoopEvent::WindowKey WindowKeyOf(const SDL_Keysym& Key) {
  if (Key.sym == SDLK_F11 || (IsEnter(Key) && (Key.mod & KMOD_ALT) != 0)) return LoopEvent::WindowKey::SwitchesMode;
  // Enter with no Alt: Alt+Enter is the switch.
  if (IsEnter(Key)) return LoopEvent::WindowKey::PlaysAgain;
  return LoopEvent::WindowKey::None;
}

LoopEvent::Button ButtonOf(Uint8 Button) {
  switch (Button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return LoopEvent::Button::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return LoopEvent::Button::Right;
    case SDL_CONTROLLER_BUTTON_START:
      return LoopEvent::Button::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
      return LoopEvent::Button::Back;
    case SDL_CONTROLLER_BUTTON_Y:
      return LoopEvent::Button::North;
    case SDL_CONTROLLER_BUTTON_A:
      return LoopEvent::Button::South;
    default:
      return LoopEvent::Button::Other;
  }
}

std::optional<LoopEvent> WindowEventOf(Uint8 Event) {
  using Kind = LoopEvent::Kind;
  switch (Event) {
    case SDL_WINDOWEVENT_SHOWN:
      return LoopEvent::Of(Kind::Shown);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return LoopEvent::Of(Kind::FocusGained);
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return LoopEvent::Of(Kind::FocusLost);
    case SDL_WINDOWEVENT_MINIMIZED:
      return LoopEvent::Of(Kind::Minimised);
    case SDL_WINDOWEVENT_HIDDEN:
      return LoopEvent::Of(Kind::Hidden);
    case SDL_WINDOWEVENT_EXPOSED:
      return LoopEvent::Of(Kind::Exposed);
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return LoopEvent::Of(Kind::Resized);
    default:
      return std::nullopt;
  }
}

}  // namespace

void SdlInput::StartControllers() {
  if (Started) return;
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

void SdlInput::StopControllers() {
  for (const Pad& P : Pads) SDL_GameControllerClose(P.Controller);
  Pads.clear();
  if (Started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  Started = false;
}

void SdlInput::Update() {
  if (Started) SDL_GameControllerUpdate();
}

std::optional<SDL_JoystickID> SdlInput::Open(int DeviceIndex) {
  SDL_GameController* Controller = SDL_GameControllerOpen(DeviceIndex);
  if (Controller == nullptr) return std::nullopt;
  const SDL_JoystickID Id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Controller));
  // SDL may announce a controller twice (at start and as it is found); it is held once.
  if (std::any_of(Pads.begin(), Pads.end(), [Id](const Pad& P) { return P.Id == Id; })) {
    SDL_GameControllerClose(Controller);
    return std::nullopt;
  }
  Pads.push_back({Id, Controller});
  return Id;
}

void SdlInput::Close(SDL_JoystickID Id) {
  const auto Gone = std::find_if(Pads.begin(), Pads.end(), [Id](const Pad& P) { return P.Id == Id; });
  if (Gone == Pads.end()) return;
  SDL_GameControllerClose(Gone->Controller);
  Pads.erase(Gone);
}

std::optional<LoopEvent> SdlInput::Translate(const SDL_Event& E) {
  using Kind = LoopEvent::Kind;
  switch (E.type) {
    case SDL_QUIT:
      return LoopEvent::Of(Kind::Quit);
    case SDL_KEYDOWN:
      return LoopEvent::KeyPress(VirtualKeyOf(E.key.keysym), ShiftMaskOf(E.key.keysym.mod), E.key.repeat != 0,
                                 WindowKeyOf(E.key.keysym));
    case SDL_WINDOWEVENT:
      return WindowEventOf(E.window.event);
    case SDL_CONTROLLERDEVICEADDED:
      if (const std::optional<SDL_JoystickID> Id = Open(E.cdevice.which)) return LoopEvent::PadPlugged(Kind::PadAdded, *Id);
      return std::nullopt;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(E.cdevice.which);
      return LoopEvent::PadPlugged(Kind::PadRemoved, E.cdevice.which);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return LoopEvent::PadPress(E.cbutton.which, ButtonOf(E.cbutton.button), E.cbutton.state == SDL_PRESSED);
    case SDL_CONTROLLERAXISMOTION:
      if (E.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return std::nullopt;
      return LoopEvent::PadMove(E.caxis.which, E.caxis.value);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // SDL gives the finger's place as a fraction of the window.
      return LoopEvent::Touch(E.type == SDL_FINGERDOWN     ? Kind::FingerDown
                              : E.type == SDL_FINGERMOTION ? Kind::FingerMove
                                                           : Kind::FingerUp,
                              static_cast<int64_t>(E.tfinger.fingerId), static_cast<double>(E.tfinger.x),
                              static_cast<double>(E.tfinger.y));
    default:
      return std::nullopt;
  }
}

}  // namespace zintel
