#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "display/Canvas.h"

namespace zintel {
namespace {

TEST(Canvas, ReadsOutsideTheRasterGiveNoPixel) {
  Canvas C(108, 103);
  C.SetPoint(1605, 1530, RGB(1, 2, 3));
  EXPECT_EQ(C.ReadPoint(1605, 1530), RGB(1, 2, 3));  // the last pixel
  EXPECT_EQ(C.ReadPoint(1620, 0), NoPixel);          // one beyond the right edge
  EXPECT_EQ(C.ReadPoint(0, 1545), NoPixel);
  EXPECT_EQ(C.ReadPoint(-1, 0), NoPixel);  // twips -1 lie in pixel -1
  C.SetPoint(-15, 40, RGB(9, 9, 9));       // ignored, not wrapped onto a row
  C.SetPoint(1620, 40, RGB(9, 9, 9));
  for (int Px = 0; Px < 108; ++Px) EXPECT_EQ(C.Pixel(Px, 2), 0);
}

TEST(Canvas, ClearBlackensEveryPixelAndPixelsStayUntilThen) {
  Canvas C(108, 103);
  C.FilledBox(0, 0, 1605, 1530, RGB(0, 40, 0));
  EXPECT_EQ(C.ReadPoint(800, 800), RGB(0, 40, 0));
  C.Clear();
  for (int Py = 0; Py < 103; ++Py) {
    for (int Px = 0; Px < 108; ++Px) ASSERT_EQ(C.Pixel(Px, Py), 0);
  }
}

TEST(Canvas, APaddleLineSetsSixPixelsAndNotItsLastPoint) {
  for (int X : {135, 772 - 7, 780, 1425}) {  // centres on and off the 15-twip grid
    Canvas C(108, 103);
    const int Centre = X - X % 15;
    C.Line(Centre - 45, 1365, Centre + 45, 1365, RGB(0, 145, 0));
    int Set = 0;
    for (int Px = 0; Px < 108; ++Px) Set += C.Pixel(Px, 91) != 0;
    EXPECT_EQ(Set, 6);
    EXPECT_EQ(C.Pixel(Centre / 15 - 3, 91), RGB(0, 145, 0));
    EXPECT_EQ(C.Pixel(Centre / 15 + 2, 91), RGB(0, 145, 0));
    EXPECT_EQ(C.Pixel(Centre / 15 + 3, 91), 0);
  }
}

TEST(Canvas, DiagonalLinesStepOnePixelAtATime) {
  Canvas C(108, 103);
  C.Line(0, 0, 150, 75, 1);  // (0,0) to (10,5), end excluded
  int Set = 0;
  for (int Py = 0; Py < 103; ++Py) {
    for (int Px = 0; Px < 108; ++Px) Set += C.Pixel(Px, Py);
  }
  EXPECT_EQ(Set, 10);
  EXPECT_EQ(C.Pixel(0, 0), 1);
  EXPECT_EQ(C.Pixel(10, 5), 0);
}

TEST(Canvas, BoxOutlinesIncludeBothCorners) {
  Canvas C(108, 103);
  C.Box(75, 75, 1470, 1395, RGB(0, 170, 0));
  EXPECT_EQ(C.Pixel(5, 5), RGB(0, 170, 0));
  EXPECT_EQ(C.Pixel(98, 93), RGB(0, 170, 0));
  EXPECT_EQ(C.Pixel(98, 50), RGB(0, 170, 0));
  EXPECT_EQ(C.Pixel(50, 93), RGB(0, 170, 0));
  EXPECT_EQ(C.Pixel(6, 6), 0);
  EXPECT_EQ(C.Pixel(99, 50), 0);
}

TEST(Canvas, EnlargingRepeatsPixels) {
  Canvas Small(2, 1);
  Small.SetPixel(0, 0, 10);
  Small.SetPixel(1, 0, 20);
  Canvas Big(6, 2);
  Big.StretchFrom(Small, {0, 0, 2, 1}, {0, 0, 6, 2});
  for (int Py = 0; Py < 2; ++Py) {
    for (int Px = 0; Px < 6; ++Px) EXPECT_EQ(Big.Pixel(Px, Py), Px < 3 ? 10 : 20);
  }
}

TEST(Canvas, ShrinkingAndsDroppedPixelsIntoTheirNeighbour) {
  // 108 columns into 91: every dropped column is ANDed into a kept one, so a picture whose
  // pixels differ only in bits can only get darker; no result has a bit no source pixel had.
  Canvas Picture(108, 103);
  for (int Py = 0; Py < 103; ++Py) {
    for (int Px = 0; Px < 108; ++Px) Picture.SetPixel(Px, Py, RGB(0, (Px * 37 + Py * 11) % 123, 0));
  }
  Canvas C(108, 103);
  C.StretchFrom(Picture, {0, 0, 108, 103}, {6, 6, 91, 86});
  int32_t Brightest = 0;
  int Merged = 0;
  for (int Py = 6; Py < 92; ++Py) {
    for (int Px = 6; Px < 97; ++Px) {
      const int32_t Shrunk = C.Pixel(Px, Py);
      const int32_t Kept = Picture.Pixel((Px - 6) * 108 / 91, (Py - 6) * 103 / 86);
      EXPECT_EQ(Shrunk & ~Kept, 0) << "brighter than its source at " << Px << "," << Py;
      Merged += Shrunk != Kept;
      Brightest = std::max(Brightest, Shrunk);
    }
  }
  EXPECT_GT(Merged, 0);  // the AND really happened somewhere
  EXPECT_LE(Brightest, RGB(0, 122, 0));
  EXPECT_EQ(C.Pixel(5, 6), 0);  // nothing outside the destination
  EXPECT_EQ(C.Pixel(97, 50), 0);
}

TEST(Canvas, ShrinkingOneBrightColumnBesideADarkOneKeepsOnlyCommonBits) {
  Canvas Picture(3, 1);
  Picture.SetPixel(0, 0, 0b1100);
  Picture.SetPixel(1, 0, 0b1010);
  Picture.SetPixel(2, 0, 0b1111);
  Canvas C(2, 1);
  C.StretchFrom(Picture, {0, 0, 3, 1}, {0, 0, 2, 1});
  EXPECT_EQ(C.Pixel(0, 0), 0b1100);
  EXPECT_EQ(C.Pixel(1, 0), 0b1010 & 0b1111);
}

TEST(Canvas, PixelOfFloorsToThePixelThatCoversATwip) {
  EXPECT_EQ(PixelOf(0), 0);
  EXPECT_EQ(PixelOf(14), 0);
  EXPECT_EQ(PixelOf(15), 1);
  EXPECT_EQ(PixelOf(-1), -1);
  EXPECT_EQ(PixelOf(714.0), 47);
  EXPECT_EQ(RoundHalfEven(772.5), 772);
  EXPECT_EQ(RoundHalfEven(773.5), 774);
}

// Every pixel of the canvas, row after row, to compare two canvases at once.
std::vector<int32_t> PixelsOf(const Canvas& C) {
  const int32_t* P = C.Pixels();
  return {P, P + static_cast<size_t>(C.WidthPixels()) * C.HeightPixels()};
}

Canvas Field() {
  Canvas Base(108, 103);
  for (int Py = 0; Py < 103; ++Py) {
    for (int Px = 0; Px < 108; ++Px) Base.SetPixel(Px, Py, RGB(0, (Px * 7 + Py * 3) % 120, 0));
  }
  return Base;
}

// The field goes back every tick by copying only the rows drawn over since the last time: the
// canvas must end equal to the field whatever drew on it, and whichever way it was copied.
TEST(Canvas, RestoringFromTheFieldUndoesEveryKindOfDrawing) {
  const Canvas Base = Field();
  Canvas Ball(2, 2);
  Ball.SetPixel(1, 1, RGB(0, 255, 0));
  const std::vector<std::function<void(Canvas&)>> Drawings{
      [](Canvas& C) { C.SetPoint(800, 1530, RGB(0, 255, 0)); },
      [](Canvas& C) { C.Line(60, 1515, 150, 1515, RGB(0, 255, 0)); },
      [](Canvas& C) { C.Line(0, 0, 1605, 1530, RGB(0, 255, 0)); },
      [](Canvas& C) { C.Box(300, 300, 600, 900, RGB(0, 255, 0)); },
      [](Canvas& C) { C.FilledBox(-100, 400, 3000, 700, 0); },
      [&](Canvas& C) { C.StretchFrom(Ball, {0, 0, 2, 2}, {50, 101, 2, 2}); },
      [&](Canvas& C) { C.StretchFrom(Ball, {0, 0, 2, 2}, {10, 10, 5, 7}); },
      [](Canvas& C) { C.Clear(); },
  };
  for (size_t I = 0; I < Drawings.size(); ++I) {
    Canvas C(108, 103);
    C.RestoreFrom(Base, 7);
    ASSERT_EQ(PixelsOf(C), PixelsOf(Base)) << "the first restore copies everything";
    Drawings[I](C);
    const Canvas Copy = C;
    C.RestoreFrom(Base, 7);
    EXPECT_EQ(PixelsOf(C), PixelsOf(Base)) << "drawing " << I;
    Canvas FromCopy = Copy;
    FromCopy.RestoreFrom(Base, 7);
    EXPECT_EQ(PixelsOf(FromCopy), PixelsOf(Base)) << "drawing " << I << ", on a copy";
  }
}

TEST(Canvas, RestoringFromAnotherFieldCopiesItWhole) {
  const Canvas Base = Field();
  Canvas Other(108, 103);
  Other.FilledBox(0, 0, 1605, 1530, RGB(0, 9, 0));
  Canvas C(108, 103);
  C.RestoreFrom(Base, 7);
  C.RestoreFrom(Other, 8);  // nothing drawn, yet every row differs
  EXPECT_EQ(PixelsOf(C), PixelsOf(Other));
}

}  // namespace
}  // namespace zintel
