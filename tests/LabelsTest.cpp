#include <gtest/gtest.h>

#include "display/Labels.h"

namespace zintel {
namespace {

using Lines = std::vector<std::string>;

TEST(Labels, LayOutPutsTheColumnInTheStripAndTheScoreBlockAtItsFoot) {
  LabelSet L;
  LayOut(L, 9600, 7200);  // 640 x 480
  for (const Label* Each : L.All()) EXPECT_EQ(Each->Left, 7345);
  EXPECT_EQ(L.Label5.Top, 6000);
  EXPECT_EQ(L.Label3.Top, 6240);
  EXPECT_EQ(L.Label7.Top, 6480);
  EXPECT_EQ(L.Label1.Top, 240);
  EXPECT_EQ(L.Label2.Top, 480);
  EXPECT_EQ(L.Label4.Top, 960);
  EXPECT_EQ(L.Label6.Top, 1440);
}

TEST(Labels, TheFreeBandLiesBetweenTheKeyHelpAndTheScoreBlockWhileTheWindowIsTallEnough) {
  struct Case {
    int H;  // twips
    Band Free;
  };
  const Case Cases[] = {
      {7200, {2175, 6000}},    // 480 pixels: from the key help's foot to the score's top
      {11520, {2175, 10320}},  // 768
      {3840, {2175, 2640}},    // 256: the score block has come up to 160 pixels from the key help
      {3000, {2655, 3000}},    // 200: the score block overlaps the key help; below it is all there is
      {2000, {0, 240}},        // above the title, when the score block covers the rest
  };
  for (const Case& C : Cases) {
    LabelSet L;
    LayOut(L, 9600, C.H);
    EXPECT_EQ(FreeBand(L, C.H), C.Free) << "a window " << C.H << " twips high";
    // A hidden label keeps its place: the band is the same whatever shows.
    HideAll(L);
    EXPECT_EQ(FreeBand(L, C.H), C.Free) << "a window " << C.H << " twips high, labels hidden";
  }
}

TEST(Labels, PointsDownCaptionAndVisibility) {
  struct Case {
    int32_t PointsDown;
    const char* Caption;
    bool Visible;
  };
  const Case Cases[] = {{0, "Down 0 Points", false},
                        {1, "Down 1 Point", true},
                        {2, "Down 2 Points", true},
                        {-3, "Down -3 Points", false}};
  for (const Case& C : Cases) {
    LabelSet L;
    UpdatePointsDown(L, C.PointsDown);
    EXPECT_EQ(L.Label7.Caption, C.Caption);
    EXPECT_EQ(L.Label7.Visible, C.Visible);
  }
}

TEST(Labels, ScoreAndBlipsAreWrittenInPlainDecimal) {
  LabelSet L;
  UpdateScoreAndBlips(L, -4, 20);
  EXPECT_EQ(L.Label5.Caption, "Score: -4");
  EXPECT_EQ(L.Label3.Caption, "Blips: 20");
}

TEST(Labels, StartUpCaptionsAndThePauseNotice) {
  LabelSet L;
  EXPECT_EQ(L.Label7.Caption, "Down 1 Point");
  EXPECT_FALSE(L.Label4.Visible);
  TogglePauseNotice(L);
  EXPECT_TRUE(L.Label4.Visible);
  TogglePauseNotice(L);
  EXPECT_FALSE(L.Label4.Visible);
  HideAll(L);
  for (const Label* Each : L.All()) EXPECT_FALSE(Each->Visible);
}

TEST(Labels, WrappingBreaksAtSpacesAndDropsTheSpacesAtTheBreak) {
  EXPECT_EQ(WrapCaption("Esc=Exit P=Pause   Arrow Keys Move", 19), (Lines{"Esc=Exit P=Pause", "Arrow Keys Move"}));
  EXPECT_EQ(WrapCaption("Esc=Exit P=Pause   Arrow Keys Move", 40), (Lines{"Esc=Exit P=Pause   Arrow Keys Move"}));
  EXPECT_EQ(WrapCaption("Corvane Zintel 1.0.2", 18), (Lines{"Corvane Zintel", "1.0.2"}));
  EXPECT_EQ(WrapCaption("Score: -123456789012", 15), (Lines{"Score:", "-123456789012"}));
  EXPECT_EQ(WrapCaption("abcdefghij", 4), (Lines{"abcd", "efgh", "ij"}));
  EXPECT_EQ(WrapCaption("", 4), Lines{});
  EXPECT_EQ(WrapCaption("  lead", 10), (Lines{"lead"}));
  // A newline always breaks, and each part wraps on its own.
  EXPECT_EQ(WrapCaption("Enter: play again   Esc: quit\nTap: play again", 18),
            (Lines{"Enter: play again", "Esc: quit", "Tap: play again"}));
  EXPECT_EQ(WrapCaption("a\nb", 10), (Lines{"a", "b"}));
}

TEST(Labels, TheBandsWordsFillTheFreeBandAndNoLabelsBox) {
  for (const int H : {7200, 3375, 1000}) {
    LabelSet L;
    LayOut(L, 9600, H);
    const Band Free = FreeBand(L, H);
    EXPECT_EQ(L.Band.Left, L.Label1.Left) << H;
    EXPECT_EQ(L.Band.Top, Free.Top) << H;
    EXPECT_EQ(L.Band.Top + L.Band.Height, Free.Bottom) << H;
    EXPECT_EQ(L.Band.Left + L.Band.Width, 9600) << H;
    // Laid out in it, the band leaves the free band where it was.
    EXPECT_EQ(FreeBand(L, H), Free) << H;
  }
}

TEST(Labels, ShownLinesKeepOnlyLinesThatFitWhole) {
  LabelSet L;
  // 8 x 16 pixels a character: the title's second line would be cut in half, so it goes.
  EXPECT_EQ(ShownLines(L.Label1, 8, 16), (Lines{"Corvane Zintel"}));
  EXPECT_EQ(ShownLines(L.Label6, 8, 16), (Lines{"Esc=Exit P=Pause", "Arrow Keys Move"}));
  EXPECT_EQ(ShownLines(L.Label2, 8, 16), (Lines{"Mirrowen"}));
  EXPECT_EQ(ShownLines(L.Label7, 8, 16), (Lines{"Down 1 Point"}));
}

}  // namespace
}  // namespace zintel
