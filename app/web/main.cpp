// Zintel on a web page. The browser cannot be kept waiting, so main only starts the game: each
// pass of the loop runs from the browser's timer, set for the moment the next tick is due, or
// at once when a key comes. The game just played, kept in memory as it went, is offered as a
// replay to save while the ending picture shows, and when the window is unloaded, as the game
// ends and the page says how to play again. A start that fails says what failed, on the page, in
// one line. The page's address may ask for a replay to play ("?replay=URL"), as --replay plays one.

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "app/Desktop.h"
#include "app/Form1.h"
#include "app/GameLoop.h"
#include "app/SdlPlatform.h"
#include "app/StartError.h"
#include "app/replay/ReplayShow.h"
#include "app/web/KeptGames.h"
#include "app/web/Page.h"
#include "app/web/TimerStep.h"
#include "assets/Pictures.h"
#include "display/Labels.h"

namespace {

// The page's canvas (index.html), sized by the page to fill the viewport.
constexpr const char* CanvasId = "#canvas";

using zintel::TickPacer;
using Moment = std::optional<TickPacer::Time>;

// How long before its deadline a tick may run on a page (Schedule).
constexpr TickPacer::Time TickOnPage = std::chrono::microseconds(500);

// What woke a pass: the repeating timer, the one-shot timer that starts it, or the page at once
// (a key, a new viewport).
enum class Woken { ByRepeat, ByTimer, AtOnce };

struct PageGame {
  PageGame(const zintel::IconImage& Icon, zintel::PictureSet Pictures, std::unique_ptr<zintel::ReplayShow> Replay)
      : Screen(Icon),
        Show(std::move(Replay)),
        Form(Show ? static_cast<zintel::Platform&>(Recorded.emplace(Screen, Show->Header())) : Screen,
             std::move(Pictures)) {
    // A replay shown hands the game kept its game as it is watched.
    if (Show) {
      Show->RecordInto(Kept, Form);
    } else {
      Form.Listener = &Kept;
    }
    Form.Form_Load();
    // The page is the game's screen: the window fills it rather than asking the browser for full
    // screen, which only a click may do (index.html). A window that is not full screen follows
    // the page's size.
    SDL_SetWindowFullscreen(Screen.Window(), 0);
    Loop.emplace(Form, Screen, TickOnPage, Show.get());
  }

