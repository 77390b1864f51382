#pragma once
// The pictures and the icon the game carries inside its executable, decoded at start-up.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "display/PictureSet.h"

namespace zintel {

// A picture that will not decode: the message names it and says what is wrong.
class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes a single-frame GIF held in memory into a canvas of packed colours.
Canvas DecodeGif(const unsigned char* Data, size_t Size, const char* Name);

// The five backdrops and the ending picture, picBG(0) to picBG(5).
PictureSet LoadPictures();

// The window's icon: Width x Height pixels, each 0xAARRGGBB, row after row.
struct IconImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;
};
IconImage LoadIcon();

}  // namespace zintel
