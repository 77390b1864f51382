#include "app/screen/SurfacePainter.h"

#include <array>

namespace zintel {

namespace {

SDL_Rect RectOf(PixelRect R) { return {R.Left, R.Top, R.Width, R.Height}; }

// Only the part of a rectangle that lies on the surface; empty if none.
SDL_Rect OnSurface(const SDL_Rect& R, const SDL_Surface* Pixels) {
  const SDL_Rect Bounds{0, 0, Pixels->w, Pixels->h};
  SDL_Rect Inside{};
  if (SDL_IntersectRect(&R, &Bounds, &Inside) == SDL_FALSE) return {};
  return Inside;
}

}  // namespace

SurfacePainter::SurfacePainter(int Scale) : Painter(Scale), Block(Scale < 1 ? 1 : Scale), Stretch(Block) {}

void SurfacePainter::Take(const Canvas& Source, PixelRect FromRect, PixelRect ToRect) {
  const int Width = Source.WidthPixels();
  const int Height = Source.HeightPixels();
  const size_t Count = static_cast<size_t>(Width) * static_cast<size_t>(Height);
  // The game's source rectangles lie inside their pictures; one that did not would show only
  // the part inside.
  const SDL_Rect Whole{0, 0, Width, Height};
  const SDL_Rect Asked = RectOf(FromRect);
  SDL_Rect Shown{};
  if (SDL_IntersectRect(&Asked, &Whole, &Shown) == SDL_FALSE) Shown = {};
  const SDL_Rect Onto = RectOf(ToRect);

  // Run by run against the last picture, when it was laid out the same; otherwise all is new.
  AllChanged = !(HasPicture && !FieldLost && PictureWidth == Width && Picture.size() == Count &&
                 SDL_RectEquals(&Shown, &From) && SDL_RectEquals(&Onto, &To));
  if (AllChanged) {
    Runs.clear();
  } else {
    FindChangedRuns(Source.Pixels(), Picture.data(), Width, Shown, Runs);
  }
  Picture.assign(Source.Pixels(), Source.Pixels() + Count);
  PictureWidth = Width;
  FieldLost = false;
  From = Shown;
  To = Onto;
  HasPicture = true;
}

void SurfacePainter::Refit(PixelRect ToRect) {
  const SDL_Rect Onto = RectOf(ToRect);
  // Laid out as it was (a window told its size again), nothing of it is new.
  if (SDL_RectEquals(&Onto, &To)) return;
  To = Onto;
  // Laid out anew, the picture is new everywhere.
  AllChanged = true;
  Runs.clear();
}

bool SurfacePainter::Draw(SDL_Surface* Pixels, const LabelSet& Labels, bool Whole) {
  const bool Shows = HasPicture && !SDL_RectEmpty(&From) && !SDL_RectEmpty(&To);
  const SDL_Rect Field = Shows ? OnSurface(To, Pixels) : SDL_Rect{};
  // New pixels, or a field that moved or went, leave nothing on them worth keeping.
  Whole =
      Whole || !Holds || Pixels->w != DrawnWidth || Pixels->h != DrawnHeight || !SDL_RectEquals(&Field, &DrawnField);

  Sent.clear();
  Painter.Place(Labels, Pixels->format, Sent);
  const Uint32 Black = SDL_MapRGB(Pixels->format, 0, 0, 0);
  if (Whole) {
    FillAround(Pixels, Field, Black);
  } else {
    // Where a label's lines changed or went; the field and the lines left standing cover the rest.
    for (const SDL_Rect& R : Sent) SDL_FillRect(Pixels, &R, Black);
  }
  if (!SDL_RectEmpty(&Field)) {
    // A label's black drawn over the field would need the whole field again.
    bool Covered = false;
    for (const SDL_Rect& R : Sent) Covered = Covered || SDL_HasIntersection(&R, &Field) == SDL_TRUE;
    DrawField(Pixels, Field, Black, !Whole && !Covered && !AllChanged);
  }
  if (Whole) {
    Painter.DrawAll(Pixels);
  } else {
    Painter.Draw(Pixels, Sent);
  }

  Holds = true;
  DrawnWidth = Pixels->w;
  DrawnHeight = Pixels->h;
  DrawnField = Field;
  if (Whole) return true;
  size_t Kept = 0;
  for (const SDL_Rect& R : Sent) {
    const SDL_Rect Inside = OnSurface(R, Pixels);
    if (!SDL_RectEmpty(&Inside)) Sent[Kept++] = Inside;
  }
  Sent.resize(Kept);
  return false;
}

void SurfacePainter::DrawField(SDL_Surface* Pixels, const SDL_Rect& Field, Uint32 Black, bool OnlyChanged) {
  if (OnlyChanged) {
    Parts.clear();
    Map.LayOut(From, To, Block);
    for (const SDL_Rect& Run : Runs) {
      const SDL_Rect Shown = Map.Showing(Run);
      SDL_Rect Inside{};
      if (SDL_IntersectRect(&Shown, &Field, &Inside) == SDL_TRUE) Parts.push_back(Inside);
    }
    Gather(Parts, RectangleCost);
  }
  bool Drew = false;
  if (!SDL_MUSTLOCK(Pixels) || SDL_LockSurface(Pixels) == 0) {
    Drew = Stretch.Draw(Picture.data(), PictureWidth, From, Pixels, To, OnlyChanged ? &Parts : nullptr);
    if (SDL_MUSTLOCK(Pixels)) SDL_UnlockSurface(Pixels);
  }
  if (OnlyChanged && Drew) {
    Sent.insert(Sent.end(), Parts.begin(), Parts.end());
  } else {
    Sent.push_back(Field);
  }
  if (Drew) return;
  // Pixels that cannot be written show a black field rather than whatever was there, and the
  // next picture is drawn whole.
  SDL_FillRect(Pixels, &Field, Black);
  FieldLost = true;
}

void SurfacePainter::FillAround(SDL_Surface* Pixels, const SDL_Rect& Field, Uint32 Black) {
  if (SDL_RectEmpty(&Field)) {
    SDL_FillRect(Pixels, nullptr, Black);
    return;
  }
  // The field is drawn over whole on every draw: only the rest needs its black, which spares
  // the pixels a fill of all of them.
  const int Right = Field.x + Field.w;
  const int Bottom = Field.y + Field.h;
  const std::array<SDL_Rect, 4> Around{SDL_Rect{Right, 0, Pixels->w - Right, Pixels->h},
                                       SDL_Rect{0, Bottom, Right, Pixels->h - Bottom}, SDL_Rect{0, 0, Field.x, Bottom},
                                       SDL_Rect{Field.x, 0, Field.w, Field.y}};
  for (const SDL_Rect& R : Around) {
    if (!SDL_RectEmpty(&R)) SDL_FillRect(Pixels, &R, Black);
  }
}

}  // namespace zintel
