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
  bool Windowed = false;
  bool Help = false;
  bool Version = false;
  for (size_t At = 0; At < Arguments.size(); ++At) {
    const std::string_view Word = Arguments[At];
    const bool Option = !OptionsEnded && Word.size() > 1 && Word.front() == '-';
    if (!Option) {
      // A plain word is refused once every word is read, unless --check takes it as a file.
      if (Word.empty()) return Refused("unexpected argument", Word);
      Asked.Checked.emplace_back(Word);
    } else if (Word == "--") {
      // Everything after it is a plain word, whatever it looks like.
      OptionsEnded = true;
    } else if (Word == "--window") {
      Windowed = true;
    } else if (Word == "--record" || Word == "--replay") {
      // Whatever the next word is, it names the file: a file may be called "-x".
      if (At + 1 == Arguments.size() || Arguments[At + 1].empty()) return Refused("a file must follow", Word);
      (Word == "--record" ? Asked.Record : Asked.Replay) = Arguments[++At];
    } else if (Word == "--check") {
      Check = true;
    } else if (Word == "--help" || Word == "-h") {
      Help = true;
    } else if (Word == "--version") {
      Version = true;
    } else {
      return Refused("unknown option", Word);
    }
  }
  // Only --check takes plain words, each a file to check.
  if (!Check && !Asked.Checked.empty()) return Refused("unexpected argument", Asked.Checked.front());
  if (Help || Version) {
    // The help and the version take nothing else that asks for something.
    if (Check || !Asked.Record.empty() || !Asked.Replay.empty()) {
      return Refused(std::string(Help ? "--help" : "--version") + " takes no other option but --window");
    }
    if (Help && Version) return Refused("--help and --version are asked for one at a time");
    Asked.What = Help ? CommandLine::Action::Help : CommandLine::Action::Version;
  }
  if (Windowed) Asked.Mode = WindowMode::Windowed;
  if (Check) {
    if (Asked.Replay.empty() && Asked.Checked.empty()) return Refused("--check needs a FILE");
    if (!Asked.Record.empty()) return Refused("--check records nothing: it takes no --record");
    if (Windowed) return Refused("--check shows nothing: it takes no --window");
    // --replay FILE --check answers as it always has; --check FILE... names each file it answers for.
    Asked.Named = !Asked.Checked.empty();
    if (!Asked.Replay.empty()) Asked.Checked.insert(Asked.Checked.begin(), Asked.Replay);
    Asked.What = CommandLine::Action::Check;
  }
  return Asked;
}

std::string HelpText() {
  return "Usage: zintel [--window] [--record FILE] [--replay FILE] | --check FILE... | -h | --help | --version\n"
         "A small arcade game: steer the paddle at the bottom, catch the green blips.\n"
         "\n"
         "Options:\n"
         "  --window          play in a window of its own instead of covering the screen\n"
         "  --record FILE     keep the game in FILE, a new file, as a replay\n"
         "  --replay FILE     show the game a replay holds (its keys below)\n"
         "  --check FILE...   play each replay with no display, print one line each,\n"
         "                    'FILE: ticks T score S best B blips N', and end with 0 if\n"
         "                    every checkpoint of every file agrees, 1 if one differs,\n"
         "                    2 if a FILE is not a whole replay (the worst of them);\n"
         "                    --replay FILE --check prints FILE's line without its name\n"
         "  -h, --help        print this help and end\n"
         "  --version         print the version and end\n"
         "\n"
         "Keys:\n"
         "  Left, Right       move your paddle one step (hold for more)\n"
         "  P                 pause and resume\n"
         "  S                 switch gravity on and off\n"
         "  Esc               quit\n"
         "  Enter             at the ending, play again (as a tap or a controller's A does)\n"
         "  F11, Alt+Enter    switch between covering the screen and a window\n"
         "\n"
         "Keys of a replay:\n"
         "  P                 pause and resume the replay\n"
         "  Up, Down          step its speed, from 1/4x to 8x and as fast as it draws\n"
         "  PageUp, PageDown  go back or on 5 seconds\n"
         "  Home, End         go to its start or its last tick\n"
         "  Left, Right       take over: play on from this very tick\n";
}

std::string VersionText() { return "zintel " ZINTEL_VERSION "\n"; }

}  // namespace zintel
