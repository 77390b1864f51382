// The pictures as the game decodes them: their sizes, their colours, what the ending shows where,
// and that no backdrop can ever turn a ball.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/EmbeddedFiles.h"
#include "assets/Pictures.h"

namespace zintel {
namespace {

const PictureSet& Pictures() {
  static const PictureSet Loaded = LoadPictures();
  return Loaded;
}

int Red(int32_t C) { return C & 0xFF; }
int Green(int32_t C) { return (C >> 8) & 0xFF; }
int Blue(int32_t C) { return (C >> 16) & 0xFF; }

struct Census {
  int Brightest = 0;
  double BlackShare = 0;
  double Mean = 0;  // of the lit channel
};

Census Count(const Canvas& C, int (*Channel)(int32_t)) {
  Census Out;
  int Blacks = 0;
  double Sum = 0;
  for (int Y = 0; Y < C.HeightPixels(); ++Y) {
    for (int X = 0; X < C.WidthPixels(); ++X) {
      const int32_t P = C.Pixel(X, Y);
      Blacks += P == 0 ? 1 : 0;
      Sum += Channel(P);
      Out.Brightest = std::max(Out.Brightest, Channel(P));
    }
  }
  const double N = static_cast<double>(C.WidthPixels()) * C.HeightPixels();
  Out.BlackShare = Blacks / N;
  Out.Mean = Sum / N;
  return Out;
}

TEST(Pictures, EachHasItsSizeInPixelsAndTwips) {
  for (int I = 0; I < PictureCount; ++I) {
    const Canvas& P = Pictures()[static_cast<size_t>(I)];
    const int W = I == EndingPicture ? 206 : 108;
    const int H = I == EndingPicture ? 216 : 103;
    EXPECT_EQ(P.WidthPixels(), W) << "picBG(" << I << ")";
    EXPECT_EQ(P.HeightPixels(), H) << "picBG(" << I << ")";
    EXPECT_EQ(P.Width(), 15 * W);
    EXPECT_EQ(P.Height(), 15 * H);
  }
}

TEST(Pictures, BackdropsAreDimPureGreenWithTheirBrightestColour) {
  const int Brightest[] = {42, 122, 78, 69, 62};
  for (int I = 0; I < 5; ++I) {
    SCOPED_TRACE("picBG(" + std::to_string(I) + ")");
    const Canvas& P = Pictures()[static_cast<size_t>(I)];
    for (int Y = 0; Y < P.HeightPixels(); ++Y) {
      for (int X = 0; X < P.WidthPixels(); ++X) {
        ASSERT_EQ(Red(P.Pixel(X, Y)) + Blue(P.Pixel(X, Y)), 0) << "at " << X << ", " << Y;
      }
    }
    const Census C = Count(P, Green);
    EXPECT_EQ(C.Brightest, Brightest[I]);
    EXPECT_GE(C.BlackShare, 0.24);
    EXPECT_LE(C.BlackShare, 0.60);
    EXPECT_GE(C.Mean, 14.0);
    EXPECT_LE(C.Mean, 23.0);
  }
}

// A ball turns at any canvas pixel above pure full green; the backdrops must never be one, as
// stored nor once shrunk (ANDed) into the play area just inside the border.
TEST(Pictures, NoBackdropPixelIsSolidRawOrShrunkIntoThePlayArea) {
  constexpr int32_t Solid = 65280;
  for (int I = 0; I < 5; ++I) {
    SCOPED_TRACE("picBG(" + std::to_string(I) + ")");
    const Canvas& P = Pictures()[static_cast<size_t>(I)];
    for (int Y = 0; Y < P.HeightPixels(); ++Y) {
      for (int X = 0; X < P.WidthPixels(); ++X) ASSERT_LE(P.Pixel(X, Y), Solid);
    }
    Canvas Field(108, 103);
    Field.StretchFrom(P, {0, 0, 108, 103}, {6, 6, 91, 86});
    int Lit = 0;
    for (int Y = 0; Y < 103; ++Y) {
      for (int X = 0; X < 108; ++X) {
        ASSERT_LE(Field.Pixel(X, Y), Solid);
        ASSERT_GE(Field.Pixel(X, Y), 0);
        Lit += Field.Pixel(X, Y) != 0 ? 1 : 0;
      }
    }
    // The shrink keeps the picture: a fair part of the interior stays lit.
    EXPECT_GT(Lit, 91 * 86 / 4);
  }
}

TEST(Pictures, TheEndingIsPureRedOnMostlyBlack) {
  const Canvas& P = Pictures()[EndingPicture];
  for (int Y = 0; Y < P.HeightPixels(); ++Y) {
    for (int X = 0; X < P.WidthPixels(); ++X) {
      ASSERT_EQ(Green(P.Pixel(X, Y)) + Blue(P.Pixel(X, Y)), 0) << "at " << X << ", " << Y;
    }
  }
  const Census C = Count(P, Red);
  EXPECT_EQ(C.Brightest, 255);
  EXPECT_GE(C.BlackShare, 0.76);
  EXPECT_LE(C.BlackShare, 0.84);
}

// The rows and columns of the ending that hold any red within a window of it.
struct Extent {
  int Left = 1 << 20, Top = 1 << 20, Right = -1, Bottom = -1;
  int Full = 0;  // pixels of full red
};
Extent InkIn(const Canvas& P, int X1, int Y1, int X2, int Y2) {
  Extent E;
  for (int Y = Y1; Y <= Y2; ++Y) {
    for (int X = X1; X <= X2; ++X) {
      if (P.Pixel(X, Y) == 0) continue;
      E.Left = std::min(E.Left, X);
      E.Right = std::max(E.Right, X);
      E.Top = std::min(E.Top, Y);
      E.Bottom = std::max(E.Bottom, Y);
      E.Full += P.Pixel(X, Y) == RGB(255, 0, 0) ? 1 : 0;
    }
  }
  return E;
}

TEST(Pictures, TheEndingHasItsStarAndPortraitInPlace) {
  const Canvas& P = Pictures()[EndingPicture];
  const Extent Star = InkIn(P, 0, 0, 63, 110);
  EXPECT_EQ(Star.Left, 2);
  EXPECT_EQ(Star.Right, 62);
  EXPECT_EQ(Star.Top, 4);
  EXPECT_EQ(Star.Bottom, 60);
  EXPECT_GT(Star.Full, 900) << "the star is solid bright red";
  const Extent Portrait = InkIn(P, 64, 0, 205, 110);
  EXPECT_EQ(Portrait.Left, 66);
  EXPECT_EQ(Portrait.Right, 157);
  EXPECT_EQ(Portrait.Top, 9);
  EXPECT_EQ(Portrait.Bottom, 97);
  // Nothing between the pictures and the text.
  EXPECT_EQ(InkIn(P, 0, 98, 205, 143).Right, -1);
}

TEST(Pictures, TheEndingsTextLinesFillTheirRowsCentred) {
  const Canvas& P = Pictures()[EndingPicture];
  struct Band {
    const char* Text;
    int First, Last;
  };
  const Band Bands[] = {{"Congratulations", 144, 157}, {"Great Leader", 159, 170}, {"You are very wise", 191, 204}};
  std::vector<bool> Inked(216, false);
  for (int Y = 98; Y < 216; ++Y) Inked[static_cast<size_t>(Y)] = InkIn(P, 0, Y, 205, Y).Right >= 0;
  for (const Band& B : Bands) {
    SCOPED_TRACE(B.Text);
    for (int Y = B.First; Y <= B.Last; ++Y) EXPECT_TRUE(Inked[static_cast<size_t>(Y)]) << "row " << Y;
    const Extent E = InkIn(P, 0, B.First, 205, B.Last);
    EXPECT_GT(E.Full, 100) << "text in full red";
    // Centred on the 201 columns that are shown, to a pixel.
    EXPECT_LE(std::abs(E.Left - (200 - E.Right)), 1) << E.Left << " to " << E.Right;
  }
  for (int Y = 98; Y < 216; ++Y) {
    const bool InBand = std::any_of(std::begin(Bands), std::end(Bands),
                                    [Y](const Band& B) { return Y >= B.First && Y <= B.Last; });
    if (!InBand) {
      EXPECT_FALSE(Inked[static_cast<size_t>(Y)]) << "row " << Y << " holds red outside the text";
    }
  }
  // The five columns the presentation leaves out are black.
  EXPECT_EQ(InkIn(P, 201, 0, 205, 215).Right, -1);
}

TEST(Pictures, NoPixelUsesTheTablesWhite) {
  for (int I = 0; I < PictureCount; ++I) {
    const Canvas& P = Pictures()[static_cast<size_t>(I)];
    for (int Y = 0; Y < P.HeightPixels(); ++Y) {
      for (int X = 0; X < P.WidthPixels(); ++X) ASSERT_NE(P.Pixel(X, Y), RGB(255, 255, 255));
    }
  }
}

// A damaged picture is refused with a message that names it, whatever the damage.
TEST(Pictures, DamagedDataIsAnErrorNamingThePicture) {
  const EmbeddedFile& File = EmbeddedPictures()[0];
  const std::vector<unsigned char> Good(File.Data, File.Data + File.Size);
  struct Damage {
    const char* What;
    std::vector<unsigned char> Bytes;
  };
  std::vector<Damage> Cases;
  Cases.push_back({"empty", {}});
  Cases.push_back({"only the signature", {Good.begin(), Good.begin() + 6}});
  Cases.push_back({"cut inside the colour table", {Good.begin(), Good.begin() + 100}});
  Cases.push_back({"cut inside the pixels", {Good.begin(), Good.begin() + static_cast<long>(Good.size() / 2)}});
  std::vector<unsigned char> Signature = Good;
  Signature[0] = 'P';
  Cases.push_back({"not a GIF signature", Signature});
  std::vector<unsigned char> NoImage = Good;
  NoImage[13 + 3 * 64] = 0x3B;  // the trailer where the image should start
  Cases.push_back({"no image", NoImage});
  std::vector<unsigned char> Oversized = Good;
  Oversized[13 + 3 * 64 + 5] = 0xFF;  // an image wider than the screen it is on
  Cases.push_back({"image larger than its screen", Oversized});
  for (const Damage& D : Cases) {
    SCOPED_TRACE(D.What);
    try {
      DecodeGif(D.Bytes.data(), D.Bytes.size(), "picBG(0) BrickWall.gif");
      ADD_FAILURE() << "decoded";
    } catch (const PictureError& E) {
      EXPECT_NE(std::string(E.what()).find("picBG(0) BrickWall.gif"), std::string::npos) << E.what();
    }
  }
}

// Whatever single byte is damaged, decoding either gives a picture or a PictureError; it never
// crashes or reads outside the data (this suite also runs under the sanitizers).
TEST(Pictures, AnyDamagedByteDecodesOrFailsCleanly) {
  const EmbeddedFile& File = EmbeddedPictures()[0];
  std::vector<unsigned char> Bytes(File.Data, File.Data + File.Size);
  for (size_t I = 0; I < Bytes.size(); ++I) {
    for (const unsigned char Flip : {0xFF, 0x80}) {
      Bytes[I] ^= Flip;
      try {
        const Canvas C = DecodeGif(Bytes.data(), Bytes.size(), "damaged");
        EXPECT_GT(C.WidthPixels(), 0);
      } catch (const PictureError&) {
      }
      Bytes[I] ^= Flip;
    }
  }
}

}  // namespace
}  // namespace zintel
