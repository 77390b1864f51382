// On Linux desktops: OpenGL is asked for its name in a child process, where a graphics card exists;
// on Wayland the game shares its window's pixels with the compositor itself, in a window for
// which SDL loads no OpenGL.
#include "app/screen/PresentPath.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <SDL_vulkan.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

#include "app/Desktop.h"
#include "app/StartError.h"
#include "app/linux/WaylandScreen.h"

namespace zintel {

namespace {

// The child's side: opens the display as the game would and asks OpenGL for its name.
std::string GlRendererHere() {
  // Asking a name compiles no shader worth keeping: the OpenGL libraries need not write their
  // cache into the player's home for it.
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, VideoDrivers());
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return {};
  SDL_Window* Window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (Window == nullptr) return {};
  if (SDL_GL_CreateContext(Window) == nullptr) return {};
  using GetStringFunction = const GLubyte*(APIENTRY*)(GLenum);
  auto* GetString = reinterpret_cast<GetStringFunction>(SDL_GL_GetProcAddress("glGetString"));
  if (GetString == nullptr) return {};
  const GLubyte* Name = GetString(GL_RENDERER);
  return Name == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(Name));
}

// Whether the machine has a graphics card at all; without one any OpenGL there is can only draw
// in software, and there is nothing to ask.
bool HasGraphicsCard() {
  DIR* Dri = opendir("/dev/dri");
  if (Dri == nullptr) return false;
  bool Found = false;
  while (const dirent* Entry = readdir(Dri)) {
    Found = Found || std::strncmp(Entry->d_name, "renderD", 7) == 0 || std::strncmp(Entry->d_name, "card", 4) == 0;
  }
  closedir(Dri);
  return Found;
}

void CloseBoth(const std::array<int, 2>& Fds) {
  close(Fds[0]);
  close(Fds[1]);
}

// SDL 2.26's Wayland driver loads OpenGL (EGL, Mesa's driver and, without a graphics card,
// LLVM: tens of megabytes and tens of milliseconds at the start) for every window that is not a
// Vulkan one, whether or not anything draws with it. A Vulkan window it leaves alone, once it has
// found a Vulkan loader offering Wayland's surfaces. The game's window on the software path is
// one, and its loader is the game itself: SDL asks it for vkGetInstanceProcAddr (below) and,
// through it, for the instance extensions, and the game offers the two SDL looks for. Nothing
// ever creates a Vulkan instance or surface on it; nothing else in the game's process speaks
// Vulkan.
constexpr const char* OfferedExtensions[] = {"VK_KHR_surface", "VK_KHR_wayland_surface"};
constexpr uint32_t OfferedCount = sizeof OfferedExtensions / sizeof OfferedExtensions[0];

// Vulkan's VkExtensionProperties, VK_SUCCESS, VK_INCOMPLETE and VK_ERROR_LAYER_NOT_PRESENT.
struct VulkanExtension {
  char Name[256];
  uint32_t Version;
};
constexpr int32_t VulkanSuccess = 0;
constexpr int32_t VulkanIncomplete = 5;
constexpr int32_t VulkanNoSuchLayer = -6;
using VulkanFunction = void (*)();

// vkEnumerateInstanceExtensionProperties: the extensions, or how many there are.
int32_t EnumerateExtensions(const char* Layer, uint32_t* Count, VulkanExtension* Extensions) {
  if (Layer != nullptr) return VulkanNoSuchLayer;
  if (Extensions == nullptr) {
    *Count = OfferedCount;
    return VulkanSuccess;
  }
  const uint32_t Given = std::min(*Count, OfferedCount);
  for (uint32_t I = 0; I < Given; ++I) {
    Extensions[I] = VulkanExtension{};
    std::strncpy(Extensions[I].Name, OfferedExtensions[I], sizeof Extensions[I].Name - 1);
    Extensions[I].Version = 1;
  }
  *Count = Given;
  return Given < OfferedCount ? VulkanIncomplete : VulkanSuccess;
}

bool OnWayland() {
  const char* Driver = SDL_GetCurrentVideoDriver();
  return Driver != nullptr && std::strcmp(Driver, "wayland") == 0;
}

}  // namespace

