#include "assets/Pictures.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "assets/EmbeddedFiles.h"

namespace zintel {
namespace {

// The size each picture must have: the backdrops are as large as the canvas.
constexpr int BackdropWidth = 108;
constexpr int BackdropHeight = 103;
constexpr int EndingWidth = 206;
constexpr int EndingHeight = 216;
constexpr int IconSize = 32;

struct MemoryReader {
  const unsigned char* Data;
  size_t Size;
  size_t Offset = 0;
};

int ReadFromMemory(GifFileType* File, GifByteType* Into, int Wanted) {
  auto* Reader = static_cast<MemoryReader*>(File->UserData);
  const size_t Count = std::min(static_cast<size_t>(std::max(Wanted, 0)), Reader->Size - Reader->Offset);
  std::memcpy(Into, Reader->Data + Reader->Offset, Count);
  Reader->Offset += Count;
  return static_cast<int>(Count);
}

struct GifCloser {
  void operator()(GifFileType* File) const {
    int Error = 0;
    DGifCloseFile(File, &Error);
  }
};

[[noreturn]] void Fail(const char* Name, const std::string& What) {
  throw PictureError(std::string("picture ") + (Name != nullptr ? Name : "(unnamed)") + ": " + What);
}

std::string GifMessage(int Error) {
  const char* Text = GifErrorString(Error);
  return Text != nullptr ? Text : "unknown GIF error " + std::to_string(Error);
}

// The first frame of a GIF as colour-table indices, with the table it uses and the index marked
// transparent (-1 for none).
struct IndexedImage {
  int Width = 0;
  int Height = 0;
  std::vector<GifByteType> Indices;
  std::vector<GifColorType> Colours;
  int Transparent = -1;
};

IndexedImage DecodeIndexed(const unsigned char* Data, size_t Size, const char* Name) {
  if (Data == nullptr || Size == 0) Fail(Name, "no data");
  MemoryReader Reader{Data, Size};
  int Error = 0;
  std::unique_ptr<GifFileType, GifCloser> File(DGifOpen(&Reader, ReadFromMemory, &Error));
  if (!File) Fail(Name, "not a GIF file (" + GifMessage(Error) + ")");
  if (DGifSlurp(File.get()) != GIF_OK) Fail(Name, "damaged GIF data (" + GifMessage(File->Error) + ")");
  if (File->ImageCount < 1) Fail(Name, "holds no image");

  const SavedImage& Frame = File->SavedImages[0];
  const GifImageDesc& Desc = Frame.ImageDesc;
  const ColorMapObject* Map = Desc.ColorMap != nullptr ? Desc.ColorMap : File->SColorMap;
  if (Map == nullptr || Map->Colors == nullptr) Fail(Name, "has no colour table");
  if (Desc.Width <= 0 || Desc.Height <= 0 || Desc.Left != 0 || Desc.Top != 0 || Desc.Width != File->SWidth ||
      Desc.Height != File->SHeight) {
    Fail(Name, "its image does not cover its " + std::to_string(File->SWidth) + " x " +
                   std::to_string(File->SHeight) + " screen");
  }
  if (Frame.RasterBits == nullptr) Fail(Name, "has no pixels");

  IndexedImage Image;
  Image.Width = Desc.Width;
  Image.Height = Desc.Height;
  const size_t Count = static_cast<size_t>(Desc.Width) * static_cast<size_t>(Desc.Height);
  Image.Indices.assign(Frame.RasterBits, Frame.RasterBits + Count);
  Image.Colours.assign(Map->Colors, Map->Colors + Map->ColorCount);
  for (const GifByteType Index : Image.Indices) {
    if (Index >= Image.Colours.size()) {
      Fail(Name, "a pixel uses colour " + std::to_string(Index) + " of a table of " +
                     std::to_string(Image.Colours.size()));
    }
  }
  GraphicsControlBlock Control;
  if (DGifSavedExtensionToGCB(File.get(), 0, &Control) == GIF_OK) Image.Transparent = Control.TransparentColor;
  return Image;
}

void RequireSize(const Canvas& Picture, int Width, int Height, const char* Name) {
  if (Picture.WidthPixels() != Width || Picture.HeightPixels() != Height) {
    Fail(Name, "is " + std::to_string(Picture.WidthPixels()) + " x " + std::to_string(Picture.HeightPixels()) +
                   " pixels, not " + std::to_string(Width) + " x " + std::to_string(Height));
  }
}

Canvas LoadPicture(int Index) {
  const EmbeddedFile& File = EmbeddedPictures()[static_cast<size_t>(Index)];
  Canvas Picture = DecodeGif(File.Data, File.Size, File.Name);
  if (Index == EndingPicture) {
    RequireSize(Picture, EndingWidth, EndingHeight, File.Name);
  } else {
    RequireSize(Picture, BackdropWidth, BackdropHeight, File.Name);
  }
  return Picture;
}

}  // namespace

Canvas DecodeGif(const unsigned char* Data, size_t Size, const char* Name) {
  const IndexedImage Image = DecodeIndexed(Data, Size, Name);
  Canvas Picture(Image.Width, Image.Height);
  for (int Py = 0; Py < Image.Height; ++Py) {
    for (int Px = 0; Px < Image.Width; ++Px) {
      const GifColorType& C = Image.Colours[Image.Indices[static_cast<size_t>(Py) * Image.Width + Px]];
      Picture.SetPixel(Px, Py, RGB(C.Red, C.Green, C.Blue));
    }
  }
  return Picture;
}

PictureSet LoadPictures() {
  return {LoadPicture(0), LoadPicture(1), LoadPicture(2), LoadPicture(3), LoadPicture(4), LoadPicture(5)};
}

IconImage LoadIcon() {
  const EmbeddedFile& File = EmbeddedIcon();
  const IndexedImage Image = DecodeIndexed(File.Data, File.Size, File.Name);
  if (Image.Width != IconSize || Image.Height != IconSize) {
    Fail(File.Name, "is " + std::to_string(Image.Width) + " x " + std::to_string(Image.Height) + " pixels, not " +
                        std::to_string(IconSize) + " x " + std::to_string(IconSize));
  }
  IconImage Icon;
  Icon.Width = Image.Width;
  Icon.Height = Image.Height;
  Icon.Pixels.reserve(Image.Indices.size());
  for (const GifByteType Index : Image.Indices) {
    if (Index == Image.Transparent) {
      Icon.Pixels.push_back(0);
      continue;
    }
    const GifColorType& C = Image.Colours[Index];
    Icon.Pixels.push_back(0xFF000000U | (static_cast<uint32_t>(C.Red) << 16) | (static_cast<uint32_t>(C.Green) << 8) |
                          C.Blue);
  }
  return Icon;
}

}  // namespace zintel
