#pragma once
// The bytes of the picture files as the build embedded them, before any decoding.

#include <array>
#include <cstddef>

#include "display/PictureSet.h"

namespace zintel {

struct EmbeddedFile {
  const char* Name;  // the picture's name for messages: its picBG index and its file
  const unsigned char* Data;
  size_t Size;
};

// picBG(0) to picBG(5), in that order.
const std::array<EmbeddedFile, PictureCount>& EmbeddedPictures();
const EmbeddedFile& EmbeddedIcon();

}  // namespace zintel
