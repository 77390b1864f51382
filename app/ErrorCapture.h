#pragma once
// Holds back what libraries print on standard error while the display is being opened: when
// opening fails their words go into the game's one-line message instead of lines of their
// own; when it works they are passed on unchanged.

#include <string>

namespace zintel {

class ErrorCapture {
 public:
  ErrorCapture();
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;
  ~ErrorCapture();

  // Puts standard error back and returns what was written to it meanwhile.
  std::string Finish();

 private:
  int Saved = -1;
  int Held = -1;
};

// The text on one line: line breaks become "; ", and surrounding blanks go.
std::string OnOneLine(const std::string& Text);

}  // namespace zintel
