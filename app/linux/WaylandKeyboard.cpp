// On Linux desktops: whether a Wayland compositor offers the game a keyboard, asked before SDL
// meets it. SDL 2.26 writes through a null pointer on a compositor with no seat (weston's headless
// back end, a kiosk started without input) and on a keyboard whose modifiers come before its
// keymap (sway after a virtual keyboard, wtype's, is taken away: it then has no keyboard to take
// a keymap from until a key is pressed), and a game with no keyboard could never be ended by its
// player anyway.
#include "app/linux/WaylandKeyboard.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace zintel {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How long a seat may show no keyboard before the game believes it: a keyboard a tool adds comes
// within milliseconds, and one taken away may leave the seat with none for a moment.
constexpr auto NoKeyboardFor = 2s;
// How long the game waits for a keymap in silence before it says what it waits for.
constexpr auto QuietWait = 1s;

// What the compositor has told so far.
struct Told {
  wl_seat* Seat = nullptr;  // the last one announced, the one SDL takes
  wl_keyboard* Keys = nullptr;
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

// The seat's keyboard is asked for as it comes and let go as it goes, as a client does.
void Capabilities(void* Data, wl_seat* Seat, uint32_t Capabilities) {
  auto* T = static_cast<Told*>(Data);
  const bool Has = (Capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
  if (Has && T->Keys == nullptr) {
    T->Keys = wl_seat_get_keyboard(Seat);
    wl_keyboard_add_listener(T->Keys, &Keyboard, T);
  } else if (!Has && T->Keys != nullptr) {
    // Bound at version 1, the keyboard has no release request: it is forgotten here.
    wl_keyboard_destroy(T->Keys);
    T->Keys = nullptr;
    T->Keymap = false;
  }
}
// Bound at version 1, the seat tells no name, nor the keyboard its repeat.
constexpr wl_seat_listener Seat{Capabilities, nullptr};

// Handles what the compositor sends up to Until; false at the deadline or on a broken connection.
bool AwaitEvents(wl_display* Compositor, Clock::time_point Until) {
  while (wl_display_prepare_read(Compositor) != 0) {
    if (wl_display_dispatch_pending(Compositor) < 0) return false;
  }
  wl_display_flush(Compositor);
  // No deadline at all waits for as long as it takes.
  const int Left = Until == Clock::time_point::max()
                       ? -1
                       : static_cast<int>(std::max<long long>(
                             std::chrono::ceil<std::chrono::milliseconds>(Until - Clock::now()).count(), 0));
  pollfd Connection{wl_display_get_fd(Compositor), POLLIN, 0};
  if (Left == 0 || poll(&Connection, 1, Left) <= 0) {
    wl_display_cancel_read(Compositor);
    return Clock::now() < Until;  // a signal's interruption before the deadline waits on
  }
  return wl_display_read_events(Compositor) == 0 && wl_display_dispatch_pending(Compositor) >= 0;
}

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
  bool Answering = wl_display_roundtrip(Compositor) >= 0;
  if (T.Seat != nullptr) {
    wl_seat_add_listener(T.Seat, &Seat, &T);
    const auto Start = Clock::now();
    auto KeyboardLast = Start;  // when the seat last showed a keyboard
    bool Said = false;
    while (Answering && !T.Keymap) {
      const auto Now = Clock::now();
      if (T.Keys != nullptr) KeyboardLast = Now;
      if (T.Keys == nullptr && Now - KeyboardLast >= NoKeyboardFor) break;
      if (T.Keys != nullptr && !Said && Now - Start >= QuietWait) {
        std::fputs("zintel: waiting for the Wayland compositor's keyboard: press a key\n", stderr);
        Said = true;
      }
      const auto Next = T.Keys == nullptr ? KeyboardLast + NoKeyboardFor : Said ? Clock::time_point::max() : Start + QuietWait;
      Answering = AwaitEvents(Compositor, Next) || wl_display_get_error(Compositor) == 0;
    }
  }
  const bool Fit = T.Keymap;
  if (T.Keys != nullptr) wl_keyboard_destroy(T.Keys);
  if (T.Seat != nullptr) wl_seat_destroy(T.Seat);
  wl_registry_destroy(Globals);
  wl_display_disconnect(Compositor);
  if (!Answering) return CompositorKeyboard::NoCompositor;
  return Fit ? CompositorKeyboard::Offered : CompositorKeyboard::Missing;
}

}  // namespace zintel
