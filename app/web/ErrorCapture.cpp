// On a web page: what the libraries write on standard error goes to the browser's console,
// which a player does not read. Nothing is held back; a failed start still says why on the page.
#include "app/ErrorCapture.h"

namespace zintel {

ErrorCapture::ErrorCapture() = default;
ErrorCapture::~ErrorCapture() { Finish(); }

std::string ErrorCapture::Finish() {
  Saved = Held = -1;  // standard error was never moved
  return {};
}

}  // namespace zintel
