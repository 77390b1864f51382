#include "Fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>
#include <string>

namespace picgen {
namespace {

constexpr const char* BoldSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

cairo_font_face_t* BoldSansFace() {
  static cairo_font_face_t* CairoFace = nullptr;
  if (CairoFace != nullptr) return CairoFace;
  FT_Library Library = nullptr;
  if (FT_Init_FreeType(&Library) != 0) throw std::runtime_error("FreeType");
  FT_Face Face = nullptr;
  if (FT_New_Face(Library, BoldSansFile, 0, &Face) != 0) {
    throw std::runtime_error(std::string("cannot open ") + BoldSansFile + " (package fonts-dejavu-core)");
  }
  CairoFace = cairo_ft_font_face_create_for_ft_face(Face, 0);
  return CairoFace;
}

}  // namespace

void UseBoldSans(cairo_t* Cr, double Size, double Width) {
  cairo_set_font_face(Cr, BoldSansFace());
  cairo_matrix_t Matrix;
  cairo_matrix_init_scale(&Matrix, Size * Width, Size);
  cairo_set_font_matrix(Cr, &Matrix);
  cairo_font_options_t* Options = cairo_font_options_create();
  cairo_font_options_set_antialias(Options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(Options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(Options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(Cr, Options);
  cairo_font_options_destroy(Options);
}

}  // namespace picgen
