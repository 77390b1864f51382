#pragma once
// Whether the Wayland compositor SDL would meet (WAYLAND_DISPLAY's, or wayland-0) offers a
// keyboard, asked the way SDL will ask before SDL does.

namespace zintel {

enum class CompositorKeyboard { NoCompositor, Missing, Offered };

// Connects for a moment: Missing for a compositor with no seat, a seat with no keyboard, or a
// keyboard that sends no keymap.
CompositorKeyboard AskCompositorForKeyboard();

}  // namespace zintel
