#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/XServer.h"

namespace zintel::support {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto Poll = std::chrono::milliseconds(20);

// The running test's full name as a file name: "Suite.Test/Param" becomes "Suite.Test-Param".
std::string TestFileName() {
  const testing::TestInfo* Info = testing::UnitTest::GetInstance()->current_test_info();
  std::string Name = Info != nullptr ? std::string(Info->test_suite_name()) + "." + Info->name() : "outside-a-test";
  std::replace_if(Name.begin(), Name.end(), [](unsigned char C) { return std::isalnum(C) == 0 && C != '.'; }, '-');
  return Name;
}

}  // namespace

bool Eventually(const std::function<bool()>& What, std::chrono::milliseconds Deadline) {
  const auto GiveUp = Clock::now() + Deadline;
  while (!What()) {
    if (Clock::now() > GiveUp) return false;
    std::this_thread::sleep_for(Poll);
  }
  return true;
}

std::optional<Shot> WaitForPicture(const XServer& X, const std::string& What,
                                   const std::function<bool(const Shot&)>& Holds, std::chrono::milliseconds Deadline,
                                   const std::function<bool()>& While) {
  return WaitForPicture([&X] { return X.Grab(); }, What, Holds, Deadline, While);
}

std::optional<Shot> WaitForPicture(const std::function<Shot()>& Grab, const std::string& What,
                                   const std::function<bool(const Shot&)>& Holds, std::chrono::milliseconds Deadline,
                                   const std::function<bool()>& While) {
  const auto Start = Clock::now();
  for (;;) {
    Shot S = Grab();
    if (Holds(S)) return S;
    const bool Ended = While && !While();
    if (Ended || Clock::now() - Start > Deadline) {
      const auto Waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - Start);
      ADD_FAILURE() << "waited " << Waited.count() << " ms for " << What
                    << (Ended ? ", and the game ended meanwhile" : ", in vain") << "; the last screen it saw is "
                    << KeepShot(S, What);
      return std::nullopt;
    }
    std::this_thread::sleep_for(Poll);
  }
}

std::string KeepShot(const Shot& S, const std::string& Label) {
  std::string Tail = Label;
  std::replace_if(Tail.begin(), Tail.end(), [](unsigned char C) { return std::isalnum(C) == 0; }, '-');
  const std::filesystem::path Dir = std::filesystem::path(ZINTEL_TEST_SHOTS);
  std::error_code Ignored;
  std::filesystem::create_directories(Dir, Ignored);
  const std::filesystem::path File = Dir / (TestFileName() + "--" + Tail.substr(0, 60) + ".ppm");
  // A binary PPM: the plainest picture file, read by every image viewer and by ImageMagick.
  std::ofstream Out(File, std::ios::binary);
  Out << "P6\n" << S.Width << ' ' << S.Height << "\n255\n";
  for (const uint32_t Pixel : S.Pixels) {
    const char Rgb[3] = {static_cast<char>((Pixel >> 16U) & 0xFFU), static_cast<char>((Pixel >> 8U) & 0xFFU),
                         static_cast<char>(Pixel & 0xFFU)};
    Out.write(Rgb, sizeof Rgb);
  }
  return Out ? File.string() : File.string() + " (could not be written)";
}

}  // namespace zintel::support
