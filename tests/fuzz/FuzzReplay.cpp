// Bytes in, as a replay file: the check reads them as it reads any file a player names. Whatever
// they are it must end, say one line when it refuses, and call a file whole only when it has
// found nothing wrong; the sanitizers catch a read past the end or anything undefined.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/replay/ReplayCheck.h"
#include "assets/Pictures.h"

namespace {

[[noreturn]] void Broken(const char* What, const zintel::ReplayVerdict& Verdict) {
  std::fprintf(stderr, "zintel replay fuzz: %s (status %d)\nout: %serr: %s\n", What, Verdict.Status,
               Verdict.Output.c_str(), Verdict.Error.c_str());
  std::abort();
}

size_t LinesIn(const std::string& Text) {
  size_t Lines = 0;
  for (const char C : Text) Lines += C == '\n' ? 1 : 0;
  return Lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const zintel::PictureSet Pictures = zintel::LoadPictures();
  std::stringbuf Bytes(std::string(reinterpret_cast<const char*>(Data), Size));
  const zintel::ReplayVerdict Verdict = zintel::CheckReplay("fuzz.replay", Bytes, Pictures);
  if (Verdict.Status < 0 || Verdict.Status > 2) Broken("a status the check never gives", Verdict);
  if (Verdict.Status == 0 && !Verdict.Error.empty()) Broken("a whole replay with a fault", Verdict);
  if (Verdict.Status != 0 && (LinesIn(Verdict.Error) != 1 || Verdict.Error.back() != '\n')) {
    Broken("a refusal that is not one line", Verdict);
  }
  if (!Verdict.Output.empty() && (LinesIn(Verdict.Output) != 1 || Verdict.Output.rfind("ticks ", 0) != 0)) {
    Broken("an answer that is not one line", Verdict);
  }
  return 0;
}
