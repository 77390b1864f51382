#include "app/screen/PresentPath.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace zintel {

const char* NameOf(PresentPath Path) { return Path == PresentPath::Accelerated ? "accelerated" : "software"; }

bool IsSoftwareRasterizer(std::string_view GlRenderer) {
  std::string Lower(GlRenderer);
  std::transform(Lower.begin(), Lower.end(), Lower.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  // Mesa's llvmpipe (also under zink), softpipe and the old swrast, and the software fallbacks
  // of other systems' drivers.
  for (const char* Software : {"llvmpipe", "softpipe", "swrast", "software", "basic render"}) {
    if (Lower.find(Software) != std::string::npos) return true;
  }
  return false;
}

}  // namespace zintel
