#include "app/linux/WaylandScreen.h"

#include <SDL_syswm.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "app/SdlHandles.h"
#include "app/StartError.h"
#include "viewporter-client-protocol.h"

namespace zintel {

namespace {

// Two buffers are enough while the compositor gives each back once it holds the next; a third
// is made only for one that holds on to two.
constexpr size_t MostBuffers = 3;

// Beyond this many rectangles a buffer lacks, it takes their bounding box instead.
constexpr size_t MostLacking = 64;

constexpr int BytesPerPixel = 4;

// The compositor's globals the screen needs, bound on the game's own queue.
struct Globals {
  wl_shm* Shm = nullptr;
  wl_compositor* Compositor = nullptr;
  wl_subcompositor* Subcompositor = nullptr;
  wp_viewporter* Viewporter = nullptr;
};

void FoundGlobal(void* Data, wl_registry* Registry, uint32_t Name, const char* Interface, uint32_t Version) {
  auto* Found = static_cast<Globals*>(Data);
  const auto Bind = [&](auto*& Into, const wl_interface& Kind, uint32_t Newest) {
    if (Into == nullptr && std::strcmp(Interface, Kind.name) == 0) {
      Into = static_cast<std::remove_reference_t<decltype(Into)>>(
          wl_registry_bind(Registry, Name, &Kind, std::min(Version, Newest)));
    }
  };
  Bind(Found->Shm, wl_shm_interface, 1);
  // Damage in the buffer's own pixels came with version 4.
  Bind(Found->Compositor, wl_compositor_interface, WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION);
  Bind(Found->Subcompositor, wl_subcompositor_interface, 1);
  Bind(Found->Viewporter, wp_viewporter_interface, 1);
}

void LostGlobal(void* /*Data*/, wl_registry* /*Registry*/, uint32_t /*Name*/) {}

constexpr wl_registry_listener GlobalEvents{FoundGlobal, LostGlobal};

// The compositor gives a buffer back: it is the game's to draw in again.
void Released(void* Busy, wl_buffer* /*Handle*/) { *static_cast<bool*>(Busy) = false; }

constexpr wl_buffer_listener BufferEvents{Released};

SDL_Rect Bounding(const std::vector<SDL_Rect>& Rects) {
  SDL_Rect All = Rects.front();
  for (const SDL_Rect& R : Rects) SDL_UnionRect(&All, &R, &All);
  return All;
}

// Memory for a buffer of Width x Height pixels, to be shared with the compositor: a descriptor
// the caller closes.
int SharedMemory(int Width, int Height) {
  if (Width <= 0 || Height <= 0 || Width > std::numeric_limits<int32_t>::max() / BytesPerPixel / Height) {
    throw StartError("cannot draw on the window: it has no size to draw at");
  }
  const int Fd = memfd_create("zintel-window", MFD_CLOEXEC);
  if (Fd < 0) throw StartError(std::string("cannot draw on the window: ") + std::strerror(errno));
  if (ftruncate(Fd, static_cast<off_t>(Width) * Height * BytesPerPixel) != 0) {
    const int Error = errno;
    close(Fd);
    throw StartError(std::string("cannot draw on the window: ") + std::strerror(Error));
  }
  return Fd;
}

// The compositor's buffer over that memory. It gets a copy of the descriptor with the request,
// and the buffer keeps the pool's memory: the pool is not needed after.
wl_buffer* SharedBuffer(wl_shm* Shm, int Fd, int Width, int Height) {
  wl_shm_pool* Pool = wl_shm_create_pool(Shm, Fd, Width * Height * BytesPerPixel);
  wl_buffer* Made = wl_shm_pool_create_buffer(Pool, 0, Width, Height, Width * BytesPerPixel, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(Pool);
  return Made;
}

// Tells the compositor that all of Surface's buffer is new.
void DamageAll(wl_surface* Surface, int Width, int Height) {
  if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(Surface)) < WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION) {
    wl_surface_damage(Surface, 0, 0, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max());
  } else {
    wl_surface_damage_buffer(Surface, 0, 0, Width, Height);
  }
}

}  // namespace

