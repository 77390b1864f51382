#pragma once
// The labels' font file as the build embedded it, for the systems that have no Terminus of their
// own to open: the game then needs no file beside it.

#include "assets/EmbeddedFiles.h"

namespace zintel {

const EmbeddedFile& EmbeddedLabelFont();

}  // namespace zintel
