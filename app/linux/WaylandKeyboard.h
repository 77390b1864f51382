#pragma once
// Whether the Wayland compositor SDL would meet (WAYLAND_DISPLAY's, or wayland-0) offers a
// keyboard, asked the way SDL will ask before SDL does, and waited for as a client waits for it.

namespace zintel {

enum class CompositorKeyboard { NoCompositor, Missing, Offered };

// Connects until the seat's keyboard sends its keymap: Offered then. Missing at once for a
// compositor with no seat, and for a seat that shows no keyboard for a moment (a keyboard that
// comes meanwhile, a tool's virtual one say, is taken). A seat whose keyboard has no keymap to
// send yet is waited for, with one line saying so: wlroots' compositors send it with the next
// key pressed after the keyboard last pressed is taken away.
CompositorKeyboard AskCompositorForKeyboard();

}  // namespace zintel
