#pragma once
// The labels' captions broken into the lines each label shows, every line rendered once in
// the labels' font and kept, in whatever form the window draws it from (a texture, or pixels in
// the window's own format), until its caption or its label's size changes; and where each line
// stands on the window. A tick that changes no text renders nothing.

#include <SDL.h>

#include <array>
#include <cstddef>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/SdlHandles.h"
#include "app/labels/LabelFont.h"
#include "display/Canvas.h"
#include "display/Labels.h"

namespace zintel {

template <class Pixels>
class LabelLines {
 public:
  struct Line {
    SdlHandle<Pixels> Kept;  // null if the line would not render
    int Width = 0;
    int Height = 0;
  };

  explicit LabelLines(const LabelFont& Font) : Font(Font) {}

  // Renders label Index's lines anew if L's caption or size is not what they were made for; Make
  // turns the font's rendering of a line into what is kept (and may return null). Says whether
  // the lines were made anew.
  template <class Maker>
  bool Update(size_t Index, const Label& L, Maker&& Make) {
    Made& M = Labels.at(Index);
    if (M.Caption == L.Caption && M.Width == L.Width && M.Height == L.Height) return false;
    M.Caption = L.Caption;
    M.Width = L.Width;
    M.Height = L.Height;
    M.Lines.clear();
    for (const std::string& Text : ShownLines(L, Font.CharWidth(), Font.LineHeight())) {
      const SdlHandle<SDL_Surface> Rendered = Font.Render(Text);
      Line New;
      if (Rendered) {
        New.Kept.reset(Make(Rendered.get()));
        New.Width = Rendered->w;
        New.Height = Rendered->h;
      }
      // A line that will not render stays an empty slot, so the lines under it keep their places.
      M.Lines.push_back(std::move(New));
    }
    return true;
  }

  // Calls Visit(Kept, Where) for each line label Index shows as L: one under another from the
  // label's top-left corner, in window pixels. A hidden label shows none. The corner is the
  // label's place in logical pixels times the font's scale, so the labels keep their layout at
  // every scale.
  template <class Visitor>
  void ForEachShown(size_t Index, const Label& L, Visitor&& Visit) const {
    if (!L.Visible) return;
    const int Scale = Font.Scale();
    const int Left = RoundHalfEven(L.Left / static_cast<double>(TwipsPerPixel)) * Scale;
    const int Top = RoundHalfEven(L.Top / static_cast<double>(TwipsPerPixel)) * Scale;
    const int Step = Font.LineHeight() * Scale;
    const std::vector<Line>& Lines = Labels.at(Index).Lines;
    for (size_t N = 0; N < Lines.size(); ++N) {
      const Line& Shown = Lines[N];
      if (!Shown.Kept) continue;
      Visit(Shown.Kept.get(), SDL_Rect{Left, Top + static_cast<int>(N) * Step, Shown.Width, Shown.Height});
    }
  }

  // Drops every line, so each is made again on its next Update.
  void Forget() { Labels = {}; }

 private:
  struct Made {
    std::string Caption;
    int Width = -1;
    int Height = -1;
    std::vector<Line> Lines;
  };

  const LabelFont& Font;
  std::array<Made, std::tuple_size_v<decltype(LabelSet{}.Drawn())>> Labels;
};

}  // namespace zintel
