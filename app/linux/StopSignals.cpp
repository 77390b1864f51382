// On Linux desktops: SIGINT and SIGTERM, which SDL turns into the same request to quit as the
// window's close, and SIGHUP and SIGQUIT, which the game's loop answers the same way. The game
// answers at its next pass; a second one before it has ends it at once, as a program stuck
// somewhere would be by a player asking twice.
#include <signal.h>

#include "app/Desktop.h"

namespace zintel {

namespace {

struct sigaction SdlsOwn[2];
volatile sig_atomic_t Asked = 0;
// SIGHUP or SIGQUIT, once one came.
volatile sig_atomic_t Ending = 0;

// Whether Signal is the first request to stop; a second ends the game as the signal itself would
// have, once the handler returns.
bool FirstStop(int Signal) {
  if (Asked != 0) {
    signal(Signal, SIG_DFL);
    raise(Signal);
    return false;
  }
  Asked = 1;
  return true;
}

void Stop(int Signal);

void Take(int Signal, void (*Handler)(int), struct sigaction* Previous) {
  struct sigaction Ours {};
  Ours.sa_handler = Handler;
  sigemptyset(&Ours.sa_mask);
  sigaction(Signal, &Ours, Previous);
}

void Stop(int Signal) {
  if (!FirstStop(Signal)) return;
  SdlsOwn[Signal == SIGINT ? 0 : 1].sa_handler(Signal);
  // SDL's handler puts itself back in place; this one goes back over it.
  Take(Signal, Stop, nullptr);
}

void AskToEnd(int Signal) {
  if (FirstStop(Signal)) Ending = Signal;
}

}  // namespace

void FollowEndingSignals() {
  for (const int Signal : {SIGHUP, SIGQUIT}) {
    struct sigaction Current {};
    sigaction(Signal, nullptr, &Current);
    if ((Current.sa_flags & SA_SIGINFO) != 0 || Current.sa_handler != SIG_DFL) continue;
    Take(Signal, AskToEnd, nullptr);
  }
  // The write that meets the limit fails with EFBIG instead, and the recording says so.
  signal(SIGXFSZ, SIG_IGN);
}

int EndingSignal() { return Ending; }

void EndBySignal(int Signal) {
  signal(Signal, SIG_DFL);
  raise(Signal);
}

void EndOnSecondStop() {
  for (const int Signal : {SIGINT, SIGTERM}) {
    struct sigaction Current {};
    sigaction(Signal, nullptr, &Current);
    // Only where SDL took the signal: otherwise it ends or is ignored as the player set it up.
    if ((Current.sa_flags & SA_SIGINFO) != 0 || Current.sa_handler == SIG_DFL || Current.sa_handler == SIG_IGN) continue;
    Take(Signal, Stop, &SdlsOwn[Signal == SIGINT ? 0 : 1]);
  }
}

}  // namespace zintel