  zintel::SdlPlatform Screen;
  std::unique_ptr<zintel::ReplayShow> Show;
  // A replay's game is seeded by the clock it was recorded with.
  std::optional<zintel::RecordedClock> Recorded;
  zintel::Form1 Form;
  // Each game as it goes, in memory only: the page stores nothing.
  zintel::KeptGames Kept;
  bool Offered = false;  // whether the page offers the game that reached its ending
  std::optional<zintel::GameLoop> Loop;
  long Timer = 0;          // the one-shot timer, while one is set
  long Repeat = 0;         // the repeating timer, while one runs
  int RepeatMs = 0;        // and its interval
  zintel::TimerStep Step;  // whether it keeps step with the ticks
};

PageGame* Game = nullptr;
bool ViewportChanged = false;

// Where the page was last told a line of its own may stand (fractions of the window).
struct StripPlace {
  double Left, Top, Bottom;
  bool operator==(const StripPlace&) const = default;
};
StripPlace ToldStrip{-1, -1, -1};
// Whether the page was last told the game has words of its own in the free band.
bool ToldBandTaken = false;

void Schedule(Woken By, Moment Before, TickPacer::Time Woke, Moment Next);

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

// Tells the page where a line of its own may stand beside the labels, whenever that changes.
void TellFreeStrip() {
  int PixelWidth = 0;
  int PixelHeight = 0;
  SDL_GetWindowSizeInPixels(Game->Screen.Window(), &PixelWidth, &PixelHeight);
  if (PixelWidth <= 0 || PixelHeight <= 0) return;
  const zintel::LabelSet& Labels = Game->Form.Labels;
  const int H = Game->Screen.WindowHeight();
  const zintel::Band Free = zintel::FreeBand(Labels, H);
  // Twips as fractions of the window: logical pixels of 15 twips, each Scale window pixels.
  const double Pixel = static_cast<double>(Game->Screen.Scale()) / zintel::TwipsPerPixel;
  const StripPlace Place{Labels.Label1.Left * Pixel / PixelWidth, Free.Top * Pixel / PixelHeight,
                         Free.Bottom * Pixel / PixelHeight};
  if (Place == ToldStrip) return;
  ToldStrip = Place;
  zintel_page_free_strip(Place.Left, Place.Top, 1, Place.Bottom);
}

void StopTimers() {
  if (Game->Timer != 0) emscripten_clear_timeout(Game->Timer);
  if (Game->Repeat != 0) emscripten_clear_interval(Game->Repeat);
  Game->Timer = 0;
  Game->Repeat = 0;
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
  StopTimers();
  if (Game->Show) Game->Show->KeepRecording(Game->Form);
  Game->Kept.Close(Game->Form.State);
  const std::string Kept = Game->Kept.Text();
  delete Game;
  Game = nullptr;
  zintel_page_ended();
  zintel_page_offer_replay(Kept.data(), Kept.size());
}

void Pass(Woken By) {
  const bool Resized = ViewportChanged;
  if (ViewportChanged) {
    ViewportChanged = false;
    FollowViewport();
  }
  const Moment Before = Game->Loop->Deadline();
  const TickPacer::Time Woke = zintel::LoopNow();
  const Moment Next = Game->Loop->Pass();
  if (Game->Loop->Ended()) {
    End();
    return;
  }
  // The game is offered while its ending picture shows; playing again, or S leaving the ending,
  // takes the offer back.
  if (const bool Offer = Game->Form.AtEnding() && Game->Kept.Closed(); Offer != Game->Offered) {
    Game->Offered = Offer;
    if (Offer) {
      zintel_page_offer_replay(Game->Kept.Text().data(), Game->Kept.Text().size());
    } else {
      zintel_page_withdraw_replay();
    }
  }
  // The pass has laid the labels out for the new size.
  if (Resized) TellFreeStrip();
  if (const bool Taken = !Game->Form.Labels.Band.Caption.empty(); Taken != ToldBandTaken) {
    ToldBandTaken = Taken;
    zintel_page_band_taken(Taken ? 1 : 0);
  }
  // A page that measures the game hears of every tick (bench/web); a deadline that moved on is one.
  if (Next != Before) zintel_page_ticked();
  Schedule(By, Before, Woke, Next);
}

void StartRepeat() {
  Game->Timer = 0;
  Game->Step.Started();
  Game->RepeatMs = Game->Screen.TimerInterval();
  Game->Repeat = emscripten_set_interval([](void*) { Pass(Woken::ByRepeat); }, Game->RepeatMs, nullptr);
}

// The ticks come from the browser's repeating timer, which keeps to its own grid of whole
// intervals however late each call comes, as the ticks' deadlines do; so, once the two grids are
// in step, one wake-up is one tick and the ticks are as evenly spaced as the browser's timer. A
// timer set afresh each tick could not be: it counts whole milliseconds from the moment it is
// set, so each tick would come a fraction later than the one before until the fraction wraps
// round, and the intervals would split into two, a millisecond apart.
//
// The grids are put in step by a one-shot timer for the whole millisecond nearest the deadline
// (at most half a millisecond early, which a tick may be), which starts the repeating timer as
// it runs the tick; they are put in step again when a wake shows they have come apart
// (TimerStep), and when the timer's interval changes. Waiting out the last fraction pass by pass
// would cost a phone more than the tick itself.
void Schedule(Woken By, Moment Before, TickPacer::Time Woke, Moment Next) {
  if (!Next) {  // with the timer stopped, only a key wakes the game
    StopTimers();
    return;
  }
  const TickPacer::Time Period = std::chrono::milliseconds(Game->Screen.TimerInterval());
  if (Game->Repeat != 0 && Game->RepeatMs == Game->Screen.TimerInterval()) {
    if (By == Woken::AtOnce) return;
    if (Game->Step.KeptAfter(Before, Woke, *Next, Period)) return;
  }
  StopTimers();
  const double Left = std::chrono::duration<double, std::milli>(*Next - TickOnPage - zintel::LoopNow()).count();
  if (Left > 0) {
    Game->Timer = emscripten_set_timeout(
        [](void*) {
          StartRepeat();  // first, for its grid to stand where this timer woke the game
          Pass(Woken::ByTimer);
        },
        std::ceil(Left), nullptr);
  } else {
    zintel_soon();
  }
}

}  // namespace

