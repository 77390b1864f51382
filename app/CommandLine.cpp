#include "app/CommandLine.h"

namespace zintel {

namespace {

constexpr std::string_view SeeHelp = "; see 'zintel --help'";

CommandLine Refused(std::string_view Line) {
  CommandLine Refusal;
  Refusal.What = CommandLine::Action::Refuse;
  Refusal.Refusal = "zintel: " + std::string(Line) + std::string(SeeHelp);
  return Refusal;
}

CommandLine Refused(std::string_view What, std::string_view Word) {
  return Refused(std::string(What) + " '" + std::string(Word) + "'");
}

}  // namespace

CommandLine ReadCommandLine(std::span<const std::string_view> Arguments) {
  CommandLine Asked;
  bool OptionsEnded = false;
  bool Check = false;
  for (size_t At = 0; At < Arguments.size(); ++At) {
    const std::string_view Word = Arguments[At];
    const bool Option = !OptionsEnded && Word.size() > 1 && Word.front() == '-';
    if (!Option) return Refused("unexpected argument", Word);
    if (Word == "--") {
      // Everything after it would be an argument, and the game takes none.
      OptionsEnded = true;
    } else if (Word == "--window") {
      Asked.Mode = WindowMode::Windowed;
    } else if (Word == "--record" || Word == "--replay") {
      // Whatever the next word is, it names the file: a file may be called "-x".
      if (At + 1 == Arguments.size() || Arguments[At + 1].empty()) return Refused("a file must follow", Word);
      (Word == "--record" ? Asked.Record : Asked.Replay) = Arguments[++At];
    } else if (Word == "--check") {
      Check = true;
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
  if (Check) {
    if (Asked.Replay.empty()) return Refused("--check needs --replay FILE");
    if (!Asked.Record.empty()) return Refused("--check records nothing: it takes no --record");
    Asked.What = CommandLine::Action::Check;
  }
  return Asked;
}

std::string HelpText() {
  return "Usage: zintel [--window] [--record FILE] [--replay FILE [--check]]\n"
         "A small arcade game: steer the paddle at the bottom, catch the green blips.\n"
         "\n"
         "Options:\n"
         "  --window          play in a window of its own instead of covering the screen\n"
         "  --record FILE     keep the game in FILE, a new file, as a replay\n"
         "  --replay FILE     show the game a replay holds: P pauses it, Up and Down\n"
         "                    step its speed, Left or Right takes over from there\n"
         "  --check           with --replay: play it with no display, print\n"
         "                    'ticks T score S best B blips N', and end with 0 if every\n"
         "                    checkpoint agrees, 1 if one differs, 2 if FILE is not a\n"
         "                    whole replay\n"
         "  -h, --help        print this help and end\n"
         "  --version         print the version and end\n"
         "\n"
         "Keys:\n"
         "  Left, Right       move your paddle one step (hold for more)\n"
         "  P                 pause and resume\n"
         "  S                 switch gravity on and off\n"
         "  Esc               quit\n"
         "  F11, Alt+Enter    switch between covering the screen and a window\n";
}

std::string VersionText() { return "zintel " ZINTEL_VERSION "\n"; }

}  // namespace zintel
