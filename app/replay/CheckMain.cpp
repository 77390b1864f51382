// zintel_check: the game's `--check FILE...` in a build with no window (the sanitizers'
// build, the page's build under node), so every build of the rules can say whether it plays the
// recorded game. It takes the game's command line and answers only that; anything else is
// refused as the game refuses what it does not know.

#include <cstdio>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/replay/ReplayCheck.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> Arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const zintel::CommandLine Asked = zintel::ReadCommandLine(Arguments);
  if (Asked.What == zintel::CommandLine::Action::Refuse) {
    std::fprintf(stderr, "%s\n", Asked.Refusal.c_str());
    return zintel::RefusedStatus;
  }
  if (Asked.What != zintel::CommandLine::Action::Check) {
    std::fputs("zintel: this build has no window: it only checks replays (--check FILE...)\n", stderr);
    return zintel::RefusedStatus;
  }
  return zintel::CheckReplayFiles(Asked.Checked, Asked.Named, [](const std::string& Text, bool Error) {
    std::FILE* To = Error ? stderr : stdout;
    return std::fputs(Text.c_str(), To) >= 0 && std::fflush(To) == 0;
  });
}
