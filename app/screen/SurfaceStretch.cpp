#include "app/screen/SurfaceStretch.h"

#include <cstddef>
#include <cstring>

namespace zintel {

namespace {

// Red + 256 green + 65536 blue, stored little-endian: SDL's XBGR8888.
constexpr Uint32 CanvasFormat = SDL_PIXELFORMAT_XBGR8888;

// One destination row from a converted source row, Bytes to a pixel.
template <size_t Bytes>
void Widen(const Uint8* In, Uint8* Out, const int* Columns, int Count) {
  for (int X = 0; X < Count; ++X) std::memcpy(Out + static_cast<ptrdiff_t>(X) * Bytes, In + Columns[X], Bytes);
}

}  // namespace

bool SurfaceStretch::Convert(const int32_t* Source, int SourceWidth, SDL_Rect From, const SDL_PixelFormat* Format) {
  const size_t RowBytes = static_cast<size_t>(From.w) * Format->BytesPerPixel;
  Converted.resize(RowBytes * static_cast<size_t>(From.h));
  const int32_t* First = Source + static_cast<ptrdiff_t>(From.y) * SourceWidth + From.x;
  const int SourcePitch = SourceWidth * static_cast<int>(sizeof(int32_t));
  if (!SDL_ISPIXELFORMAT_INDEXED(Format->format)) {
    return SDL_ConvertPixels(From.w, From.h, CanvasFormat, First, SourcePitch, Format->format, Converted.data(),
                             static_cast<int>(RowBytes)) == 0;
  }
  // A palette has no layout to convert to: each colour takes its nearest entry.
  if (Format->BytesPerPixel != 1 || Format->BitsPerPixel != 8) return false;
  for (int Y = 0; Y < From.h; ++Y) {
    const int32_t* In = First + static_cast<ptrdiff_t>(Y) * SourceWidth;
    Uint8* Out = Converted.data() + static_cast<size_t>(Y) * RowBytes;
    for (int X = 0; X < From.w; ++X) {
      const auto C = static_cast<Uint32>(In[X]);
      Out[X] = static_cast<Uint8>(SDL_MapRGB(Format, C & 0xFFU, (C >> 8U) & 0xFFU, (C >> 16U) & 0xFFU));
    }
  }
  return true;
}

bool SurfaceStretch::Draw(const int32_t* Source, int SourceWidth, SDL_Rect From, SDL_Surface* Target, SDL_Rect To,
                          const std::vector<SDL_Rect>* Parts) {
  const SDL_Rect Bounds{0, 0, Target->w, Target->h};
  SDL_Rect Shown{};
  if (From.w <= 0 || From.h <= 0 || SDL_IntersectRect(&To, &Bounds, &Shown) == SDL_FALSE) return true;
  const SDL_PixelFormat* Format = Target->format;
  const int Bytes = Format->BytesPerPixel;
  if (Bytes < 1 || Bytes > 4 || !Convert(Source, SourceWidth, From, Format)) return false;

  const Layout Now{From.w, To.x, To.w, Shown.x, Shown.w, Bytes};
  if (!(Now == ColumnsFor)) {
    Columns.resize(static_cast<size_t>(Shown.w));
    for (int X = 0; X < Shown.w; ++X) {
      Columns[static_cast<size_t>(X)] = StretchSourceOf(Shown.x - To.x + X, From.w, To.w, Block) * Bytes;
    }
    ColumnsFor = Now;
  }
  const size_t RowBytes = static_cast<size_t>(From.w) * static_cast<size_t>(Bytes);
  auto* Pixels = static_cast<Uint8*>(Target->pixels);
  const auto DrawPart = [&](const SDL_Rect& Asked) {
    SDL_Rect Part{};
    if (SDL_IntersectRect(&Asked, &Shown, &Part) == SDL_FALSE) return;
    const size_t LineBytes = static_cast<size_t>(Part.w) * static_cast<size_t>(Bytes);
    const int* PartColumns = Columns.data() + (Part.x - Shown.x);
    const Uint8* Above = nullptr;
    int AboveRow = -1;
    for (int Y = Part.y; Y < Part.y + Part.h; ++Y) {
      Uint8* Line = Pixels + static_cast<ptrdiff_t>(Y) * Target->pitch + static_cast<ptrdiff_t>(Part.x) * Bytes;
      const int Row = StretchSourceOf(Y - To.y, From.h, To.h, Block);
      if (Above != nullptr && Row == AboveRow) {
        std::memcpy(Line, Above, LineBytes);
        continue;
      }
      const Uint8* In = Converted.data() + static_cast<size_t>(Row) * RowBytes;
      switch (Bytes) {
        case 4:
          Widen<4>(In, Line, PartColumns, Part.w);
          break;
        case 3:
          Widen<3>(In, Line, PartColumns, Part.w);
          break;
        case 2:
          Widen<2>(In, Line, PartColumns, Part.w);
          break;
        default:
          Widen<1>(In, Line, PartColumns, Part.w);
          break;
      }
      Above = Line;
      AboveRow = Row;
    }
  };
  if (Parts == nullptr) {
    DrawPart(Shown);
  } else {
    for (const SDL_Rect& Part : *Parts) DrawPart(Part);
  }
  return true;
}

}  // namespace zintel
