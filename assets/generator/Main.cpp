// Draws every picture and the icon and writes them under the directory given (the repository's
// assets/): pictures/*.gif, icon/zintel.gif, icon/hicolor/<size>/apps/zintel.png and the web
// page's icon/page/zintel-<size>.png. The same program on the same machine writes the same bytes
// every time.

#include <cairo.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "GifWriter.h"
#include "Ramp.h"
#include "ShrinkFriendly.h"
#include "Subjects.h"

namespace picgen {
namespace {

struct PictureJob {
  const char* File;
  int Width;
  int Height;
  Channel Which;
  int Brightest;
  int TableSize;
  void (*Draw)(Drawing&);
};

const PictureJob Jobs[] = {
    {"BrickWall.gif", 108, 103, Channel::Green, 42, 64, DrawBrickWall},
    {"CircuitBoard.gif", 108, 103, Channel::Green, 122, 128, DrawCircuitBoard},
    {"BuildingSite.gif", 108, 103, Channel::Green, 78, 128, DrawBuildingSite},
    {"JetFighters.gif", 108, 103, Channel::Green, 69, 128, DrawJetFighters},
    {"DomeCity.gif", 108, 103, Channel::Green, 62, 64, DrawDomeCity},
    {"Ending.gif", 206, 216, Channel::Red, 255, 256, DrawEnding},
};

void MakeDirectory(const std::string& Path) {
  for (size_t Slash = Path.find('/', 1); ; Slash = Path.find('/', Slash + 1)) {
    mkdir(Path.substr(0, Slash).c_str(), 0755);
    if (Slash == std::string::npos) break;
  }
}

void WritePicture(const PictureJob& Job, const std::string& Directory) {
  Drawing D(Job.Width, Job.Height);
  Job.Draw(D);
  const Ramp Table(Job.Which, Job.Brightest, Job.TableSize);
  std::vector<int> Values;
  for (const double Level : D.Levels()) Values.push_back(Table.ValueOf(Table.IndexOf(Level)));
  // The backdrops are only ever seen shrunk into the play area.
  if (Job.Which == Channel::Green) EaseTheShrink(Values, Job.Width, Job.Height, 91, 86, Job.Brightest);

  std::vector<uint8_t> Pixels;
  double Sum = 0;
  int Blacks = 0;
  int Brightest = 0;
  for (const int V : Values) {
    Pixels.push_back(Table.IndexOfValue(V));
    Sum += V;
    Blacks += V == 0 ? 1 : 0;
    Brightest = V > Brightest ? V : Brightest;
  }
  const double Count = static_cast<double>(Pixels.size());
  std::printf("%-17s brightest %3d  black %5.1f %%  mean %6.2f\n", Job.File, Brightest, 100.0 * Blacks / Count,
              Sum / Count);
  WriteGif(Directory + "/pictures/" + Job.File, Job.Width, Job.Height, Pixels, Table.Table());
}

// The sixteen icon colours in the order icons number them.
std::vector<Rgb> IconTable() {
  std::vector<Rgb> Table = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                            {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                            {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                            {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  Table.resize(32, Rgb{0, 0, 0});
  return Table;
}

void WritePng(const std::vector<uint8_t>& Icon, const std::vector<Rgb>& Table, int Size, const std::string& Path) {
  cairo_surface_t* Surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Size, Size);
  cairo_surface_flush(Surface);
  unsigned char* Data = cairo_image_surface_get_data(Surface);
  const int Stride = cairo_image_surface_get_stride(Surface);
  for (int Py = 0; Py < Size; ++Py) {
    auto* Row = reinterpret_cast<uint32_t*>(Data + static_cast<ptrdiff_t>(Py) * Stride);
    for (int Px = 0; Px < Size; ++Px) {
      // Nearest neighbour from the 32 x 32 picture; 48 is not a multiple, so map by position.
      const int Sx = Px * IconSize / Size;
      const int Sy = Py * IconSize / Size;
      const uint8_t Index = Icon[static_cast<size_t>(Sy) * IconSize + Sx];
      const Rgb& C = Table[Index];
      Row[Px] = Index == IconTransparent
                    ? 0U
                    : 0xFF000000U | (static_cast<uint32_t>(C.R) << 16) | (static_cast<uint32_t>(C.G) << 8) | C.B;
    }
  }
  cairo_surface_mark_dirty(Surface);
  if (cairo_surface_write_to_png(Surface, Path.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + Path);
  }
  cairo_surface_destroy(Surface);
}

void WriteIcon(const std::string& Directory) {
  const std::vector<uint8_t> Icon = DrawIcon();
  const std::vector<Rgb> Table = IconTable();
  WriteGif(Directory + "/icon/zintel.gif", IconSize, IconSize, Icon, Table, IconTransparent);
  for (const int Size : {32, 48, 64, 128, 256}) {
    const std::string Folder = Directory + "/icon/hicolor/" + std::to_string(Size) + "x" + std::to_string(Size) + "/apps";
    MakeDirectory(Folder);
    WritePng(Icon, Table, Size, Folder + "/zintel.png");
  }
  // The sizes a phone asks of a page put on its home screen.
  MakeDirectory(Directory + "/icon/page");
  for (const int Size : {192, 512}) {
    WritePng(Icon, Table, Size, Directory + "/icon/page/zintel-" + std::to_string(Size) + ".png");
  }
}

}  // namespace
}  // namespace picgen

int main(int Argc, char** Argv) {
  if (Argc != 2) {
    std::fprintf(stderr, "usage: %s ASSETS-DIRECTORY\n", Argv[0]);
    return 2;
  }
  try {
    const std::string Directory = Argv[1];
    picgen::MakeDirectory(Directory + "/pictures");
    for (const picgen::PictureJob& Job : picgen::Jobs) picgen::WritePicture(Job, Directory);
    picgen::WriteIcon(Directory);
  } catch (const std::exception& E) {
    std::fprintf(stderr, "make_pictures: %s\n", E.what());
    return 1;
  }
  return 0;
}
