#include "ShrinkFriendly.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "display/Canvas.h"

namespace picgen {
namespace {

constexpr int Reach = 3;  // how many levels a pixel may move

struct Best {
  int Cost = INT_MAX;
  std::vector<int> Values;
};

// Tries every nudge of the group's members from Index on, keeping the cheapest.
void Search(const std::vector<int>& Original, std::vector<int>& Tried, size_t Index, int Brightest, int Target,
            Best& Found) {
  if (Index == Original.size()) {
    int And = -1;
    int Moved = 0;
    for (size_t I = 0; I < Tried.size(); ++I) {
      And &= Tried[I];
      Moved += std::abs(Tried[I] - Original[I]);
    }
    const int Cost = 3 * (Target - And) + Moved;
    if (Cost < Found.Cost) {
      Found.Cost = Cost;
      Found.Values = Tried;
    }
    return;
  }
  const int V = Original[Index];
  if (V == 0 || V == Brightest) {
    Tried[Index] = V;
    Search(Original, Tried, Index + 1, Brightest, Target, Found);
    return;
  }
  for (int Nudge = -Reach; Nudge <= Reach; ++Nudge) {
    const int W = V + Nudge;
    if (W < 1 || W > Brightest) continue;
    Tried[Index] = W;
    Search(Original, Tried, Index + 1, Brightest, Target, Found);
  }
}

}  // namespace

void EaseTheShrink(std::vector<int>& Values, int Width, int Height, int IntoWidth, int IntoHeight, int Brightest) {
  for (int Dy = 0; Dy < IntoHeight; ++Dy) {
    const zintel::SourceSpan Rows = zintel::SpanFor(Dy, Height, IntoHeight);
    for (int Dx = 0; Dx < IntoWidth; ++Dx) {
      const zintel::SourceSpan Columns = zintel::SpanFor(Dx, Width, IntoWidth);
      std::vector<size_t> Members;
      for (int Y = Rows.First; Y < Rows.Last; ++Y) {
        for (int X = Columns.First; X < Columns.Last; ++X) Members.push_back(static_cast<size_t>(Y) * Width + X);
      }
      if (Members.size() < 2) continue;
      std::vector<int> Original;
      Original.reserve(Members.size());
      for (const size_t M : Members) Original.push_back(Values[M]);
      const int Target = *std::min_element(Original.begin(), Original.end());
      int And = -1;
      for (const int V : Original) And &= V;
      if (And == Target) continue;  // already shrinks to its darkest
      std::vector<int> Tried(Original.size());
      Best Found;
      Search(Original, Tried, 0, Brightest, Target, Found);
      for (size_t I = 0; I < Members.size(); ++I) Values[Members[I]] = Found.Values[I];
    }
  }
}

}  // namespace picgen