void WaylandScreen::Release::operator()(wl_event_queue* Q) const { wl_event_queue_destroy(Q); }
void WaylandScreen::Release::operator()(wl_shm* S) const { wl_shm_destroy(S); }
void WaylandScreen::Release::operator()(wl_compositor* C) const { wl_compositor_destroy(C); }
void WaylandScreen::Release::operator()(wl_subcompositor* S) const { wl_subcompositor_destroy(S); }
void WaylandScreen::Release::operator()(wp_viewporter* V) const { wp_viewporter_destroy(V); }
void WaylandScreen::Release::operator()(wl_surface* S) const { wl_surface_destroy(S); }
void WaylandScreen::Release::operator()(wl_subsurface* S) const { wl_subsurface_destroy(S); }
void WaylandScreen::Release::operator()(wp_viewport* V) const { wp_viewport_destroy(V); }
// The compositor keeps its own mapping for as long as it still shows the buffer.
void WaylandScreen::Release::operator()(wl_buffer* B) const { wl_buffer_destroy(B); }

// One buffer shared with the compositor: memory of the game's own, mapped by both.
struct WaylandScreen::Buffer {
  Buffer(wl_shm* Shm, wl_event_queue* Queue, int Width, int Height);
  ~Buffer();
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  size_t Bytes;
  void* Memory = MAP_FAILED;
  Handle<wl_buffer> Shared;
  SdlHandle<SDL_Surface> Pixels;
  bool Busy = false;  // the compositor has it
  // What it lacks of the picture drawn last: every rectangle drawn since it was drawn itself.
  std::vector<SDL_Rect> Lacks;
};

WaylandScreen::Buffer::Buffer(wl_shm* Shm, wl_event_queue* Queue, int Width, int Height) {
  const int Fd = SharedMemory(Width, Height);
  Bytes = static_cast<size_t>(Width) * static_cast<size_t>(Height) * BytesPerPixel;
  Memory = mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_SHARED, Fd, 0);
  if (Memory == MAP_FAILED) {
    const int Error = errno;
    close(Fd);
    throw StartError(std::string("cannot draw on the window: ") + std::strerror(Error));
  }
  Shared.reset(SharedBuffer(Shm, Fd, Width, Height));
  close(Fd);
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(Shared.get()), Queue);
  wl_buffer_add_listener(Shared.get(), &BufferEvents, &Busy);
  // The same pixels as SDL sees them: XRGB8888 is SDL's RGB888.
  Pixels.reset(SDL_CreateRGBSurfaceWithFormatFrom(Memory, Width, Height, 32, Width * BytesPerPixel,
                                                  SDL_PIXELFORMAT_RGB888));
  if (!Pixels) {
    Shared.reset();
    munmap(Memory, Bytes);
    throw StartError(std::string("cannot draw on the window: ") + SDL_GetError());
  }
  Lacks.push_back({0, 0, Width, Height});
}

WaylandScreen::Buffer::~Buffer() {
  Pixels.reset();
  Shared.reset();
  munmap(Memory, Bytes);
}

