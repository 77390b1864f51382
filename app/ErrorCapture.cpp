#include "app/ErrorCapture.h"

namespace zintel {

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
