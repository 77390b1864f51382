// On Windows: standard error, both the C runtime's and the process's handle, sent into a pipe
// that a thread of the game empties into memory; a pipe left to fill would stop the library
// writing to it.
#include "app/ErrorCapture.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <array>
#include <cstdio>
#include <thread>
#include <utility>

namespace zintel {

namespace {

// What one capture holds besides its descriptors. The display opens once, so one capture at a
// time is all the game needs: a second one at the same time captures nothing.
struct Drain {
  bool Active = false;
  std::thread Reader;
  std::string Text;
};

// The Windows handle behind the C library's standard error: the library hands it out as a number.
HANDLE CLibraryErrorHandle() {
  return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stderr)));  // NOLINT(performance-no-int-to-ptr)
}

Drain& TheDrain() {
  static Drain Only;
  return Only;
}

}  // namespace

ErrorCapture::ErrorCapture() {
  Drain& D = TheDrain();
  if (D.Active) return;
  std::fflush(stderr);
  std::array<int, 2> Ends{};
  if (_pipe(Ends.data(), 64 * 1024, _O_BINARY | _O_NOINHERIT) != 0) return;
  Saved = _dup(_fileno(stderr));
  if (Saved < 0 || _dup2(Ends[1], _fileno(stderr)) != 0) {
    if (Saved >= 0) _close(Saved);
    _close(Ends[0]);
    _close(Ends[1]);
    Saved = -1;
    return;
  }
  _close(Ends[1]);  // standard error is now the only way in
  Held = Ends[0];
  D.Active = true;
  D.Text.clear();
  SetStdHandle(STD_ERROR_HANDLE, CLibraryErrorHandle());
  D.Reader = std::thread([Read = Held, &Text = D.Text] {
    std::array<char, 1024> Chunk{};
    int Got = 0;
    while ((Got = _read(Read, Chunk.data(), static_cast<unsigned>(Chunk.size()))) > 0) {
      Text.append(Chunk.data(), static_cast<size_t>(Got));
    }
  });
}

ErrorCapture::~ErrorCapture() { Finish(); }

std::string ErrorCapture::Finish() {
  if (Held < 0) return {};
  Drain& D = TheDrain();
  std::fflush(stderr);
  // Putting the old standard error back closes the pipe's last way in: the reader sees its end.
  _dup2(Saved, _fileno(stderr));
  _close(Saved);
  SetStdHandle(STD_ERROR_HANDLE, CLibraryErrorHandle());
  D.Reader.join();
  _close(Held);
  Held = -1;
  Saved = -1;
  D.Active = false;
  return std::move(D.Text);
}

}  // namespace zintel
