// On Linux desktops: OpenGL is asked for its name in a child process, where a graphics card exists;
// on Wayland the game shares its window's pixels with the compositor itself.
#include "app/screen/PresentPath.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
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
