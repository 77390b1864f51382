// Reading the command line, without a display: what each command line asks for, and the one line
// that names what was refused.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"

namespace zintel {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, EachCommandLineAsksForWhatItSays) {
  struct Case {
    std::vector<std::string_view> Arguments;
    Action What;
    WindowMode Mode;
  };
  constexpr WindowMode Full = WindowMode::FullScreen;
  constexpr WindowMode Windowed = WindowMode::Windowed;
  const std::vector<Case> Cases{
      {{}, Action::Play, Full},
      {{"--window"}, Action::Play, Windowed},
      {{"--window", "--window"}, Action::Play, Windowed},
      {{"--"}, Action::Play, Full},
      {{"--window", "--"}, Action::Play, Windowed},
      {{"--help"}, Action::Help, Full},
      {{"-h"}, Action::Help, Full},
      {{"--version"}, Action::Version, Full},
      {{"--window", "--help"}, Action::Help, Windowed},
      {{"--version", "--window"}, Action::Version, Windowed},
      {{"--record", "a.replay"}, Action::Play, Full},
      {{"--replay", "a.replay", "--window"}, Action::Play, Windowed},
      {{"--check", "--replay", "a.replay"}, Action::Check, Full},
      {{"--check", "a.replay", "b.replay"}, Action::Check, Full},
      {{"a.replay", "--check"}, Action::Check, Full},
      {{"--check", "--", "-odd.replay"}, Action::Check, Full},
      // The word after --record is the file, whatever it looks like.
      {{"--record", "--help"}, Action::Play, Full},
  };
  for (const Case& C : Cases) {
    const CommandLine Read = ReadCommandLine(C.Arguments);
    std::ostringstream Line;
    for (const std::string_view A : C.Arguments) Line << " [" << A << "]";
    EXPECT_EQ(Read.What, C.What) << Line.str();
    EXPECT_EQ(Read.Mode, C.Mode) << Line.str();
    EXPECT_EQ(Read.Refusal, "") << Line.str();
  }
}

TEST(CommandLine, WhatItDoesNotKnowIsRefusedByName) {
  struct Case {
    std::vector<std::string_view> Arguments;
    std::string Refusal;
  };
  const std::vector<Case> Cases{
      {{"--bogus"}, "zintel: unknown option '--bogus'; see 'zintel --help'"},
      {{"-x"}, "zintel: unknown option '-x'; see 'zintel --help'"},
      // Options are spelt whole and exactly.
      {{"--Window"}, "zintel: unknown option '--Window'; see 'zintel --help'"},
      {{"--win"}, "zintel: unknown option '--win'; see 'zintel --help'"},
      {{"--window=yes"}, "zintel: unknown option '--window=yes'; see 'zintel --help'"},
      {{"-hv"}, "zintel: unknown option '-hv'; see 'zintel --help'"},
      {{"-help"}, "zintel: unknown option '-help'; see 'zintel --help'"},
      {{"--bogus", "--help"}, "zintel: unknown option '--bogus'; see 'zintel --help'"},
      // The game takes no arguments but its options.
      {{"level2"}, "zintel: unexpected argument 'level2'; see 'zintel --help'"},
      {{"--window", "level2"}, "zintel: unexpected argument 'level2'; see 'zintel --help'"},
      {{"-"}, "zintel: unexpected argument '-'; see 'zintel --help'"},
      {{""}, "zintel: unexpected argument ''; see 'zintel --help'"},
      {{"--record"}, "zintel: a file must follow '--record'; see 'zintel --help'"},
      {{"--window", "--replay"}, "zintel: a file must follow '--replay'; see 'zintel --help'"},
      {{"--record", ""}, "zintel: a file must follow '--record'; see 'zintel --help'"},
      {{"--check"}, "zintel: --check needs a FILE; see 'zintel --help'"},
      {{"--replay", "a", "--check", "--record", "b"},
       "zintel: --check records nothing: it takes no --record; see 'zintel --help'"},
      // Whatever the order of the words: what is refused is refused wherever it stands.
      {{"--help", "--bogus"}, "zintel: unknown option '--bogus'; see 'zintel --help'"},
      {{"--version", "extra"}, "zintel: unexpected argument 'extra'; see 'zintel --help'"},
      {{"--help", "stray"}, "zintel: unexpected argument 'stray'; see 'zintel --help'"},
      {{"--replay", "F", "--check", "--window"}, "zintel: --check shows nothing: it takes no --window; see 'zintel --help'"},
      {{"--window", "--check", "F"}, "zintel: --check shows nothing: it takes no --window; see 'zintel --help'"},
      {{"--help", "--version"}, "zintel: --help and --version are asked for one at a time; see 'zintel --help'"},
      {{"--version", "--record", "b"}, "zintel: --version takes no other option but --window; see 'zintel --help'"},
      {{"--help", "--check", "F"}, "zintel: --help takes no other option but --window; see 'zintel --help'"},
      {{"a.replay", "--replay", "b"}, "zintel: unexpected argument 'a.replay'; see 'zintel --help'"},
      // After -- even an option's name is only an argument.
      {{"--", "--help"}, "zintel: unexpected argument '--help'; see 'zintel --help'"},
  };
  for (const Case& C : Cases) {
    const CommandLine Read = ReadCommandLine(C.Arguments);
    EXPECT_EQ(Read.What, Action::Refuse) << C.Refusal;
    EXPECT_EQ(Read.Refusal, C.Refusal);
  }
}

