#pragma once
// On Linux desktops: the window drawn in its own pixels on Wayland, where SDL keeps none of a
// window's own. The picture goes on a surface of the game's own laid over SDL's surface of the
// window (a subsurface): the game shares buffers of memory with the compositor and hands them to
// it one after another there, each time telling it only the rectangles that changed, and asks for
// no frame callbacks; SurfacePainter draws into them as it draws into the window's pixels on X11.
// SDL's surface keeps one buffer of black under it, as large as the window, that is handed over
// again only when the window's size changes or everything is drawn anew: SDL keeps a frame
// callback of its own on its surface that, at every picture committed there, woke the game once
// more and had the compositor redraw the whole window. SDL keeps everything else: the window, its
// place on the screen, its scale and its events; the game's surface takes no input, so the
// pointer and fingers reach SDL's.
//
// A buffer handed to the compositor is the compositor's until it gives it back, so each draw goes
// into another, which holds an older picture: before the draw, that buffer takes from the buffer
// drawn last every rectangle drawn since it was drawn itself, and then holds the last picture as
// SurfacePainter expects.

#include <SDL.h>
#include <wayland-client.h>

#include <memory>
#include <vector>

#include "app/screen/SurfacePainter.h"
#include "app/screen/WindowScreen.h"

struct wp_viewporter;
struct wp_viewport;

namespace zintel {

class WaylandScreen final : public WindowScreen {
 public:
  // Labels and canvas pixels drawn Scale times as large. Throws StartError when the window is not
  // on Wayland, the compositor shares no memory or has no surfaces to lay over others, a buffer
  // cannot be made, or the labels' font will not open.
  WaylandScreen(SDL_Window* Window, int Scale);
  ~WaylandScreen() override;
  WaylandScreen(const WaylandScreen&) = delete;
  WaylandScreen& operator=(const WaylandScreen&) = delete;

  void Present(const Canvas& Source, PixelRect From, PixelRect To, const LabelSet& Labels) override;
  void Repaint(const LabelSet& Labels) override;
  void Refit(PixelRect To, const LabelSet& Labels) override;

 private:
  struct Buffer;
  struct Release {
    void operator()(wl_event_queue* Q) const;
    void operator()(wl_shm* S) const;
    void operator()(wl_compositor* C) const;
    void operator()(wl_subcompositor* S) const;
    void operator()(wp_viewporter* V) const;
    void operator()(wl_surface* S) const;
    void operator()(wl_subsurface* S) const;
    void operator()(wp_viewport* V) const;
    void operator()(wl_buffer* B) const;
  };
  template <class T>
  using Handle = std::unique_ptr<T, Release>;

  void Draw(const LabelSet& Labels, bool Whole);
  // A buffer of Width x Height pixels the compositor is not using; null if none can be had.
  Buffer* FreeBuffer(int Width, int Height);
  // The game's surface shows a buffer of Width x Height pixels over the window's Units: at the
  // window's whole scale, or through a viewport where its scale has a fraction. False if it
  // cannot.
  bool FitSurface(int Width, int Height, SDL_Point Units);
  // SDL's surface holds the black of Width x Height pixels under the game's.
  void ShowUnder(int Width, int Height);

  SDL_Window* Window;
  wl_display* Display = nullptr;
  wl_surface* WindowSurface = nullptr;  // SDL's
  // The game's objects' events come on a queue of its own, so that only this screen hears them.
  Handle<wl_event_queue> Queue;
  Handle<wl_shm> Shm;
  Handle<wl_compositor> Compositor;
  Handle<wl_subcompositor> Subcompositor;
  Handle<wp_viewporter> Viewporter;  // null where the compositor has none
  Handle<wl_surface> Surface;
  Handle<wl_subsurface> Laid;
  Handle<wp_viewport> Viewport;  // only while the window's scale has a fraction
  // What the game's surface was last fitted to: its buffers' size and the window's units.
  int FitWidth = 0;
  int FitHeight = 0;
  SDL_Point FitUnits{0, 0};
  Handle<wl_buffer> Under;  // SDL's surface's black
  int UnderWidth = 0;
  int UnderHeight = 0;
  bool UnderShown = false;  // SDL's surface holds it: SDL takes it away when it hides the window
  std::vector<std::unique_ptr<Buffer>> Buffers;
  Buffer* Latest = nullptr;  // the buffer drawn last, which holds the last picture
  SurfacePainter Paint;
};

}  // namespace zintel
