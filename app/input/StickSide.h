#pragma once
// Which way a controller's left stick steers.

namespace zintel {

// Where the stick points, -1 left, 0 neither, 1 right, for its value (SDL's, -32768 to 32767)
// and where it pointed before. It points once past a quarter of its travel and stops only back
// inside three sixteenths, so a stick trembling at the quarter is one steady hold.
int StickSide(int Before, int Value);

}  // namespace zintel
