#pragma once
// The Debian DejaVu fonts, loaded from their files so that the drawing never depends on what
// font configuration a machine has.

#include <cairo.h>

namespace picgen {

// Selects DejaVu Sans Bold, Size pixels high and Width times its own width, on Cr: unhinted and
// grey anti-aliased.
void UseBoldSans(cairo_t* Cr, double Size, double Width = 1.0);

}  // namespace picgen
