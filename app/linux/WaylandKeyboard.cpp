// On Linux desktops: whether a Wayland compositor offers the game a keyboard, asked before SDL
// meets it. SDL 2.26 writes through a null pointer on a compositor with no seat (weston's headless
// back end, a kiosk started without input) and on a keyboard that sends no keymap, and a game
// with no keyboard could never be ended by its player anyway.
#include "app/linux/WaylandKeyboard.h"

#include <SDL.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstring>

namespace zintel {

namespace {

// What the compositor has told so far.
struct Told {
  wl_seat* Seat = nullptr;  // the last one announced, the one SDL takes
  uint32_t Capabilities = 0;
  bool Keymap = false;
};

void Global(void* Data, wl_registry* Registry, uint32_t Name, const char* Interface, uint32_t /*Version*/) {
  auto* T = static_cast<Told*>(Data);
  if (std::strcmp(Interface, wl_seat_interface.name) != 0) return;
  if (T->Seat != nullptr) wl_seat_destroy(T->Seat);
  T->Seat = static_cast<wl_seat*>(wl_registry_bind(Registry, Name, &wl_seat_interface, 1));
}
void GlobalRemove(void* /*Data*/, wl_registry* /*Registry*/, uint32_t /*Name*/) {}
constexpr wl_registry_listener Registry{Global, GlobalRemove};

void Capabilities(void* Data, wl_seat* /*Seat*/, uint32_t Capabilities) {
  static_cast<Told*>(Data)->Capabilities = Capabilities;
}
// Bound at version 1, the seat tells no name, nor the keyboard its repeat.
constexpr wl_seat_listener Seat{Capabilities, nullptr};

void Keymap(void* Data, wl_keyboard* /*Keyboard*/, uint32_t Format, int32_t Fd, uint32_t /*Size*/) {
  static_cast<Told*>(Data)->Keymap = Format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1;
  close(Fd);
}
void Enter(void* /*Data*/, wl_keyboard* /*K*/, uint32_t /*Serial*/, wl_surface* /*S*/, wl_array* /*Keys*/) {}
void Leave(void* /*Data*/, wl_keyboard* /*K*/, uint32_t /*Serial*/, wl_surface* /*S*/) {}
void Key(void* /*Data*/, wl_keyboard* /*K*/, uint32_t /*Serial*/, uint32_t /*Time*/, uint32_t /*Key*/, uint32_t /*State*/) {}
void Modifiers(void* /*Data*/, wl_keyboard* /*K*/, uint32_t /*Serial*/, uint32_t /*Depressed*/, uint32_t /*Latched*/,
               uint32_t /*Locked*/, uint32_t /*Group*/) {}
constexpr wl_keyboard_listener Keyboard{Keymap, Enter, Leave, Key, Modifiers, nullptr};

}  // namespace

CompositorKeyboard AskCompositorForKeyboard() {
  // Without a runtime folder only a full path leads anywhere; the library would say so on a line
  // of its own.
  const char* Name = SDL_getenv("WAYLAND_DISPLAY");
  const char* Folder = SDL_getenv("XDG_RUNTIME_DIR");
  if ((Folder == nullptr || *Folder == 0) && (Name == nullptr || *Name != '/')) return CompositorKeyboard::NoCompositor;
  wl_display* Compositor = wl_display_connect(nullptr);
  if (Compositor == nullptr) return CompositorKeyboard::NoCompositor;
  Told T;
  wl_registry* Globals = wl_display_get_registry(Compositor);
  wl_registry_add_listener(Globals, &Registry, &T);
  wl_display_roundtrip(Compositor);
  wl_keyboard* Keys = nullptr;
  if (T.Seat != nullptr) {
    wl_seat_add_listener(T.Seat, &Seat, &T);
    wl_display_roundtrip(Compositor);
    if ((T.Capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0) {
      Keys = wl_seat_get_keyboard(T.Seat);
      wl_keyboard_add_listener(Keys, &Keyboard, &T);
      // The keymap comes with the keyboard, before the compositor answers the next request.
      wl_display_roundtrip(Compositor);
    }
  }
  const bool Fit = T.Keymap;
  if (Keys != nullptr) wl_keyboard_destroy(Keys);
  if (T.Seat != nullptr) wl_seat_destroy(T.Seat);
  wl_registry_destroy(Globals);
  wl_display_disconnect(Compositor);
  return Fit ? CompositorKeyboard::Offered : CompositorKeyboard::Missing;
}

}  // namespace zintel
