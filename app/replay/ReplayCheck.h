#pragma once
// `zintel --replay FILE --check`: plays a replay headless, as fast as the machine can, and says
// whether the game this build plays is the one recorded, checkpoint by checkpoint. Needs no
// display, and nothing of any window system.

#include <functional>
#include <span>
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
// Reads the file at Path, with Pictures (the game's own, decoded once for many files).
ReplayVerdict CheckReplayFile(const std::string& Path, const PictureSet& Pictures);

// `--check FILE...`: checks each file in turn in this one process and hands Say what it has to
// say of it as soon as it is checked: its "ticks" line on the output (after "FILE: " if Named),
// its fault on the errors. Say returns false when it could not write it. Returns the status the
// check ends with: the worst of the files', and at least 1 if an answer was not written.
using CheckSay = std::function<bool(const std::string& Text, bool Error)>;
int CheckReplayFiles(std::span<const std::string> Paths, bool Named, const CheckSay& Say);

}  // namespace zintel
