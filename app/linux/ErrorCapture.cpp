// On Linux desktops: standard error held in an anonymous file in memory.
#include "app/ErrorCapture.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace zintel {

ErrorCapture::ErrorCapture() {
  std::fflush(stderr);
  // Held in memory, not in a file: the game writes nothing anywhere.
  Held = memfd_create("zintel-errors", MFD_CLOEXEC);
  if (Held < 0) return;  // nothing held back; the libraries speak for themselves
  Saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (Saved < 0 || dup2(Held, STDERR_FILENO) < 0) {
    close(Held);
    Held = -1;
  }
}

ErrorCapture::~ErrorCapture() { Finish(); }

std::string ErrorCapture::Finish() {
  std::string Text;
  if (Held < 0) return Text;
  std::fflush(stderr);
  dup2(Saved, STDERR_FILENO);
  close(Saved);
  lseek(Held, 0, SEEK_SET);
  std::array<char, 1024> Chunk{};
  ssize_t Got = 0;
  while ((Got = read(Held, Chunk.data(), Chunk.size())) > 0) Text.append(Chunk.data(), static_cast<size_t>(Got));
  close(Held);
  Held = -1;
  Saved = -1;
  return Text;
}

}  // namespace zintel
