#include "app/input/Gamepads.h"

#include <algorithm>

#include "app/input/KeyCodes.h"
#include "app/input/StickSide.h"

namespace zintel {

namespace {

// The stick holds its key as one more input of its controller, beside the buttons.
constexpr int32_t StickInput = -1;

struct ButtonKey {
  int16_t Key;
  bool Repeats;
};

// The key a button stands for; 0 for a button the game has no use for.
ButtonKey KeyOf(LoopEvent::Button Button) {
  switch (Button) {
    case LoopEvent::Button::Left:
      return {KeyLeft, true};
    case LoopEvent::Button::Right:
      return {KeyRight, true};
    case LoopEvent::Button::Start:
      return {KeyP, false};
    case LoopEvent::Button::Back:
      return {KeyEscape, false};
    case LoopEvent::Button::North:
      return {KeyS, false};
    default:
      return {0, false};
  }
}

}  // namespace

Gamepads::Pad* Gamepads::Find(int32_t Id) {
  const auto Found = std::find_if(Pads.begin(), Pads.end(), [Id](const Pad& P) { return P.Id == Id; });
  return Found == Pads.end() ? nullptr : &*Found;
}

void Gamepads::Remove(int32_t Id, Time Now) {
  Repeat.ReleasePad(Id, Now);
  Pad* Gone = Find(Id);
  if (Gone == nullptr) return;
  Pads.erase(Pads.begin() + (Gone - Pads.data()));
}

void Gamepads::LetGo(Time Now) {
  for (Pad& P : Pads) {
    Repeat.ReleasePad(P.Id, Now);
    P.Stick = 0;
  }
}

void Gamepads::Button(int32_t Id, LoopEvent::Button Which, bool Down, Time Now) {
  const ButtonKey Key = KeyOf(Which);
  if (Key.Key == 0 || Find(Id) == nullptr) return;
  const Holder Who{Id, static_cast<int32_t>(Which)};
  if (Down) {
    Repeat.Hold(Key.Key, Key.Repeats, Who, Now);
  } else {
    Repeat.Release(Key.Key, Who, Now);
  }
}

void Gamepads::Axis(int32_t Id, int Value, Time Now) {
  Pad* P = Find(Id);
  if (P == nullptr) return;
  const int Side = StickSide(P->Stick, Value);
  if (Side == P->Stick) return;
  const Holder Who{Id, StickInput};
  if (P->Stick != 0) Repeat.Release(P->Stick < 0 ? KeyLeft : KeyRight, Who, Now);
  if (Side != 0) Repeat.Hold(Side < 0 ? KeyLeft : KeyRight, true, Who, Now);
  P->Stick = Side;
}

void Gamepads::Handle(const LoopEvent& E, Time Now) {
  switch (E.What) {
    case LoopEvent::Kind::PadAdded:
      // The window system may announce a controller twice (at start and as it is found); it is
      // held once.
      if (Find(E.Pad) == nullptr) Pads.push_back({E.Pad, 0});
      break;
    case LoopEvent::Kind::PadRemoved:
      Remove(E.Pad, Now);
      break;
    case LoopEvent::Kind::PadButton:
      Button(E.Pad, E.Which, E.Down, Now);
      break;
    case LoopEvent::Kind::PadStick:
      Axis(E.Pad, E.Stick, Now);
      break;
    default:
      break;
  }
}

}  // namespace zintel
