// The window's icon: the playing field in miniature, and its PNG copies for the desktop and the page.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/Pictures.h"

namespace zintel {
namespace {

constexpr uint32_t Green = 0xFF00FF00U;
constexpr uint32_t Black = 0xFF000000U;

bool In(int X, int Y, int Left, int Top, int Right, int Bottom) {
  return X >= Left && X <= Right && Y >= Top && Y <= Bottom;
}

TEST(Icon, IsTheFieldInBrightGreenInsideATransparentRing) {
  const IconImage Icon = LoadIcon();
  ASSERT_EQ(Icon.Width, 32);
  ASSERT_EQ(Icon.Height, 32);
  ASSERT_EQ(Icon.Pixels.size(), 32U * 32U);
  for (int Y = 0; Y < 32; ++Y) {
    for (int X = 0; X < 32; ++X) {
      uint32_t Expected = Black;
      if (X == 0 || Y == 0 || X == 31 || Y == 31) {
        Expected = 0;  // fully transparent
      } else if (X == 1 || Y == 1 || X == 30 || Y == 30 ||  // the walls
                 In(X, Y, 16, 3, 26, 4) ||                  // the computer's paddle
                 In(X, Y, 14, 20, 16, 22) ||                // a ball
                 In(X, Y, 6, 27, 16, 28)) {                 // the player's paddle
        Expected = Green;
      }
      ASSERT_EQ(Icon.Pixels[static_cast<size_t>(Y) * 32 + X], Expected) << "at " << X << ", " << Y;
    }
  }
}

// The width and height a PNG file's header gives.
std::pair<int, int> PngSize(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  const std::vector<unsigned char> B((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  if (B.size() < 24 || B[1] != 'P' || B[12] != 'I' || B[15] != 'R') return {0, 0};
  auto Word = [&](size_t At) { return (B[At] << 24) | (B[At + 1] << 16) | (B[At + 2] << 8) | B[At + 3]; };
  return {Word(16), Word(20)};
}

TEST(Icon, HasAPngForEachThemeSizeAndTheTwoAPhoneAsksOfThePage) {
  for (const int Size : {32, 48, 64, 128, 256}) {
    const std::string Name = std::to_string(Size) + "x" + std::to_string(Size);
    EXPECT_EQ(PngSize(std::string(ZINTEL_ICON_DIR) + "/hicolor/" + Name + "/apps/zintel.png"),
              std::make_pair(Size, Size))
        << Name;
  }
  for (const int Size : {192, 512}) {
    EXPECT_EQ(PngSize(std::string(ZINTEL_ICON_DIR) + "/page/zintel-" + std::to_string(Size) + ".png"),
              std::make_pair(Size, Size))
        << Size;
  }
}

}  // namespace
}  // namespace zintel
