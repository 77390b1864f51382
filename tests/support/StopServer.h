#pragma once
// Ending a display server a test started: the signal the test chose, and if the server is still
// there ten seconds later, SIGKILL.

#include <sys/types.h>

namespace zintel::support {

// Sends Signal to the child Server and waits until it has ended.
void StopServer(pid_t Server, int Signal);

}  // namespace zintel::support
