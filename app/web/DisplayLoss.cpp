// On a web page: the canvas is the display, and it lasts as long as the page does. Nothing is
// left to take over: a page that is closed ends the game with it.
#include "app/DisplayLoss.h"

namespace zintel {

void EndOnLostDisplay(const char* /*Driver*/) {}

}  // namespace zintel
