// The embedded files, read byte by byte without giflib: each picture is a single-frame GIF89a
// with one global colour table laid out as white, a descending ramp of one channel, then black to
// the end of the table, and nothing else in the file.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "assets/EmbeddedFiles.h"

namespace zintel {
namespace {

struct TableCase {
  int Picture;
  int Entries;
  int Brightest;
  char Channel;  // 'G' or 'R'
};

const TableCase TableCases[] = {
    {0, 64, 42, 'G'}, {1, 128, 122, 'G'}, {2, 128, 78, 'G'},
    {3, 128, 69, 'G'}, {4, 64, 62, 'G'},  {5, 256, 255, 'R'},
};

class PictureFile : public testing::TestWithParam<TableCase> {};

TEST_P(PictureFile, HasOneGlobalTableOfWhiteARampAndBlack) {
  const TableCase& Case = GetParam();
  const EmbeddedFile& File = EmbeddedPictures()[static_cast<size_t>(Case.Picture)];
  const unsigned char* B = File.Data;
  ASSERT_GT(File.Size, 13U + 3U * Case.Entries);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(B), 6), "GIF89a");
  const unsigned char Packed = B[10];
  ASSERT_TRUE(Packed & 0x80) << "no global colour table";
  ASSERT_EQ(2 << (Packed & 7), Case.Entries);

  const unsigned char* Table = B + 13;
  auto Entry = [&](int I) {
    const size_t At = 3 * static_cast<size_t>(I);
    return std::vector<int>{Table[At], Table[At + 1], Table[At + 2]};
  };
  EXPECT_EQ(Entry(0), (std::vector<int>{255, 255, 255}));
  // The ramp: strictly descending in the one channel from the brightest, the others zero.
  int Previous = 256;
  int I = 1;
  for (; I < Case.Entries; ++I) {
    const std::vector<int> C = Entry(I);
    const int Lit = Case.Channel == 'G' ? C[1] : C[0];
    const int Other = Case.Channel == 'G' ? C[0] : C[1];
    ASSERT_EQ(Other, 0) << "entry " << I;
    ASSERT_EQ(C[2], 0) << "entry " << I;
    if (Lit == 0) break;
    if (I == 1) {
      EXPECT_EQ(Lit, Case.Brightest);
    }
    ASSERT_LT(Lit, Previous) << "entry " << I;
    Previous = Lit;
  }
  EXPECT_GT(I, 1) << "no ramp";
  ASSERT_LT(I, Case.Entries) << "no black entry";
  for (; I < Case.Entries; ++I) ASSERT_EQ(Entry(I), (std::vector<int>{0, 0, 0})) << "entry " << I;
}

TEST_P(PictureFile, IsOneImageWithoutExtensionsLocalTableOrInterlace) {
  const TableCase& Case = GetParam();
  const EmbeddedFile& File = EmbeddedPictures()[static_cast<size_t>(Case.Picture)];
  const unsigned char* B = File.Data;
  size_t At = 13 + 3 * static_cast<size_t>(Case.Entries);
  ASSERT_LT(At + 10, File.Size);
  ASSERT_EQ(B[At], 0x2C) << "something other than the image follows the colour table";
  const int Width = B[At + 5] | (B[At + 6] << 8);
  const int Height = B[At + 7] | (B[At + 8] << 8);
  EXPECT_EQ(Width, B[6] | (B[7] << 8));
  EXPECT_EQ(Height, B[8] | (B[9] << 8));
  EXPECT_EQ(B[At + 9] & 0xC0, 0) << "local colour table or interlace";
  At += 10 + 1;  // the descriptor and the LZW code size
  while (At < File.Size && B[At] != 0) At += 1 + B[At];
  ASSERT_LT(At + 1, File.Size);
  EXPECT_EQ(B[At + 1], 0x3B) << "more follows the first image";
  EXPECT_EQ(At + 2, File.Size);
}

INSTANTIATE_TEST_SUITE_P(EveryPicture, PictureFile, testing::ValuesIn(TableCases),
                         [](const testing::TestParamInfo<TableCase>& Info) {
                           return "picBG" + std::to_string(Info.param.Picture);
                         });

}  // namespace
}  // namespace zintel