std::optional<std::string> ProbeGlRenderer() {
  std::array<int, 2> Fds{};
  if (pipe2(Fds.data(), O_CLOEXEC) != 0) return std::nullopt;
  const pid_t Child = fork();
  if (Child < 0) {
    CloseBoth(Fds);
    return std::nullopt;
  }
  if (Child == 0) {
    // Whatever the OpenGL libraries have to say about themselves is not the game's to print.
    const int Null = open("/dev/null", O_WRONLY);
    if (Null >= 0) {
      dup2(Null, STDOUT_FILENO);
      dup2(Null, STDERR_FILENO);
    }
    close(Fds[0]);
    const std::string Name = GlRendererHere();
    if (!Name.empty() && write(Fds[1], Name.data(), Name.size()) < 0) _exit(1);
    _exit(0);
  }
  close(Fds[1]);

  // A display whose OpenGL hangs gets the software path rather than a game that never starts.
  const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::string Name;
  bool Finished = false;
  while (!Finished) {
    const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(GiveUp - std::chrono::steady_clock::now());
    if (Left.count() <= 0) break;
    pollfd Wait{Fds[0], POLLIN, 0};
    const int Ready = poll(&Wait, 1, static_cast<int>(Left.count()));
    if (Ready < 0 && errno == EINTR) continue;
    if (Ready <= 0) break;
    std::array<char, 256> Chunk{};
    const ssize_t Got = read(Fds[0], Chunk.data(), Chunk.size());
    if (Got < 0 && errno == EINTR) continue;
    if (Got <= 0) {
      Finished = true;
    } else {
      Name.append(Chunk.data(), static_cast<size_t>(Got));
    }
  }
  close(Fds[0]);
  if (!Finished) kill(Child, SIGKILL);
  while (waitpid(Child, nullptr, 0) < 0 && errno == EINTR) {
  }
  if (!Finished || Name.empty()) return std::nullopt;
  return Name;
}

PresentPath ChoosePresentPath() {
  if (!HasGraphicsCard()) return PresentPath::Software;
  const std::optional<std::string> Renderer = ProbeGlRenderer();
  if (!Renderer || IsSoftwareRasterizer(*Renderer)) return PresentPath::Software;
  return PresentPath::Accelerated;
}

SDL_Window* CreateOwnPixelsWindow(const char* Title, const SDL_Rect& At, Uint32 Flags) {
  // The loader SDL opens is the file named, or with an empty name the game itself: whichever
  // object the dynamic linker finds vkGetInstanceProcAddr in first, which is the game's.
  if (OnWayland() && SDL_Vulkan_LoadLibrary("") == 0) {
    SDL_Window* Window = SDL_CreateWindow(Title, At.x, At.y, At.w, At.h, Flags | SDL_WINDOW_VULKAN);
    // The window holds the loader for as long as it lives.
    SDL_Vulkan_UnloadLibrary();
    if (Window != nullptr) return Window;
  }
  return SDL_CreateWindow(Title, At.x, At.y, At.w, At.h, Flags);
}

// Measured under weston without a graphics card (bench/wayland/run): buffers of the game's own
// cost about what the window's own pixels cost on X11, where SDL's renderer through a software
// OpenGL took half a core at 1024 x 768 and four at 3840 x 2160.
std::unique_ptr<WindowScreen> OwnPixelsScreen(SDL_Window* Window, int Scale) {
  try {
    return std::make_unique<WaylandScreen>(Window, Scale);
  } catch (const StartError&) {
    return nullptr;
  }
}

}  // namespace zintel

// The game's own answer to SDL's search for a Vulkan loader (see CreateOwnPixelsWindow): only the
// instance extensions, asked for without an instance.
extern "C" __attribute__((visibility("default"))) zintel::VulkanFunction vkGetInstanceProcAddr(VkInstance Instance,
                                                                                             const char* Name) {
  if (Instance != nullptr || Name == nullptr || std::strcmp(Name, "vkEnumerateInstanceExtensionProperties") != 0) {
    return nullptr;
  }
  return reinterpret_cast<zintel::VulkanFunction>(&zintel::EnumerateExtensions);
}
