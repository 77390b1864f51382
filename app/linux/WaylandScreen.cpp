#include "app/linux/WaylandScreen.h"

#include <SDL_syswm.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "app/SdlHandles.h"
#include "app/StartError.h"

namespace zintel {

namespace {

// Two buffers are enough while the compositor gives each back once it holds the next; a third
// is made only for one that holds on to two.
constexpr size_t MostBuffers = 3;

// Beyond this many rectangles a buffer lacks, it takes their bounding box instead.
constexpr size_t MostLacking = 64;

constexpr int BytesPerPixel = 4;

void FoundGlobal(void* Data, wl_registry* Registry, uint32_t Name, const char* Interface, uint32_t /*Version*/) {
  auto* Shm = static_cast<wl_shm**>(Data);
  if (*Shm == nullptr && std::strcmp(Interface, wl_shm_interface.name) == 0) {
    *Shm = static_cast<wl_shm*>(wl_registry_bind(Registry, Name, &wl_shm_interface, 1));
  }
}

void LostGlobal(void* /*Data*/, wl_registry* /*Registry*/, uint32_t /*Name*/) {}

constexpr wl_registry_listener Globals{FoundGlobal, LostGlobal};

// The compositor gives a buffer back: it is the game's to draw in again.
void Released(void* Busy, wl_buffer* /*Handle*/) { *static_cast<bool*>(Busy) = false; }

constexpr wl_buffer_listener BufferEvents{Released};

SDL_Rect Bounding(const std::vector<SDL_Rect>& Rects) {
  SDL_Rect All = Rects.front();
  for (const SDL_Rect& R : Rects) SDL_UnionRect(&All, &R, &All);
  return All;
}

}  // namespace

// One buffer shared with the compositor: memory of the game's own, mapped by both.
struct WaylandScreen::Buffer {
  Buffer(wl_shm* Shm, wl_event_queue* Queue, int Width, int Height);
  ~Buffer();
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  size_t Bytes;
  void* Memory = MAP_FAILED;
  wl_buffer* Handle = nullptr;
  SdlHandle<SDL_Surface> Pixels;
  bool Busy = false;  // the compositor has it
  // What it lacks of the picture drawn last: every rectangle drawn since it was drawn itself.
  std::vector<SDL_Rect> Lacks;
};

WaylandScreen::Buffer::Buffer(wl_shm* Shm, wl_event_queue* Queue, int Width, int Height)
    : Bytes(static_cast<size_t>(Width) * static_cast<size_t>(Height) * BytesPerPixel) {
  if (Width <= 0 || Height <= 0 || Width > std::numeric_limits<int32_t>::max() / BytesPerPixel / Height) {
    throw StartError("cannot draw on the window: it has no size to draw at");
  }
  const int Stride = Width * BytesPerPixel;
  const int Fd = memfd_create("zintel-window", MFD_CLOEXEC);
  if (Fd < 0) throw StartError(std::string("cannot draw on the window: ") + std::strerror(errno));
  if (ftruncate(Fd, static_cast<off_t>(Bytes)) == 0) {
    Memory = mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_SHARED, Fd, 0);
  }
  if (Memory == MAP_FAILED) {
    const int Error = errno;
    close(Fd);
    throw StartError(std::string("cannot draw on the window: ") + std::strerror(Error));
  }
  // The compositor gets a copy of the descriptor with the request, and the buffer keeps the
  // pool's memory: neither is needed here after.
  wl_shm_pool* Pool = wl_shm_create_pool(Shm, Fd, static_cast<int32_t>(Bytes));
  Handle = wl_shm_pool_create_buffer(Pool, 0, Width, Height, Stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(Pool);
  close(Fd);
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(Handle), Queue);
  wl_buffer_add_listener(Handle, &BufferEvents, &Busy);
  // The same pixels as SDL sees them: XRGB8888 is SDL's RGB888.
  Pixels.reset(SDL_CreateRGBSurfaceWithFormatFrom(Memory, Width, Height, 32, Stride, SDL_PIXELFORMAT_RGB888));
  if (!Pixels) {
    wl_buffer_destroy(Handle);
    munmap(Memory, Bytes);
    throw StartError(std::string("cannot draw on the window: ") + SDL_GetError());
  }
  Lacks.push_back({0, 0, Width, Height});
}

WaylandScreen::Buffer::~Buffer() {
  Pixels.reset();
  // The compositor keeps its own mapping for as long as it still shows this one.
  wl_buffer_destroy(Handle);
  munmap(Memory, Bytes);
}

WaylandScreen::WaylandScreen(SDL_Window* Window, int Scale) : Window(Window), Paint(Scale) {
  SDL_SysWMinfo Info;
  SDL_VERSION(&Info.version);
  if (SDL_GetWindowWMInfo(Window, &Info) != SDL_TRUE || Info.subsystem != SDL_SYSWM_WAYLAND) {
    throw StartError("cannot draw on the window: it is not on Wayland");
  }
  Display = Info.info.wl.display;
  Surface = Info.info.wl.surface;
  Queue.reset(wl_display_create_queue(Display));
  if (!Queue) throw StartError("cannot draw on the window: no queue for the compositor's events");

  // The compositor's globals, asked for on the game's queue so that SDL's handlers hear nothing
  // of it.
  auto* Asking = static_cast<wl_display*>(wl_proxy_create_wrapper(Display));
  if (Asking == nullptr) throw StartError("cannot draw on the window: cannot ask the compositor");
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(Asking), Queue.get());
  wl_registry* Registry = wl_display_get_registry(Asking);
  wl_proxy_wrapper_destroy(Asking);
  wl_shm* Shared = nullptr;
  wl_registry_add_listener(Registry, &Globals, static_cast<void*>(&Shared));
  const int Answered = wl_display_roundtrip_queue(Display, Queue.get());
  wl_registry_destroy(Registry);
  Shm.reset(Shared);
  if (Answered < 0 || !Shm) throw StartError("cannot draw on the window: the compositor shares no memory");

  // The first buffer, at the size the window has now, proves buffers can be made before the game
  // counts on them.
  int Width = 0;
  int Height = 0;
  SDL_GetWindowSizeInPixels(Window, &Width, &Height);
  Buffers.push_back(std::make_unique<Buffer>(Shm.get(), Queue.get(), Width, Height));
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

void WaylandScreen::Draw(const LabelSet& Labels, bool Whole) {
  // A hidden window has no place on the screen, and SDL takes its buffer away when it hides or
  // shows it: what is drawn meanwhile would never be seen.
  if ((SDL_GetWindowFlags(Window) & SDL_WINDOW_SHOWN) == 0) {
    Paint.Missed();
    return;
  }
  int Width = 0;
  int Height = 0;
  SDL_GetWindowSizeInPixels(Window, &Width, &Height);
  Buffer* Target = FreeBuffer(Width, Height);
  if (Target == nullptr) {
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

  wl_surface_attach(Surface, Target->Handle, 0, 0);
  // The surface's scale (or a viewport where the scale is fractional) is SDL's: it sets it to
  // match the window's size in pixels, and so every buffer of that size is shown pixel for pixel.
  if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(Surface)) < WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION) {
    wl_surface_damage(Surface, 0, 0, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max());
  } else if (All) {
    wl_surface_damage_buffer(Surface, 0, 0, Width, Height);
  } else {
    for (const SDL_Rect& R : Sent) wl_surface_damage_buffer(Surface, R.x, R.y, R.w, R.h);
  }
  wl_surface_commit(Surface);
  Target->Busy = true;
  wl_display_flush(Display);
}

}  // namespace zintel
