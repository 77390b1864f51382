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

std::string OnOneLine(const std::string& Text) {
  std::string Line;
  size_t At = 0;
  while (At < Text.size()) {
    size_t End = Text.find('\n', At);
    if (End == std::string::npos) End = Text.size();
    const size_t First = Text.find_first_not_of(" \t\r", At);
    const size_t Last = Text.find_last_not_of(" \t\r", End == 0 ? 0 : End - 1);
    if (First != std::string::npos && First < End && Last != std::string::npos && Last >= First) {
      if (!Line.empty()) Line += "; ";
      Line += Text.substr(First, Last - First + 1);
    }
    At = End + 1;
  }
  return Line;
}

}  // namespace zintel
