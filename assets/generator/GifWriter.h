#pragma once
// Writes one indexed image as a single-frame GIF89a file.

#include <string>
#include <vector>

#include "Ramp.h"

namespace picgen {

// Pixels are table indices, row after row. Transparent is the index marked transparent, or -1 for
// none (then the file has no extension block at all).
void WriteGif(const std::string& Path, int Width, int Height, const std::vector<uint8_t>& Pixels,
              const std::vector<Rgb>& Table, int Transparent = -1);

}  // namespace picgen
