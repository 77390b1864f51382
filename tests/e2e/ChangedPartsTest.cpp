// What of the field a tick draws and sends again, without a display: the runs of pixels that
// changed, the window's rectangles that show them, and their gathering into fewer rectangles.
// Whatever else these do, every changed pixel must end up inside what is sent.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "app/screen/ChangedParts.h"
#include "app/screen/SurfaceStretch.h"

namespace zintel {
namespace {

bool Inside(int X, int Y, const SDL_Rect& R) { return X >= R.x && X < R.x + R.w && Y >= R.y && Y < R.y + R.h; }

bool Covered(int X, int Y, const std::vector<SDL_Rect>& Rects) {
  for (const SDL_Rect& R : Rects) {
    if (Inside(X, Y, R)) return true;
  }
  return false;
}

TEST(ChangedRuns, AreTheChangedPixelsOfTheShownPartRowByRow) {
  constexpr int Width = 12;
  std::vector<int32_t> Before(static_cast<size_t>(Width) * 4, 7);
  std::vector<int32_t> Now = Before;
  const auto Change = [&](int X, int Y) { Now[static_cast<size_t>(Y) * Width + static_cast<size_t>(X)] = 9; };
  Change(0, 0);                                 // left of the shown part: it shows nowhere
  for (int X : {2, 3, 4, 7, 10}) Change(X, 1);  // 10 is the part's last column
  Change(11, 2);                                // right of it
  Change(5, 3);                                 // below it
  std::vector<SDL_Rect> Runs;
  FindChangedRuns(Now.data(), Before.data(), Width, {1, 0, 10, 3}, Runs);
  ASSERT_EQ(Runs.size(), 3U);
  const SDL_Rect Expected[] = {{2, 1, 3, 1}, {7, 1, 1, 1}, {10, 1, 1, 1}};
  for (size_t I = 0; I < Runs.size(); ++I) EXPECT_TRUE(SDL_RectEquals(&Runs[I], &Expected[I])) << I;

  FindChangedRuns(Before.data(), Before.data(), Width, {0, 0, Width, 4}, Runs);
  EXPECT_TRUE(Runs.empty());
}

// A stretch map shows exactly the destination pixels whose source pixel, by StretchSourceOf, lies in
// the part: checked pixel by pixel on stretches up, down and by one, and at a desktop's scale.
TEST(ChangedRuns, ShowExactlyWhereTheStretchPutsThem) {
  struct Case {
    SDL_Rect From;
    SDL_Rect To;
    int Block;
  };
  const Case Cases[] = {{{0, 0, 103, 103}, {0, 0, 480, 480}, 1},
                        {{0, 0, 103, 103}, {0, 0, 1760, 1080}, 1},
                        {{3, 2, 201, 216}, {5, 7, 150, 100}, 1},
                        {{0, 0, 7, 5}, {0, 0, 7, 5}, 1},
                        {{1, 1, 9, 9}, {-4, -3, 31, 29}, 1},
                        {{0, 0, 103, 103}, {0, 0, 3520, 2160}, 2},
                        {{3, 2, 50, 40}, {6, 9, 288, 201}, 3}};
  for (const Case& C : Cases) {
    StretchMap Map;
    Map.LayOut(C.From, C.To, C.Block);
    for (const SDL_Rect& Part : {SDL_Rect{C.From.x, C.From.y, 1, 1}, SDL_Rect{C.From.x + 2, C.From.y + 1, 3, 2},
                                 SDL_Rect{C.From.x + C.From.w - 1, C.From.y + C.From.h - 1, 1, 1}}) {
      const SDL_Rect R = Map.Showing(Part);
      for (int Dy = 0; Dy < C.To.h; ++Dy) {
        const int Sy = C.From.y + StretchSourceOf(Dy, C.From.h, C.To.h, C.Block);
        for (int Dx = 0; Dx < C.To.w; ++Dx) {
          const int Sx = C.From.x + StretchSourceOf(Dx, C.From.w, C.To.w, C.Block);
          ASSERT_EQ(Inside(Sx, Sy, Part), Inside(C.To.x + Dx, C.To.y + Dy, R))
              << "to " << C.To.w << "x" << C.To.h << ", part at " << Part.x << "," << Part.y << ", pixel " << Dx << ","
              << Dy;
        }
      }
    }
  }
  StretchMap Map;
  Map.LayOut({4, 4, 5, 5}, {0, 0, 50, 50});
  const SDL_Rect Outside = Map.Showing({0, 0, 2, 2});
  EXPECT_TRUE(SDL_RectEmpty(&Outside));
}

TEST(GatheredParts, JoinWhatIsCheaperSentTogetherAndCoverAllTheRest) {
  // The same span on two lines one under the other, and two close together, become one each;
  // two far apart stay two.
  std::vector<SDL_Rect> Rects{
      {10, 10, 30, 20}, {10, 30, 30, 20}, {500, 10, 30, 20}, {540, 10, 30, 20}, {2000, 900, 30, 20}};
  Gather(Rects, 1000);
  ASSERT_EQ(Rects.size(), 3U);
  const SDL_Rect Expected[] = {{10, 10, 30, 40}, {500, 10, 70, 20}, {2000, 900, 30, 20}};
  for (size_t I = 0; I < Rects.size(); ++I) EXPECT_TRUE(SDL_RectEquals(&Rects[I], &Expected[I])) << I;

  // Scattered changes of every count, up to more than are joined two at a time: each changed
  // pixel lies in what is sent.
  std::mt19937 Pick(11);
  std::uniform_int_distribution<int> At(0, 399);
  for (const int Count : {1, 2, 19, 40, 64, 65, 300}) {
    std::vector<SDL_Rect> Parts;
    Parts.reserve(static_cast<size_t>(Count));
    for (int N = 0; N < Count; ++N) Parts.push_back({At(Pick), At(Pick), 1 + At(Pick) % 9, 1 + At(Pick) % 5});
    const std::vector<SDL_Rect> Changed = Parts;
    Gather(Parts, 2048);
    EXPECT_LE(Parts.size(), Changed.size());
    for (const SDL_Rect& C : Changed) {
      for (int Y = C.y; Y < C.y + C.h; ++Y) {
        for (int X = C.x; X < C.x + C.w; ++X) ASSERT_TRUE(Covered(X, Y, Parts)) << Count << ": " << X << "," << Y;
      }
    }
  }
}

}  // namespace
}  // namespace zintel
