#include "app/input/TouchSteer.h"

#include <algorithm>
#include <cmath>

#include "app/input/KeyCodes.h"
#include "app/screen/StretchSource.h"
#include "display/Canvas.h"
#include "game/Paddle.h"

namespace zintel {

namespace {

enum class Over { Outside, Field, Strip };

struct Place {
  Over Where = Over::Outside;
  int Column = 0;  // on the field: the canvas column the picture shows there
};

// What lies under window pixel (X, Y): the canvas column the stretch shows there, the strip, or
// nothing, once the finger has left the window. A window too narrow for any field is all strip.
Place PlaceOf(double X, double Y, const TouchField& Field) {
  if (!(X >= 0 && Y >= 0 && X < Field.Width && Y < Field.Height)) return {};
  const int Column = static_cast<int>(std::floor(X));
  const bool HasField = Field.Columns > 0 && Field.FieldWidth / std::max(Field.Block, 1) > 0;
  if (!HasField || Column >= Field.FieldWidth) return {Over::Strip, 0};
  return {Over::Field, StretchSourceOf(Column, Field.Columns, Field.FieldWidth, std::max(Field.Block, 1))};
}

}  // namespace

int16_t TouchSteer::Down(int64_t Finger, double X, double Y, const TouchField& Field, Time Now) {
  if (std::find(Fingers.begin(), Fingers.end(), Finger) == Fingers.end()) Fingers.push_back(Finger);
  if (Fingers.size() != 1) {
    // More than one finger is no gesture the game knows: the paddle stops.
    Steerer.reset();
    return 0;
  }
  const Place At = PlaceOf(X, Y, Field);
  if (At.Where == Over::Strip) return KeyP;
  if (At.Where == Over::Field) {
    Steerer = Finger;
    Column = At.Column;
    // The first press at once, as a key's.
    Pacer = TickPacer(Now - Repeat, Repeat);
  }
  return 0;
}

void TouchSteer::Move(int64_t Finger, double X, double Y, const TouchField& Field) {
  if (Steerer != Finger) return;
  const Place At = PlaceOf(X, Y, Field);
  if (At.Where == Over::Outside) {
    Steerer.reset();
  } else {
    // Dragged over the strip, the finger asks for the field's right edge.
    Column = At.Where == Over::Field ? At.Column : std::max(Field.Columns - 1, 0);
  }
}

void TouchSteer::Up(int64_t Finger) {
  std::erase(Fingers, Finger);
  if (Steerer == Finger) Steerer.reset();
}

void TouchSteer::Stop() {
  Fingers.clear();
  Steerer.reset();
}

int16_t TouchSteer::Due(Time Now, const GameState& S) {
  if (!Steerer) return 0;
  // The paddle's centre lies in canvas column PixelOf(PlayerX); each press moves it one column.
  // A finger beyond the paddle's reach asks for the nearest place the tick lets it stand.
  auto Target = static_cast<int16_t>(Column * TwipsPerPixel);
  ClampPaddle(Target, S.MinX, S.MaxX);
  const int Wanted = PixelOf(Target);
  const int Under = PixelOf(S.PlayerX);
  if (Wanted == Under || !Pacer.Due(Now)) return 0;
  Pacer.Ticked(Now);
  return Wanted < Under ? KeyLeft : KeyRight;
}

}  // namespace zintel
