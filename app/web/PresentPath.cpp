// On a web page: through WebGL where the browser offers it, else through the canvas's 2D
// drawing. Measured in Chromium at 1024 x 768, the 2D output copies the whole window on every
// present, several times what WebGL costs the page (bench/web).
#include "app/PresentPath.h"

#include <emscripten.h>

namespace zintel {

PresentPath ChoosePresentPath() {
  // The page's address may ask for one path ("?present=software" or "accelerated"), to measure.
  const int Path = EM_ASM_INT({
    const Asked = new URLSearchParams(location.search).get("present");
    if (Asked === "software") return 0;
    if (Asked === "accelerated") return 1;
    const Gl = document.createElement("canvas").getContext("webgl");
    if (!Gl) return 0;
    const Lose = Gl.getExtension("WEBGL_lose_context");
    if (Lose) Lose.loseContext();
    return 1;
  });
  return Path == 1 ? PresentPath::Accelerated : PresentPath::Software;
}

}  // namespace zintel
