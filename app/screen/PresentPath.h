#pragma once
// How the picture gets onto the screen. With a graphics card, SDL's accelerated renderer. With
// none, that renderer runs on the processor through a software OpenGL and costs several times
// what drawing straight into the window's own pixels does; so the game takes the software path
// when there is no graphics card, or when the OpenGL it would get is software too.

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/screen/WindowScreen.h"

namespace zintel {

enum class PresentPath { Accelerated, Software };

const char* NameOf(PresentPath Path);

// Whether an OpenGL renderer's name (GL_RENDERER) is one that draws on the processor.
bool IsSoftwareRasterizer(std::string_view GlRenderer);

// GL_RENDERER of the OpenGL the display offers, asked for in a short-lived child process so the
// game itself never loads an OpenGL it will not use; nothing when there is none or it fails.
// Linux desktops only.
std::optional<std::string> ProbeGlRenderer();

// The path this system's display draws cheapest on. Each system's folder decides: on Linux
// desktops the accelerated path where the display has a real OpenGL, the software path otherwise.
PresentPath ChoosePresentPath();

// SDL_CreateWindow for the software path, with Flags, over At: on a window system whose windows
// SDL keeps no pixels for (Wayland), a window for which SDL readies no OpenGL, which the game
// would never use there. Null with SDL's error set if it cannot be made.
SDL_Window* CreateOwnPixelsWindow(const char* Title, const SDL_Rect& At, Uint32 Flags);

// For the software path where SDL keeps no pixels of the window's own (Wayland): the system's
// own way of giving it some, drawn at the desktop's Scale; null where the system has none or it
// would not start.
std::unique_ptr<WindowScreen> OwnPixelsScreen(SDL_Window* Window, int Scale);

}  // namespace zintel