// Called by the page (PageLibrary.js).
extern "C" EMSCRIPTEN_KEEPALIVE void zintel_page_pass() {
  if (Game != nullptr) Pass(Woken::AtOnce);
}

extern "C" EMSCRIPTEN_KEEPALIVE void zintel_page_resized() {
  ViewportChanged = true;
  zintel_soon();
}

namespace {

// The replay the page hands the game (Module.zintelReplay: "?replay=", or a file the player chose
// or dropped), read; nothing if it hands none, or, Refused and having said why on the page, if it
// is not a replay this game plays.
std::unique_ptr<zintel::ReplayShow> HandedReplay(bool& Refused) {
  Refused = false;
  char* Asked = zintel_page_replay();
  if (Asked == nullptr) return nullptr;
  // Read where it lies, copied once: a replay may be large.
  std::string Text(Asked);
  std::free(Asked);
  auto Bytes = std::make_unique<std::stringbuf>(std::move(Text));
  std::string Refusal;
  std::unique_ptr<zintel::ReplayShow> Show = zintel::ReplayShow::Open(std::move(Bytes), "the replay", Refusal);
  if (!Show) {
    Refused = true;
    zintel_page_say(Refusal.c_str());
  }
  return Show;
}

// A game on the page, the replay's if Show is one. False, having said why, if it could not start.
bool Start(std::unique_ptr<zintel::ReplayShow> Show) {
  try {
    zintel::PictureSet Pictures = zintel::LoadPictures();
    const zintel::IconImage Icon = zintel::LoadIcon();
    Game = new PageGame(Icon, std::move(Pictures), std::move(Show));
  } catch (const std::exception& E) {
    zintel::SayStartFailure(zintel::StartFailureLine(E));
    return false;
  }
  SDL_AddEventWatch(WakeOnEvent, nullptr);
  ToldBandTaken = false;
  zintel_page_band_taken(0);
  TellFreeStrip();
  Schedule(Woken::AtOnce, std::nullopt, zintel::LoopNow(), Game->Loop->Deadline());
  return true;
}

}  // namespace

// A replay the player chose or dropped on the page, played at once as "?replay=" plays one, in
// place of the game on the page (or after the one that ended); a file that is not a replay is
// refused on the page's one line, and the game on goes on.
extern "C" EMSCRIPTEN_KEEPALIVE void zintel_page_play() {
  bool Refused = false;
  std::unique_ptr<zintel::ReplayShow> Show = HandedReplay(Refused);
  if (!Show) return;
  if (Game != nullptr) {
    SDL_DelEventWatch(WakeOnEvent, nullptr);
    StopTimers();
    delete Game;
    Game = nullptr;
  }
  zintel_page_say("");
  Start(std::move(Show));
}

int main() {
  bool Refused = false;
  std::unique_ptr<zintel::ReplayShow> Show = HandedReplay(Refused);
  if (Refused) return 2;
  if (!Start(std::move(Show))) return 1;
  zintel_watch_viewport();
  // The game goes on in the browser's timers after main has returned.
  return 0;
}
