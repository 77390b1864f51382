#pragma once
// Where the game's things should be on a W x H screen, worked out from the game's description
// rather than from its code: the canvas's left 103 x 103 pixels stretched over all but the
// 160 rightmost pixels, and the labels' column 150 pixels from the right edge.

#include <cstdint>
#include <optional>
#include <string>

#include "tests/support/Shot.h"

namespace zintel::e2e {

using support::Rgb;
using support::Shot;

inline constexpr int ShownCanvasPixels = 103;
inline constexpr int StripPixels = 160;  // the 2400-twip strip the labels stand in
inline constexpr uint32_t Black = 0;
inline constexpr uint32_t BorderGreen = Rgb(0, 170, 0);
inline constexpr uint32_t BallGreen = Rgb(0, 145, 0);  // balls, paddles and the labels' text

// The play area's border in canvas pixels: 75 and 1470 twips across, 75 and 1395 down.
inline constexpr int BorderLeft = 5;
inline constexpr int BorderRight = 98;
inline constexpr int BorderTop = 5;
inline constexpr int BorderBottom = 93;
inline constexpr int PlayerPaddleRow = 91;  // 30 twips above the bottom bound
inline constexpr int PaddlePixels = 6;

struct ScreenLayout {
  int Width;
  int Height;

  int FieldWidth() const { return Width - StripPixels; }
  // The screen pixel in the middle of where a shown source pixel lands: whichever way a
  // renderer rounds the stretch, that one is the source pixel's.
  int ScreenX(int Px, int SourceWidth = ShownCanvasPixels) const {
    return static_cast<int>((Px + 0.5) * FieldWidth() / SourceWidth);
  }
  int ScreenY(int Py, int SourceHeight = ShownCanvasPixels) const {
    return static_cast<int>((Py + 0.5) * Height / SourceHeight);
  }
  uint32_t CanvasPixel(const Shot& S, int Px, int Py) const { return S.At(ScreenX(Px), ScreenY(Py)); }

  // The labels' column and their lines' tops, for 16-pixel lines.
  int LabelLeft() const { return Width - 150; }  // (15 W - 2255) / 15, rounded
  static int TitleTop() { return 16; }
  static int CreditTop() { return 32; }
  static int PauseTop() { return 64; }
  static int KeyHelpTop() { return 96; }
  // The free band's first line, under the key help's three lines' box (2175 twips down).
  static int BandTop() { return 145; }
  int ScoreTop() const { return Height - 80; }
  int BlipsTop() const { return Height - 64; }
  int DownTop() const { return Height - 48; }
};

// Where the player's paddle starts in a row of the canvas read off the screen: the left end of
// the one run of exactly six green pixels in that row. Nothing when a ball touching it, or
// anything else, makes the reading unsure.
std::optional<int> PlayerPaddleLeft(const ScreenLayout& L, const Shot& S);

// A packed canvas colour as the screen shows it.
constexpr uint32_t ScreenColour(int32_t Packed) {
  const auto C = static_cast<uint32_t>(Packed);
  return Rgb(static_cast<int>(C & 0xFFU), static_cast<int>((C >> 8U) & 0xFFU), static_cast<int>((C >> 16U) & 0xFFU));
}

// Whether the screen shows the source's left Width - 5 by Height pixels over the field.
bool FieldShows(const ScreenLayout& L, const Shot& S, const int32_t* Packed, int SourceWidth, int SourceHeight);

// Whether two shots agree over the whole field.
bool SameField(const ScreenLayout& L, const Shot& A, const Shot& B);

// The screen's pixels inside the rectangle, as far as the screen reaches.
Shot Inside(const Shot& S, int Left, int Top, int Width, int Height);
// Whether a window's pixels show the game laid out for the window's size: the field's border
// stretched over all but the strip, the title at the strip's top and the score at its foot.
bool LaidOut(const Shot& Window);

}  // namespace zintel::e2e
