#include "app/screen/ChangedParts.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "app/screen/SurfaceStretch.h"

namespace zintel {

namespace {

// Beyond this many rectangles, joining them two at a time would cost more than it saves: a tick
// that changed so much is sent as rows, or whole.
constexpr size_t PairwiseLimit = 64;

long Area(const SDL_Rect& R) { return static_cast<long>(R.w) * R.h; }

SDL_Rect Bounding(const SDL_Rect& A, const SDL_Rect& B) {
  SDL_Rect Both{};
  SDL_UnionRect(&A, &B, &Both);
  return Both;
}

// Whether sending A and B as their bounding box costs no more than sending them apart.
bool WorthJoining(const SDL_Rect& A, const SDL_Rect& B, long Cost) {
  SDL_Rect Shared{};
  const long Overlap = SDL_IntersectRect(&A, &B, &Shared) == SDL_TRUE ? Area(Shared) : 0;
  return Area(Bounding(A, B)) - Area(A) - Area(B) + Overlap <= Cost;
}

// Rectangles on the same lines of the window (they come row after row) become one band each.
void JoinRows(std::vector<SDL_Rect>& Rects) {
  size_t Kept = 0;
  for (const SDL_Rect& R : Rects) {
    if (Kept > 0 && Rects[Kept - 1].y == R.y && Rects[Kept - 1].h == R.h) {
      Rects[Kept - 1] = Bounding(Rects[Kept - 1], R);
    } else {
      Rects[Kept++] = R;
    }
  }
  Rects.resize(Kept);
}

// The first of Span destination pixels that shows source pixel I or one after it, when Length
// source pixels are stretched over Span in blocks of Block; Span if none does.
int FirstShowing(int I, int Length, int Span, int Block) {
  // StretchSourceOf only grows with D, so the answer is found by halving.
  int Low = 0;
  int High = Span;
  while (Low < High) {
    const int Mid = Low + (High - Low) / 2;
    if (StretchSourceOf(Mid, Length, Span, Block) >= I) {
      High = Mid;
    } else {
      Low = Mid + 1;
    }
  }
  return Low;
}

}  // namespace

void FindChangedRuns(const int32_t* Now, const int32_t* Before, int Width, SDL_Rect From, std::vector<SDL_Rect>& Runs) {
  Runs.clear();
  for (int Y = From.y; Y < From.y + From.h; ++Y) {
    const ptrdiff_t Row = static_cast<ptrdiff_t>(Y) * Width;
    const int32_t* A = Now + Row;
    const int32_t* B = Before + Row;
    int X = From.x;
    const int End = From.x + From.w;
    // Most rows of a tick change nowhere: those are passed over at the speed of memcmp.
    if (std::memcmp(A + X, B + X, static_cast<size_t>(From.w) * sizeof(int32_t)) == 0) continue;
    while (X < End) {
      while (X < End && A[X] == B[X]) ++X;
      if (X == End) break;
      const int First = X;
      while (X < End && A[X] != B[X]) ++X;
      Runs.push_back({First, Y, X - First, 1});
    }
  }
}

void StretchMap::LayOut(const SDL_Rect& NewFrom, const SDL_Rect& NewTo, int NewBlock) {
  if (SDL_RectEquals(&NewFrom, &From) && SDL_RectEquals(&NewTo, &To) && NewBlock == Block && !FirstColumn.empty()) {
    return;
  }
  From = NewFrom;
  To = NewTo;
  Block = NewBlock;
  FirstColumn.resize(static_cast<size_t>(std::max(From.w, 0)) + 1);
  for (size_t I = 0; I < FirstColumn.size(); ++I) FirstColumn[I] = FirstShowing(static_cast<int>(I), From.w, To.w, Block);
  FirstLine.resize(static_cast<size_t>(std::max(From.h, 0)) + 1);
  for (size_t I = 0; I < FirstLine.size(); ++I) FirstLine[I] = FirstShowing(static_cast<int>(I), From.h, To.h, Block);
}

SDL_Rect StretchMap::Showing(const SDL_Rect& Part) const {
  SDL_Rect Inside{};
  if (SDL_IntersectRect(&Part, &From, &Inside) == SDL_FALSE) return {};
  const auto At = [](const std::vector<int>& Firsts, int I) { return Firsts[static_cast<size_t>(I)]; };
  const int Left = At(FirstColumn, Inside.x - From.x);
  const int Right = At(FirstColumn, Inside.x + Inside.w - From.x);
  const int Top = At(FirstLine, Inside.y - From.y);
  const int Bottom = At(FirstLine, Inside.y + Inside.h - From.y);
  if (Left >= Right || Top >= Bottom) return {};
  return {To.x + Left, To.y + Top, Right - Left, Bottom - Top};
}

void Gather(std::vector<SDL_Rect>& Rects, long Cost) {
  Rects.erase(std::remove_if(Rects.begin(), Rects.end(), [](const SDL_Rect& R) { return SDL_RectEmpty(&R); }),
              Rects.end());
  if (Rects.size() > PairwiseLimit) JoinRows(Rects);
  if (Rects.size() > PairwiseLimit) {
    SDL_Rect All = Rects.front();
    for (const SDL_Rect& R : Rects) All = Bounding(All, R);
    Rects.assign(1, All);
    return;
  }
  // The rectangle in hand takes in every other worth joining to it, growing as it does; a pair
  // that was not worth joining stays so until one of them grows, and the one that grows is the
  // one in hand, checked again against all the others.
  size_t I = 0;
  while (I < Rects.size()) {
    bool Grew = false;
    for (size_t J = 0; J < Rects.size(); ++J) {
      if (J == I || !WorthJoining(Rects[I], Rects[J], Cost)) continue;
      Rects[I] = Bounding(Rects[I], Rects[J]);
      Rects.erase(Rects.begin() + static_cast<ptrdiff_t>(J));
      if (J < I) --I;
      Grew = true;
      break;
    }
    if (!Grew) ++I;
  }
}

}  // namespace zintel
