// The Windows pieces of the window layer, run under Wine: what standard error says while the
// display opens is held back and handed over, the labels' font comes from inside the program,
// and the clock reads the local time of day.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/Desktop.h"
#include "app/ErrorCapture.h"
#include "app/labels/LabelFont.h"

// Windows' headers after the game's: their macros would rewrite its names.
#include <io.h>
#include <windows.h>

namespace zintel {
namespace {

// Writes through the process's standard error handle, as a library of Windows' own would.
void WriteToErrorHandle(const std::string& Text) {
  DWORD Written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), Text.data(), static_cast<DWORD>(Text.size()), &Written, nullptr);
}

TEST(WindowsErrorCapture, HoldsBackWhatTheCLibraryAndTheErrorHandleSay) {
  const DWORD Kind = GetFileType(GetStdHandle(STD_ERROR_HANDLE));
  ErrorCapture Said;
  std::fprintf(stderr, "from the C library\n");
  WriteToErrorHandle("from the handle\n");
  EXPECT_EQ(Said.Finish(), "from the C library\nfrom the handle\n");
  // Both ways out lead to the standard error of before again.
  const HANDLE After = GetStdHandle(STD_ERROR_HANDLE);
  EXPECT_EQ(After, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stderr))));  // NOLINT(performance-no-int-to-ptr)
  EXPECT_EQ(GetFileType(After), Kind);
  EXPECT_EQ(Said.Finish(), "") << "a second Finish hands over nothing more";
}

TEST(WindowsErrorCapture, TakesMoreThanAPipeHoldsWithoutStopping) {
  // A library that says a lot must not be stopped by a full pipe: 1 MB, many times its size.
  const std::string Line(1023, 'x');
  ErrorCapture Said;
  for (int I = 0; I < 1024; ++I) std::fprintf(stderr, "%s\n", Line.c_str());
  const std::string Held = Said.Finish();
  EXPECT_EQ(Held.size(), 1024u * 1024u);
}

TEST(WindowsErrorCapture, CapturesAgainOnceFinished) {
  {
    ErrorCapture First;
    std::fprintf(stderr, "one\n");
  }
  ErrorCapture Second;
  std::fprintf(stderr, "two\n");
  EXPECT_EQ(Second.Finish(), "two\n");
}

TEST(WindowsDesktop, TheLabelsFontOpensFromInsideTheProgramInItsEightBySixteenStrike) {
  ASSERT_EQ(SDL_Init(0), 0);
  {
    const LabelFont Font;
    EXPECT_EQ(Font.CharWidth(), 8);
    EXPECT_EQ(Font.LineHeight(), 16);
    EXPECT_NE(Font.Render("Corvane Zintel"), nullptr);
  }
  SDL_Quit();
}

TEST(WindowsDesktop, TheClockReadsTheLocalTimeOfDay) {
  SYSTEMTIME Local{};
  const int Read = SecondsSinceMidnight();
  GetLocalTime(&Local);
  const int Expected = Local.wHour * 3600 + Local.wMinute * 60 + Local.wSecond;
  // A second may pass between the two readings, and midnight with it.
  EXPECT_TRUE(Read == Expected || Read + 1 == Expected || (Read == 86399 && Expected == 0)) << Read << " " << Expected;
}

TEST(WindowsDesktop, OnlyTheWindowsDriverIsTried) { EXPECT_STREQ(VideoDrivers(), "windows"); }

}  // namespace
}  // namespace zintel
