#include "display/Labels.h"

#include <algorithm>

#include "display/Canvas.h"

namespace zintel {

void LayOut(LabelSet& Labels, int W, int H) {
  for (Label* L : Labels.All()) L->Left = W - 2255;
  Labels.Label5.Top = H - 1200;
  Labels.Label3.Top = Labels.Label5.Top + 240;
  Labels.Label7.Top = Labels.Label3.Top + 240;
  const Band Free = FreeBand(Labels, H);
  Labels.Band.Left = W - 2255;
  Labels.Band.Top = Free.Top;
  Labels.Band.Height = Free.Bottom - Free.Top;
}

Band FreeBand(const LabelSet& Labels, int H) {
  // Every label's box from top to bottom; each gap between what they cover is a band.
  std::vector<Band> Covered;
  for (const Label* L : Labels.All()) Covered.push_back({L->Top, L->Top + L->Height});
  std::sort(Covered.begin(), Covered.end(), [](const Band& A, const Band& B) { return A.Top < B.Top; });
  Band Best{0, 0};
  int Free = 0;  // the top of the band under way: nothing covers the window from here down
  for (const Band& Box : Covered) {
    const Band Gap{Free, std::min(Box.Top, H)};
    if (Gap.Bottom - Gap.Top > Best.Bottom - Best.Top) Best = Gap;
    Free = std::max(Free, Box.Bottom);
  }
  if (H - Free > Best.Bottom - Best.Top) Best = {Free, H};
  return Best;
}

void UpdatePointsDown(LabelSet& Labels, int32_t PointsDown) {
  if (PointsDown > 0) Labels.Label7.Visible = true;
  if (PointsDown < 1) Labels.Label7.Visible = false;
  const char* Unit = PointsDown == 1 ? "Point" : "Points";
  Labels.Label7.Caption = "Down " + std::to_string(PointsDown) + " " + Unit;
}

void UpdateScoreAndBlips(LabelSet& Labels, int32_t Score, uint8_t BlipCount) {
  Labels.Label5.Caption = "Score: " + std::to_string(Score);
  Labels.Label3.Caption = "Blips: " + std::to_string(BlipCount);
}

void TogglePauseNotice(LabelSet& Labels) { Labels.Label4.Visible = !Labels.Label4.Visible; }

void HideAll(LabelSet& Labels) {
  for (Label* L : Labels.All()) L->Visible = false;
}

namespace {

void WrapParagraph(const std::string& Caption, size_t Width, std::vector<std::string>& Lines) {
  std::string Line;
  size_t At = 0;
  while (At < Caption.size()) {
    const size_t WordStart = Caption.find_first_not_of(' ', At);
    if (WordStart == std::string::npos) break;
    const size_t WordEnd = std::min(Caption.find(' ', WordStart), Caption.size());
    std::string Word = Caption.substr(WordStart, WordEnd - WordStart);
    // Spaces between words stay as written; spaces where a line breaks vanish.
    const std::string Gap = Line.empty() ? "" : Caption.substr(At, WordStart - At);
    if (!Line.empty() && Line.size() + Gap.size() + Word.size() > Width) {
      Lines.push_back(Line);
      Line.clear();
    }
    if (!Line.empty()) Line += Gap;
    while (Line.empty() && Word.size() > Width) {
      Lines.push_back(Word.substr(0, Width));
      Word.erase(0, Width);
    }
    Line += Word;
    At = WordEnd;
  }
  if (!Line.empty()) Lines.push_back(Line);
}

}  // namespace

std::vector<std::string> WrapCaption(const std::string& Caption, int CharsPerLine) {
  std::vector<std::string> Lines;
  if (CharsPerLine < 1) return Lines;
  size_t At = 0;
  for (;;) {
    const size_t End = std::min(Caption.find('\n', At), Caption.size());
    WrapParagraph(Caption.substr(At, End - At), static_cast<size_t>(CharsPerLine), Lines);
    if (End == Caption.size()) return Lines;
    At = End + 1;
  }
}

std::vector<std::string> ShownLines(const Label& L, int CharWidth, int LineHeight) {
  std::vector<std::string> Lines = WrapCaption(L.Caption, L.Width / TwipsPerPixel / CharWidth);
  const size_t Fit = static_cast<size_t>(L.Height / TwipsPerPixel / LineHeight);
  if (Lines.size() > Fit) Lines.resize(Fit);
  return Lines;
}

}  // namespace zintel
