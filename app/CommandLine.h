#pragma once
// What the player asks for when starting the game: to play (covering the screen, or in a window
// of its own; recording the game, watching a replay), to check a replay, to read the help or the
// version, or something the game does not know, which it refuses before any window opens.
// Reading it needs nothing of any window system.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/WindowMode.h"

namespace zintel {

struct CommandLine {
  enum class Action { Play, Check, Help, Version, Refuse };

  Action What = Action::Play;
  WindowMode Mode = WindowMode::FullScreen;
  // The file to record the game into (--record), and the replay to play (--replay); empty for none.
  std::string Record;
  std::string Replay;
  // For Check: the files to check, in the order named (--replay's first).
  std::vector<std::string> Checked;
  // For Check: whether each answer names its file (--check FILE...), or there is only --replay's.
  bool Named = false;
  // For Refuse: the one line, without its newline, naming what was refused.
  std::string Refusal;
};

// Arguments are the words after the program's name. Every word is read before anything is
// decided, so their order changes nothing: a word not understood is refused wherever it stands,
// even after --help. --window, --record FILE, --replay FILE and --check may come anywhere, the
// file always as the word after its option; plain words are the files --check checks. The help
// and the version take nothing else but --window; --check records nothing and shows nothing.
CommandLine ReadCommandLine(std::span<const std::string_view> Arguments);

// What --help prints: the options and the keys, in whole lines.
std::string HelpText();
// What --version prints: "zintel" and the version, one line.
std::string VersionText();

// The status the program ends with after answering: 0 for the help and the version, 2 for a
// command line it refused.
inline constexpr int RefusedStatus = 2;

}  // namespace zintel
