#pragma once
// The seven text labels in the strip right of the field: what they say, where they stand,
// whether they show, and how their text breaks into lines. The window draws them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zintel {

struct Label {
  std::string Caption;
  int Left = 0;  // twips, like the rest of the window
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool Visible = true;
};

inline constexpr int32_t LabelColour = 0 + 256 * 145;  // the green of the balls
inline constexpr int StripWidth = 2400;                // twips the field leaves to the labels

struct LabelSet {
  Label Label1{"Corvane Zintel 1.0.2", 4440, 240, 2175, 375, true};                 // title
  Label Label2{"Mirrowen", 4440, 480, 2295, 495, true};                             // credit
  Label Label3{"Blips: 0", 4560, 3480, 1815, 375, true};                            // blip count
  Label Label4{"-- Paused --", 4440, 960, 2295, 375, false};                        // pause notice
  Label Label5{"Score: 0", 4560, 3240, 1815, 375, true};                            // score
  Label Label6{"Esc=Exit P=Pause   Arrow Keys Move", 4440, 1440, 2295, 735, true};  // key help
  Label Label7{"Down 1 Point", 4560, 3720, 1815, 375, true};                        // points down

  // The window's own words in the strip's free band (FreeBand), laid out over all of it: how to
  // play again at the ending. None of the seven, and no label stands where it does; it shows
  // while its caption says something, a line for each line of it.
  Label Band{"", 4440, 2175, 2255, 0, true};

  std::array<Label*, 7> All() { return {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7}; }
  std::array<const Label*, 7> All() const { return {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7}; }
  // Everything the window draws in the strip: the seven, then the band's words.
  std::array<const Label*, 8> Drawn() const {
    return {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Band};
  }
};

// Puts the column at the right edge of a window W x H twips: the title block stays at the top,
// the score block sits at the foot, and the band's words fill the free band between them.
void LayOut(LabelSet& Labels, int W, int H);
// The tallest band across a window H twips high that no label's box crosses, shown or hidden and
// whatever it says, so that something put there beside the labels never covers one. Twips from
// the window's top; Top == Bottom when the labels leave no room.
struct Band {
  int Top = 0;
  int Bottom = 0;
  friend bool operator==(const Band&, const Band&) = default;
};
Band FreeBand(const LabelSet& Labels, int H);

void UpdatePointsDown(LabelSet& Labels, int32_t PointsDown);
void UpdateScoreAndBlips(LabelSet& Labels, int32_t Score, uint8_t BlipCount);
void TogglePauseNotice(LabelSet& Labels);
void HideAll(LabelSet& Labels);

// Breaks text at spaces into lines of at most CharsPerLine characters; a word longer than a
// line is cut at the line's width. A newline always starts a new line.
std::vector<std::string> WrapCaption(const std::string& Caption, int CharsPerLine);
// The lines a label shows with characters CharWidth x LineHeight pixels: wrapped to its width,
// and only the lines that fit whole inside its height, so no half line spills over the next label.
std::vector<std::string> ShownLines(const Label& L, int CharWidth, int LineHeight);

}  // namespace zintel
