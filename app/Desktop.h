#pragma once
// What differs between the systems the game plays on, in the game's terms. Everything else in
// app/ is the same code everywhere; each system has a folder of its own (app/linux/, and one for
// each other system it is built for) holding these and the other pieces that must differ:
// DisplayLoss, ErrorCapture's capture and ChoosePresentPath. Exactly one folder is built in.

#include <SDL.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/input/KeyRepeat.h"

namespace zintel {

// SDL's video drivers the window may open on, in the order they are tried. Left to itself SDL
// would fall back to a driver that draws nowhere, and the game would run unseen instead of
// saying there is no display.
const char* VideoDrivers();

// Why the game cannot open its window through Driver, one of VideoDrivers(), found out before
// SDL meets it, where SDL would crash there or leave the player no keyboard; empty where it may.
std::string DriverUnfit(const std::string& Driver);

// A driver SDL could not open, with what the libraries said meanwhile (on one line, maybe empty).
struct DriverFailure {
  std::string Driver;
  std::string Said;
};
// Why SDL opened none of Tried, in the player's words, on one line; what the libraries said
// may follow after a colon.
std::string WhyNoDisplay(const std::vector<DriverFailure>& Tried);

// Whatever the system needs set up for as long as the game runs, before SDL starts, and undone
// when it ends.
class DesktopSession {
 public:
  DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;
  ~DesktopSession();
};

// Bounds how much of the window system's input reaches SDL's queue between two calls of
// LetInputThrough, on Window's connection: a flood of keys then reaches the game a pass's worth at
// a time, in the order it came, and each pass of the loop costs the same however much is queued.
void MeterInput(SDL_Window* Window);
// Lets the next pass's worth of input through; returns whether more is still held back.
bool LetInputThrough();

// Called once SDL has taken SIGINT and SIGTERM: a second one while the game has not yet answered
// the first ends it at once.
void EndOnSecondStop();

// Called once as the game starts, on systems with such signals: SIGHUP (its terminal closed) and
// SIGQUIT ask the game to end, as SIGTERM does, unless the player set them to be ignored; and a
// file size limit reached (SIGXFSZ) fails only the write that met it, so that the recording
// stops and the game plays on, as on a full disk.
void FollowEndingSignals();
// SIGHUP or SIGQUIT, once one has asked the game to end; 0 until then, and where there are none.
int EndingSignal();
// Ends the game by Signal, as it would have ended at once had the game not answered it: whoever
// started it sees the same end.
void EndBySignal(int Signal);

// Waits at most Longest for SDL's next event, as SDL_WaitEventTimeout does: 1 with the event
// taken into E, 0 once the time is up. Each system waits as finely as its timers allow, some
// only to the whole millisecond below Longest; the loop's pace hangs on it.
int WaitForEvent(SDL_Event* E, std::chrono::nanoseconds Longest);

// The local time of day in whole seconds, the clock the random generator is seeded from.
int SecondsSinceMidnight();

// The labels' font file (Terminus, as a bitmap .otb), opened for SDL_ttf, or null with SDL's
// error set. LabelFontName says where it comes from, for messages.
SDL_RWops* OpenLabelFontFile();
const char* LabelFontName();

// How many of the screen's own pixels make one of the desktop's logical pixels on Window's
// screen: a whole number, 1 or more.
int DesktopScale(SDL_Window* Window);

// How a held key repeats on this system, as the player has set it up (for the keyboard the game
// sees on Window's display): the controllers repeat a held direction at the same pace.
// UsualRepeatPace where the system does not say.
RepeatPace KeyRepeatPace(SDL_Window* Window);

// Makes Window, just gone full screen, cover its screen where no window manager does: SDL only
// asks the window manager to, and an X server alone would leave it as it stood.
void CoverScreen(SDL_Window* Window);
// From now on a full-screen Window covers its screen again whenever the screen changes size,
// where no window manager does it.
void FollowScreenSize(SDL_Window* Window);

// Whether the game pauses, as P pauses it, when its window goes out of sight. A page does: the
// browser runs a hidden page's timers about once a second, and the game would crawl on with nobody
// watching. A desktop's window pauses as it loses the focus or is minimised instead (GameLoop);
// merely covered, it plays on, as windows do.
bool PausesWhenHidden();

// Says why the game could not start, Line being the whole one-line reason: on standard error,
// and wherever else a player of that system would see it.
void SayStartFailure(const std::string& Line);

// Where the command line's answer goes: the help and the version are output, a refused command
// line is an error.
enum class AnswerStream { Output, Error };

// Gives the answer to the command line, Text being whole lines, on the standard stream Stream
// where the program has one, and wherever else a player of that system would read it where it
// has none. (The page takes no command line.) Returns whether it was written; where it was not,
// says so on standard error if that can be written.
bool SayAnswer(const std::string& Text, AnswerStream Stream);

// Called first: opens on /dev/null each standard stream the game was started without, so that
// nothing the game opens later (the display's connection) takes its place and receives what is
// meant for it. An answer for a stream that was closed is not written.
void OpenStandardStreams();

}  // namespace zintel