WaylandScreen::WaylandScreen(SDL_Window* Window, int Scale) : Window(Window), Paint(Scale) {
  SDL_SysWMinfo Info;
  SDL_VERSION(&Info.version);
  if (SDL_GetWindowWMInfo(Window, &Info) != SDL_TRUE || Info.subsystem != SDL_SYSWM_WAYLAND) {
    throw StartError("cannot draw on the window: it is not on Wayland");
  }
  Display = Info.info.wl.display;
  WindowSurface = Info.info.wl.surface;
  Queue.reset(wl_display_create_queue(Display));
  if (!Queue) throw StartError("cannot draw on the window: no queue for the compositor's events");

  // The compositor's globals, asked for on the game's queue so that SDL's handlers hear nothing
  // of it; what is made from them stays on that queue.
  auto* Asking = static_cast<wl_display*>(wl_proxy_create_wrapper(Display));
  if (Asking == nullptr) throw StartError("cannot draw on the window: cannot ask the compositor");
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(Asking), Queue.get());
  wl_registry* Registry = wl_display_get_registry(Asking);
  wl_proxy_wrapper_destroy(Asking);
  Globals Found;
  wl_registry_add_listener(Registry, &GlobalEvents, &Found);
  const int Answered = wl_display_roundtrip_queue(Display, Queue.get());
  wl_registry_destroy(Registry);
  Shm.reset(Found.Shm);
  Compositor.reset(Found.Compositor);
  Subcompositor.reset(Found.Subcompositor);
  Viewporter.reset(Found.Viewporter);
  if (Answered < 0 || !Shm) throw StartError("cannot draw on the window: the compositor shares no memory");
  if (!Compositor || !Subcompositor) {
    throw StartError("cannot draw on the window: the compositor lays no surface over another");
  }

  // The game's surface, over all of SDL's, above it, shown as soon as it is committed. Input
  // goes through it to SDL's surface, which has the window's keys, pointer and fingers.
  Surface.reset(wl_compositor_create_surface(Compositor.get()));
  Laid.reset(wl_subcompositor_get_subsurface(Subcompositor.get(), Surface.get(), WindowSurface));
  wl_subsurface_set_desync(Laid.get());
  wl_region* Nowhere = wl_compositor_create_region(Compositor.get());
  wl_surface_set_input_region(Surface.get(), Nowhere);
  wl_region_destroy(Nowhere);

  // The first buffer, at the size the window has now, proves buffers can be made and shown
  // before the game counts on them.
  int Width = 0;
  int Height = 0;
  SDL_GetWindowSizeInPixels(Window, &Width, &Height);
  SDL_Point Units{0, 0};
  SDL_GetWindowSize(Window, &Units.x, &Units.y);
  Buffers.push_back(std::make_unique<Buffer>(Shm.get(), Queue.get(), Width, Height));
  if (!FitSurface(Width, Height, Units)) {
    throw StartError("cannot draw on the window: the compositor cannot scale a surface to the desktop's scale");
  }
}

WaylandScreen::~WaylandScreen() = default;

void WaylandScreen::Present(const Canvas& Source, PixelRect From, PixelRect To, const LabelSet& Labels) {
  Paint.Take(Source, From, To);
  Draw(Labels, false);
}

void WaylandScreen::Repaint(const LabelSet& Labels) { Draw(Labels, true); }

void WaylandScreen::Refit(PixelRect To, const LabelSet& Labels) {
  Paint.Refit(To);
  Draw(Labels, true);
}

WaylandScreen::Buffer* WaylandScreen::FreeBuffer(int Width, int Height) {
  if (!Buffers.empty() && (Buffers.front()->Pixels->w != Width || Buffers.front()->Pixels->h != Height)) {
    Buffers.clear();
    Latest = nullptr;
    Paint.Missed();
  }
  // Buffers the compositor gave back since the last draw, as SDL's reading of the connection
  // has already brought in.
  if (wl_display_dispatch_queue_pending(Display, Queue.get()) < 0) return nullptr;
  for (;;) {
    for (const auto& B : Buffers) {
      if (!B->Busy) return B.get();
    }
    if (Buffers.size() < MostBuffers) {
      try {
        Buffers.push_back(std::make_unique<Buffer>(Shm.get(), Queue.get(), Width, Height));
        return Buffers.back().get();
      } catch (const StartError&) {
        if (Buffers.empty()) return nullptr;
      }
    }
    // Every buffer is the compositor's: wait for it to give one back.
    if (wl_display_dispatch_queue(Display, Queue.get()) < 0) return nullptr;
  }
}

bool WaylandScreen::FitSurface(int Width, int Height, SDL_Point Units) {
  if (Width == FitWidth && Height == FitHeight && Units.x == FitUnits.x && Units.y == FitUnits.y) return true;
  if (Units.x <= 0 || Units.y <= 0) return false;
  // SDL sizes the window's pixels by the desktop's scale, and shows them on its own surface at
  // that scale, or through a viewport where the scale has a fraction: the game's surface does
  // the same, so that its buffers too are shown pixel for pixel.
  const int Times = Width / Units.x;
  if (Width == Units.x * Times && Height == Units.y * Times) {
    Viewport.reset();
    wl_surface_set_buffer_scale(Surface.get(), Times);
  } else {
    if (!Viewporter) return false;
    if (!Viewport) Viewport.reset(wp_viewporter_get_viewport(Viewporter.get(), Surface.get()));
    wl_surface_set_buffer_scale(Surface.get(), 1);
    wp_viewport_set_destination(Viewport.get(), Units.x, Units.y);
  }
  // Nothing under it need be drawn.
  wl_region* Opaque = wl_compositor_create_region(Compositor.get());
  wl_region_add(Opaque, 0, 0, Units.x, Units.y);
  wl_surface_set_opaque_region(Surface.get(), Opaque);
  wl_region_destroy(Opaque);
  FitWidth = Width;
  FitHeight = Height;
  FitUnits = Units;
  return true;
}

