#pragma once
// Small things most of the core's tests start from.

#include <memory>

#include "app/Form1.h"
#include "app/NullPlatform.h"

namespace zintel::testing {

// Six pictures of the shipped sizes, each one flat colour.
inline PictureSet FlatPictures(int32_t Colour = 0) {
  PictureSet Pictures{Canvas(108, 103), Canvas(108, 103), Canvas(108, 103),
                      Canvas(108, 103), Canvas(108, 103), Canvas(206, 216)};
  for (Canvas& Picture : Pictures) {
    for (int Py = 0; Py < Picture.HeightPixels(); ++Py) {
      for (int Px = 0; Px < Picture.WidthPixels(); ++Px) Picture.SetPixel(Px, Py, Colour);
    }
  }
  return Pictures;
}

// A game as the window system leaves it after start-up: loaded, laid out, activated.
struct Game {
  explicit Game(int Seed = 0, int ScreenWidth = 9600, int ScreenHeight = 7200, PictureSet Pictures = FlatPictures())
      : Window(ScreenWidth, ScreenHeight, Seed), Form(Window, std::move(Pictures)) {
    Form.Form_Load();
    Form.Form_Activate();
  }
  GameState& S() { return Form.State; }
  void Press(int16_t Key) { Form.Form_KeyDown(Key, 0); }
  void Ticks(int N) {
    for (int I = 0; I < N; ++I) Form.Timer1_Timer();
  }

  NullPlatform Window;
  Form1 Form;
};

// Puts ball I where a test wants it.
inline void PlaceBall(GameState& S, int I, int X, int Y, int DX, int DY) {
  S.BallX.Let(I, X);
  S.BallY.Let(I, Y);
  S.BallDX.Let(I, DX);
  S.BallDY.Let(I, DY);
}

}  // namespace zintel::testing
