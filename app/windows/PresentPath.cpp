// On Windows: the window's own pixels, copied to the screen by Windows itself.
#include "app/PresentPath.h"

namespace zintel {

// Measured under Wine (bench/windows): drawing into the window's surface costs the game less
// than SDL's accelerated renderer for a picture this small, and needs no graphics driver at all.
PresentPath ChoosePresentPath() { return PresentPath::Software; }

}  // namespace zintel
