#pragma once
// `zintel --replay FILE --check`: plays a replay headless, as fast as the machine can, and says
// whether the game this build plays is the one recorded, checkpoint by checkpoint. Needs no
// display, and nothing of any window system.

#include <streambuf>
#include <string>
#include <string_view>

#include "display/PictureSet.h"

namespace zintel {

struct ReplayVerdict {
  // 0 for a whole replay whose every checkpoint agrees, 1 where one differs, 2 for a file that
  // is not a whole replay of this format.
  int Status = 2;
  // "ticks T score S best B blips N" and its newline, from the state after the last tick played;
  // empty when not even the replay's opening could be read.
  std::string Output;
  // One line naming the fault, with its newline; empty for status 0.
  std::string Error;
};

class ReplayReader;
// The one line, with its newline, that names the fault Reader stopped at.
std::string ReplayFaultLine(std::string_view Name, const ReplayReader& Reader);

// The one line, with its newline, that says the file Name could not be read, by the error Error.
std::string CannotReadLine(std::string_view Name, int Error);

// Name is how the messages call the file.
ReplayVerdict CheckReplay(std::string_view Name, std::streambuf& From, const PictureSet& Pictures);
// Reads the file at Path, with the game's own pictures.
ReplayVerdict CheckReplayFile(const std::string& Path);

}  // namespace zintel