void WaylandScreen::ShowUnder(int Width, int Height) {
  // The old black goes once the new is SDL's surface's.
  Handle<wl_buffer> Old;
  if (!Under || UnderWidth != Width || UnderHeight != Height) {
    try {
      // Memory never written is black, and never mapped here, costs the game nothing.
      const int Fd = SharedMemory(Width, Height);
      Old = std::move(Under);
      Under.reset(SharedBuffer(Shm.get(), Fd, Width, Height));
      close(Fd);
    } catch (const StartError&) {
      if (!Under) return;
    }
    UnderWidth = Under == nullptr ? 0 : Width;
    UnderHeight = Under == nullptr ? 0 : Height;
  }
  wl_surface_attach(WindowSurface, Under.get(), 0, 0);
  DamageAll(WindowSurface, UnderWidth, UnderHeight);
  wl_surface_commit(WindowSurface);
  UnderShown = true;
}

void WaylandScreen::Draw(const LabelSet& Labels, bool Whole) {
  // A hidden window has no place on the screen, and SDL takes its buffer away when it hides or
  // shows it: what is drawn meanwhile would never be seen.
  if ((SDL_GetWindowFlags(Window) & SDL_WINDOW_SHOWN) == 0) {
    Paint.Missed();
    UnderShown = false;
    return;
  }
  int Width = 0;
  int Height = 0;
  SDL_GetWindowSizeInPixels(Window, &Width, &Height);
  SDL_Point Units{0, 0};
  SDL_GetWindowSize(Window, &Units.x, &Units.y);
  Buffer* Target = FreeBuffer(Width, Height);
  if (Target == nullptr || !FitSurface(Width, Height, Units)) {
    Paint.Missed();
    return;
  }
  // A draw of everything needs nothing of the older picture.
  if (!Whole && Latest != nullptr && Target != Latest) {
    for (SDL_Rect R : Target->Lacks) SDL_BlitSurface(Latest->Pixels.get(), &R, Target->Pixels.get(), &R);
  }
  Target->Lacks.clear();
  const bool All = Paint.Draw(Target->Pixels.get(), Labels, Whole);
  const std::vector<SDL_Rect>& Sent = Paint.Drawn();
  const SDL_Rect Everything{0, 0, Width, Height};
  for (const auto& B : Buffers) {
    if (B.get() == Target) continue;
    if (All) {
      B->Lacks.assign(1, Everything);
      continue;
    }
    B->Lacks.insert(B->Lacks.end(), Sent.begin(), Sent.end());
    if (B->Lacks.size() > MostLacking) B->Lacks.assign(1, Bounding(B->Lacks));
  }
  Latest = Target;
  if (!All && Sent.empty()) return;  // the compositor shows this picture already

  wl_surface_attach(Surface.get(), Target->Shared.get(), 0, 0);
  if (All || wl_proxy_get_version(reinterpret_cast<wl_proxy*>(Surface.get())) < WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION) {
    DamageAll(Surface.get(), Width, Height);
  } else {
    for (const SDL_Rect& R : Sent) wl_surface_damage_buffer(Surface.get(), R.x, R.y, R.w, R.h);
  }
  wl_surface_commit(Surface.get());
  Target->Busy = true;
  // SDL's surface is committed only for a picture drawn whole: it has the window shown again
  // after SDL has hidden and shown it, and black under the game's at the window's new size.
  if (All || !UnderShown || UnderWidth != Width || UnderHeight != Height) ShowUnder(Width, Height);
  wl_display_flush(Display);
}

}  // namespace zintel
