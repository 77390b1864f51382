#include "app/CommandLine.h"

namespace zintel {

namespace {

constexpr std::string_view SeeHelp = "; see 'zintel --help'";

CommandLine Refused(std::string_view What, std::string_view Word) {
  CommandLine Refusal;
  Refusal.What = CommandLine::Action::Refuse;
  Refusal.Refusal = "zintel: " + std::string(What) + " '" + std::string(Word) + "'" + std::string(SeeHelp);
  return Refusal;
}

}  // namespace

CommandLine ReadCommandLine(std::span<const std::string_view> Arguments) {
  CommandLine Asked;
  bool OptionsEnded = false;
  for (const std::string_view Word : Arguments) {
    const bool Option = !OptionsEnded && Word.size() > 1 && Word.front() == '-';
    if (!Option) return Refused("unexpected argument", Word);
    if (Word == "--") {
      // Everything after it would be an argument, and the game takes none.
      OptionsEnded = true;
    } else if (Word == "--window") {
      Asked.Mode = WindowMode::Windowed;
    } else if (Word == "--help" || Word == "-h") {
      Asked.What = CommandLine::Action::Help;
      return Asked;
    } else if (Word == "--version") {
      Asked.What = CommandLine::Action::Version;
      return Asked;
    } else {
      return Refused("unknown option", Word);
    }
  }
  return Asked;
}

std::string HelpText() {
  return "Usage: zintel [--window] [-h | --help] [--version]\n"
         "A small arcade game: steer the paddle at the bottom, catch the green blips.\n"
         "\n"
         "Options:\n"
         "  --window      play in a window of its own instead of covering the screen\n"
         "  -h, --help    print this help and end\n"
         "  --version     print the version and end\n"
         "\n"
         "Keys:\n"
         "  Left, Right       move your paddle one step (hold for more)\n"
         "  P                 pause and resume\n"
         "  S                 switch gravity on and off\n"
         "  Esc               quit\n"
         "  Enter             at the ending, play again (as a tap or a controller's A does)\n"
         "  F11, Alt+Enter    switch between covering the screen and a window\n";
}

std::string VersionText() { return "zintel " ZINTEL_VERSION "\n"; }

}  // namespace zintel
