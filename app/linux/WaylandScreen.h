#pragma once
// On Linux desktops: the window drawn in its own pixels on Wayland, where SDL keeps none of a
// window's own. The game shares buffers of memory with the compositor and hands them to it one
// after another on SDL's own surface of the window, each time telling it only the rectangles
// that changed; SurfacePainter draws into them as it draws into the window's pixels on X11. SDL
// keeps everything else: the window, its place on the screen, its scale and its events.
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

namespace zintel {

class WaylandScreen final : public WindowScreen {
 public:
  // Labels and canvas pixels drawn Scale times as large. Throws StartError when the window is not
  // on Wayland, the compositor shares no memory, a buffer cannot be made, or the labels' font will
  // not open.
  WaylandScreen(SDL_Window* Window, int Scale);
  ~WaylandScreen() override;
  WaylandScreen(const WaylandScreen&) = delete;
  WaylandScreen& operator=(const WaylandScreen&) = delete;

  void Present(const Canvas& Source, PixelRect From, PixelRect To, const LabelSet& Labels) override;
  void Repaint(const LabelSet& Labels) override;
  void Refit(PixelRect To, const LabelSet& Labels) override;

 private:
  struct Buffer;
  struct QueueRelease {
    void operator()(wl_event_queue* Q) const { wl_event_queue_destroy(Q); }
  };
  struct ShmRelease {
    void operator()(wl_shm* S) const { wl_shm_destroy(S); }
  };

  void Draw(const LabelSet& Labels, bool Whole);
  // A buffer of Width x Height pixels the compositor is not using; null if none can be had.
  Buffer* FreeBuffer(int Width, int Height);

  SDL_Window* Window;
  wl_display* Display = nullptr;
  wl_surface* Surface = nullptr;
  // The buffers' events come on a queue of the game's own, so that only this screen hears them.
  std::unique_ptr<wl_event_queue, QueueRelease> Queue;
  std::unique_ptr<wl_shm, ShmRelease> Shm;
  std::vector<std::unique_ptr<Buffer>> Buffers;
  Buffer* Latest = nullptr;  // the buffer drawn last, which holds the last picture
  SurfacePainter Paint;
};

}  // namespace zintel