TEST(CommandLine, ACheckTakesEveryFileNamedInOrderAndNamesThemWhenTheyComeAsItsWords) {
  struct Case {
    std::vector<std::string_view> Arguments;
    std::vector<std::string> Checked;
    bool Named;
  };
  const std::vector<Case> Cases{
      {{"--replay", "a", "--check"}, {"a"}, false},
      {{"--check", "a", "b", "c"}, {"a", "b", "c"}, true},
      {{"c", "--check", "a"}, {"c", "a"}, true},
      {{"--check", "b", "--replay", "a"}, {"a", "b"}, true},
      {{"--check", "--", "--help"}, {"--help"}, true},
  };
  for (const Case& C : Cases) {
    const CommandLine Read = ReadCommandLine(C.Arguments);
    EXPECT_EQ(Read.What, Action::Check) << C.Checked.front();
    EXPECT_EQ(Read.Checked, C.Checked);
    EXPECT_EQ(Read.Named, C.Named) << C.Checked.front();
  }
}

// Every option the help names is one the game knows.
TEST(CommandLine, TheHelpNamesOnlyOptionsThatAreKnownAndItsUsageLineNamesEach) {
  std::istringstream Help(HelpText());
  std::string Usage;
  std::getline(Help, Usage);
  int Named = 0;
  for (std::string Line; std::getline(Help, Line);) {
    if (Line.rfind("  -", 0) != 0) continue;
    std::istringstream Words(Line);
    std::vector<std::string> Asked;
    for (std::string Word; Words >> Word && (Word.front() == '-' || Word == "FILE");) {
      if (Word.back() == ',') Word.pop_back();
      Asked.push_back(Word);
    }
    for (size_t I = 0; I < Asked.size(); ++I) {
      if (Asked[I] == "FILE") continue;
      std::vector<std::string_view> One{Asked[I]};
      if (I + 1 < Asked.size() && Asked[I + 1] == "FILE") One.emplace_back("FILE");
      // --check asks for its replay.
      if (Asked[I] == "--check") {
        One.emplace_back("--replay");
        One.emplace_back("FILE");
      }
      EXPECT_NE(ReadCommandLine(One).What, Action::Refuse) << Asked[I];
      // The usage line names it too.
      EXPECT_NE(Usage.find(Asked[I]), std::string::npos) << Asked[I] << " is missing from " << Usage;
      ++Named;
    }
  }
  EXPECT_EQ(Named, 7) << HelpText();
}

}  // namespace
}  // namespace zintel
