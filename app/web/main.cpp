// Zintel on a web page. The browser cannot be kept waiting, so main only starts the game: each
// pass of the loop runs from the browser's timer, set for the moment the next tick is due, or
// at once when a key comes. When the window is unloaded the game ends and the page says how to
// play again. A start that fails says what failed, on the page, in one line.

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <chrono>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "app/Desktop.h"
#include "app/Form1.h"
#include "app/GameLoop.h"
#include "app/SdlPlatform.h"
#include "app/StartError.h"
#include "app/web/Page.h"
#include "assets/Pictures.h"

namespace {

// The page's canvas (index.html), sized by the page to fill the viewport.
constexpr const char* CanvasId = "#canvas";

// How long before its deadline a tick may run on a page (Schedule).
constexpr zintel::TickPacer::Time TickOnPage = std::chrono::microseconds(500);

struct PageGame {
  explicit PageGame(const zintel::IconImage& Icon, zintel::PictureSet Pictures)
      : Screen(Icon), Form(Screen, std::move(Pictures)) {
    Form.Form_Load();
    // The page is the game's screen: the window fills it rather than asking the browser for full
    // screen, which only a click may do (index.html). A window that is not full screen follows
    // the page's size.
    SDL_SetWindowFullscreen(Screen.Window(), 0);
    Loop.emplace(Form, Screen, TickOnPage);
  }

  zintel::SdlPlatform Screen;
  zintel::Form1 Form;
  std::optional<zintel::GameLoop> Loop;
  long Timer = 0;
};

PageGame* Game = nullptr;
bool ViewportChanged = false;

void Schedule(std::optional<zintel::TickPacer::Time> Next);

// The viewport's new size reaches the game as the window's.
void FollowViewport() {
  double Width = 0;
  double Height = 0;
  if (emscripten_get_element_css_size(CanvasId, &Width, &Height) != EMSCRIPTEN_RESULT_SUCCESS) return;
  const int W = static_cast<int>(Width);
  const int H = static_cast<int>(Height);
  int OldW = 0;
  int OldH = 0;
  SDL_GetWindowSize(Game->Screen.Window(), &OldW, &OldH);
  if (W > 0 && H > 0 && (W != OldW || H != OldH)) SDL_SetWindowSize(Game->Screen.Window(), W, H);
}

void CancelTimer() {
  if (Game->Timer != 0) emscripten_clear_timeout(Game->Timer);
  Game->Timer = 0;
}

// A key, or anything else the game listens to, wakes it at once, as on the desktop. Not the
// marker SDL queues behind the events each time it is asked for one, or every pass would wake
// the next.
int WakeOnEvent(void* /*Unused*/, SDL_Event* Event) {
  if (Event->type != SDL_POLLSENTINEL) zintel_soon();
  return 0;
}

void End() {
  SDL_DelEventWatch(WakeOnEvent, nullptr);
  CancelTimer();
  delete Game;
  Game = nullptr;
  zintel_page_ended();
}

void Pass() {
  // Whatever woke this pass, the next one is set afresh below.
  CancelTimer();
  if (ViewportChanged) {
    ViewportChanged = false;
    FollowViewport();
  }
  const std::optional<zintel::TickPacer::Time> Before = Game->Loop->Deadline();
  const std::optional<zintel::TickPacer::Time> Next = Game->Loop->Pass();
  if (Game->Loop->Ended()) {
    End();
    return;
  }
  // A page that measures the game hears of every tick (bench/web); a deadline that moved on is one.
  if (Next != Before) zintel_page_ticked();
  Schedule(Next);
}

// The browser's timer counts whole milliseconds, and no sooner than asked: it is set for the whole
// millisecond nearest the deadline, so it wakes the game at most half a millisecond early, which a
// tick may be (TickOnPage), or a little late, and one wake-up is one tick. Waiting out the last
// fraction pass by pass would cost a phone more than the tick itself; the deadlines stay on their
// grid either way, so the ticks keep their pace on the whole.
void Schedule(std::optional<zintel::TickPacer::Time> Next) {
  if (!Next) return;  // with the timer stopped, only a key wakes the game
  const double Left = std::chrono::duration<double, std::milli>(*Next - TickOnPage - zintel::LoopNow()).count();
  if (Left > 0) {
    Game->Timer = emscripten_set_timeout([](void*) { Pass(); }, std::ceil(Left), nullptr);
  } else {
    zintel_soon();
  }
}

}  // namespace

// Called by the page (PageLibrary.js).
extern "C" EMSCRIPTEN_KEEPALIVE void zintel_page_pass() {
  if (Game != nullptr) Pass();
}

extern "C" EMSCRIPTEN_KEEPALIVE void zintel_page_resized() {
  ViewportChanged = true;
  zintel_soon();
}

int main() {
  try {
    zintel::PictureSet Pictures = zintel::LoadPictures();
    const zintel::IconImage Icon = zintel::LoadIcon();
    Game = new PageGame(Icon, std::move(Pictures));
  } catch (const std::exception& E) {
    zintel::SayStartFailure(zintel::StartFailureLine(E));
    return 1;
  }
  SDL_AddEventWatch(WakeOnEvent, nullptr);
  zintel_watch_viewport();
  Schedule(Game->Loop->Deadline());
  // The game goes on in the browser's timers after main has returned.
  return 0;
}
