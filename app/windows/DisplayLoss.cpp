// On Windows: nothing to take over. A Windows desktop does not go away under a running program
// the way an X server can: when the session ends, Windows asks every window to close, SDL turns
// that into its quit event and the game ends as it does on Esc. A monitor unplugged moves the
// window to one that is left, which the game follows as any change of the window's size.
#include "app/DisplayLoss.h"

namespace zintel {

void EndOnLostDisplay(const char* /*Driver*/) {}

}  // namespace zintel
