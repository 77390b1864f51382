// Which video drivers a player may ask SDL for: only those that show the game's window.

#include "app/VideoDriverChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StartError.h"

namespace zintel {
namespace {

using Drivers = std::vector<std::string>;

TEST(VideoDriverChoice, TakesTheDriversAskedForThatShowAWindow) {
  struct Case {
    const char* Asked;
    Drivers Chosen;
  };
  const std::vector<Case> Cases{
      {nullptr, {"x11", "wayland"}},
      {"", {"x11", "wayland"}},
      {" , ", {"x11", "wayland"}},
      {"wayland", {"wayland"}},
      {"wayland,x11", {"wayland", "x11"}},
      // SDL reads the names whatever their case, and around blanks.
      {"X11", {"x11"}},
      {" wayland , X11 ", {"wayland", "x11"}},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(AskedVideoDrivers(C.Asked, "x11,wayland"), C.Chosen) << (C.Asked == nullptr ? "unset" : C.Asked);
  }
}

TEST(VideoDriverChoice, RefusesADriverThatShowsNothingByItsName) {
  struct Case {
    const char* Asked;
    const char* Named;
  };
  const std::vector<Case> Cases{{"dummy", "dummy"},       {"offscreen", "offscreen"}, {"evdev", "evdev"},
                                {"x11,Offscreen", "offscreen"}, {"KMSDRM", "kmsdrm"},     {"x11 wayland", "x11 wayland"}};
  for (const Case& C : Cases) {
    try {
      AskedVideoDrivers(C.Asked, "x11,wayland");
      ADD_FAILURE() << C.Asked << " was taken";
    } catch (const StartError& E) {
      const std::string Said = E.what();
      EXPECT_EQ(Said.rfind("the video driver '" + std::string(C.Named) + "' named in SDL_VIDEODRIVER", 0), 0u) << Said;
      EXPECT_EQ(Said.find('\n'), std::string::npos) << Said;
    }
  }
}

}  // namespace
}  // namespace zintel
