#pragma once
// How the game's window stands on the desktop: covering the screen it opens on, as it does
// unless the player asks otherwise, or as an ordinary window the player can move and resize,
// which is then the game's screen. F11 and Alt+Enter switch between the two while it plays.

namespace zintel {

enum class WindowMode { FullScreen, Windowed };

}  // namespace zintel
