// zintel_check: the game's `--replay FILE --check` in a build with no window (the sanitizers'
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
    std::fputs("zintel: this build has no window: it only checks a replay (--replay FILE --check)\n", stderr);
    return zintel::RefusedStatus;
  }
  const zintel::ReplayVerdict Verdict = zintel::CheckReplayFile(Asked.Replay);
  std::fputs(Verdict.Output.c_str(), stdout);
  std::fflush(stdout);
  std::fputs(Verdict.Error.c_str(), stderr);
  return Verdict.Status;
}
