#include "GifWriter.h"

#include <gif_lib.h>

#include <fstream>
#include <stdexcept>

namespace picgen {
namespace {

int WriteToVector(GifFileType* File, const GifByteType* Bytes, int Count) {
  auto* Out = static_cast<std::vector<unsigned char>*>(File->UserData);
  Out->insert(Out->end(), Bytes, Bytes + Count);
  return Count;
}

void Check(int Result, GifFileType* File, const char* What) {
  if (Result != GIF_OK) throw std::runtime_error(std::string("GIF writing failed at ") + What + ": " +
                                                 GifErrorString(File->Error));
}

}  // namespace

void WriteGif(const std::string& Path, int Width, int Height, const std::vector<uint8_t>& Pixels,
              const std::vector<Rgb>& Table, int Transparent) {
  int Bits = 1;
  while ((1 << Bits) < static_cast<int>(Table.size())) ++Bits;
  if ((1 << Bits) != static_cast<int>(Table.size())) throw std::invalid_argument("table size not a power of two");
  if (Pixels.size() != static_cast<size_t>(Width) * Height) throw std::invalid_argument("pixel count");

  std::vector<GifColorType> Colours;
  Colours.reserve(Table.size());
  for (const Rgb& C : Table) Colours.push_back(GifColorType{C.R, C.G, C.B});
  ColorMapObject* Map = GifMakeMapObject(static_cast<int>(Colours.size()), Colours.data());

  std::vector<unsigned char> Bytes;
  int Error = 0;
  GifFileType* File = EGifOpen(&Bytes, WriteToVector, &Error);
  if (File == nullptr) throw std::runtime_error("EGifOpen failed");
  EGifSetGifVersion(File, true);
  Check(EGifPutScreenDesc(File, Width, Height, Bits, 0, Map), File, "screen");
  if (Transparent >= 0) {
    GraphicsControlBlock Control{};
    Control.DisposalMode = DISPOSAL_UNSPECIFIED;
    Control.DelayTime = 0;
    Control.TransparentColor = Transparent;
    GifByteType Extension[4];
    const size_t Length = EGifGCBToExtension(&Control, Extension);
    Check(EGifPutExtension(File, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(Length), Extension), File, "control");
  }
  Check(EGifPutImageDesc(File, 0, 0, Width, Height, false, nullptr), File, "image");
  std::vector<GifPixelType> Row(static_cast<size_t>(Width));
  for (int Py = 0; Py < Height; ++Py) {
    for (int Px = 0; Px < Width; ++Px) Row[static_cast<size_t>(Px)] = Pixels[static_cast<size_t>(Py) * Width + Px];
    Check(EGifPutLine(File, Row.data(), Width), File, "pixels");
  }
  if (EGifCloseFile(File, &Error) != GIF_OK) throw std::runtime_error("EGifCloseFile failed");
  GifFreeMapObject(Map);

  std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
  Out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
  if (!Out) throw std::runtime_error("cannot write " + Path);
}

}  // namespace picgen
