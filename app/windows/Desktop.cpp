// On Windows: SDL's own Windows driver, the font carried in the executable, the timer's
// resolution raised while the game runs, the keyboard's repeat from the Control Panel's
// settings, and a failed start told in a message box, since a Windows program started from
// Explorer has no console to print to.
#include "app/Desktop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "app/DesktopScale.h"

// Windows' headers after the game's: their macros (RGB among them) would rewrite its names.
#include <windows.h>
// The timer's resolution, declared once windows.h has defined its types.
#include <mmsystem.h>

namespace zintel {

namespace {

// The timer resolution the game asks for, in milliseconds. Windows wakes waiting programs on its
// timer's beat, 15.6 ms unless a program asks for finer, and the 10 and 12 ms ticks would then
// come at 15.6 or 31.2 ms.
constexpr UINT TimerResolutionMs = 1;

// Whether timeBeginPeriod took, so that exactly what was raised is lowered again.
bool ResolutionRaised = false;

// What the game waits on between ticks: a high-resolution timer where Windows has them (10,
// version 1803, on), an ordinary one, which keeps to the raised resolution, elsewhere.
HANDLE WaitTimer() {
  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, which MinGW-w64 10's headers do not have yet.
  constexpr DWORD HighResolution = 0x2;
  static const HANDLE Timer = [] {
    HANDLE Made = CreateWaitableTimerExW(nullptr, nullptr, HighResolution, TIMER_ALL_ACCESS);
    return Made != nullptr ? Made : CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  }();
  return Timer;
}

// Sleeps for Span with ntdll's NtDelayExecution, which takes tenths of a microsecond where Sleep
// takes whole milliseconds; with Sleep where ntdll has none.
void SleepFinely(std::chrono::nanoseconds Span) {
  using DelayFunction = LONG(NTAPI*)(BOOLEAN Alertable, const LARGE_INTEGER* Interval);
  static const auto Delay = reinterpret_cast<DelayFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtDelayExecution")));
  if (Delay == nullptr) {
    Sleep(static_cast<DWORD>(std::chrono::ceil<std::chrono::milliseconds>(Span).count()));
    return;
  }
  LARGE_INTEGER Interval{};
  Interval.QuadPart = -std::max<LONGLONG>(Span.count() / 100, 1);  // from now, in 100 ns
  Delay(FALSE, &Interval);
}

// Whether a standard handle leads anywhere: a console, a file or a pipe.
bool Leads(HANDLE Handle) {
  return Handle != nullptr && Handle != INVALID_HANDLE_VALUE && GetFileType(Handle) != FILE_TYPE_UNKNOWN;
}

std::wstring Wide(const std::string& Utf8) {
  const int Length = MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()), nullptr, 0);
  std::wstring Text(static_cast<size_t>(Length > 0 ? Length : 0), L'\0');
  if (Length > 0) MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()), Text.data(), Length);
  return Text;
}

}  // namespace

// Windows has one window system, and SDL's driver for it is the only one that draws anywhere.
const char* VideoDrivers() { return "windows"; }

// Its one driver may be tried as it is.
std::string DriverUnfit(const std::string& /*Driver*/) { return ""; }
std::string WhyNoDisplay(const std::vector<DriverFailure>& Tried) {
  const std::string Said = Tried.empty() ? "" : Tried.back().Said;
  return std::string(SDL_GetError()) + (Said.empty() ? "" : " (" + Said + ")");
}

DesktopSession::DesktopSession() {
  // The game's own main() is the program's entry: SDL is not to look for one of its own.
  SDL_SetMainReady();
  // SDL would raise the resolution by itself while its timer runs; the game holds it for its
  // whole life instead, one owner raising and lowering it.
  SDL_SetHint(SDL_HINT_TIMER_RESOLUTION, "0");
  ResolutionRaised = timeBeginPeriod(TimerResolutionMs) == TIMERR_NOERROR;
}

DesktopSession::~DesktopSession() {
  if (ResolutionRaised) timeEndPeriod(TimerResolutionMs);
  ResolutionRaised = false;
}

// SDL takes Windows' keys off the message queue with no look through the rest of it at each one,
// as it does on X11: nothing to hold back.
void MeterInput(SDL_Window* /*Window*/) {}
bool LetInputThrough() { return false; }
// A console's Ctrl+C already ends a program that does not answer it.
void EndOnSecondStop() {}
// Windows has neither a terminal's hang-up nor a file size limit to signal.
void FollowEndingSignals() {}
int EndingSignal() { return 0; }
void EndBySignal(int /*Signal*/) {}

// SDL's own wait sets a window-system timer, which Windows never lets run out in under 10 ms:
// the 10 ms tick would come every 10 ms plus the tick's own time. Instead the game waits on its
// timer and on the thread's messages at once, and SDL turns whatever message came into events.
// Those waits end only on the timer's beat, as much as a millisecond late, so they stop a
// millisecond short, and the last of it is slept with ntdll's own sleep, which counts in tenths
// of a microsecond: an event then waits at most that millisecond.
int WaitForEvent(SDL_Event* E, std::chrono::nanoseconds Longest) {
  using std::chrono::milliseconds;
  using std::chrono::nanoseconds;
  const auto Until = std::chrono::steady_clock::now() + Longest;
  if (SDL_PollEvent(E) != 0) return 1;
  const nanoseconds Coarse = Longest - milliseconds(1);
  if (Coarse > nanoseconds(0)) {
    const HANDLE Timer = WaitTimer();
    LARGE_INTEGER Due{};
    Due.QuadPart = -(Coarse.count() / 100);  // from now, in 100 ns
    if (Timer == nullptr || SetWaitableTimer(Timer, &Due, 0, nullptr, nullptr, FALSE) == 0) {
      return SDL_WaitEventTimeout(E, static_cast<int>(std::chrono::floor<milliseconds>(Longest).count()));
    }
    for (;;) {
      const DWORD Woke = MsgWaitForMultipleObjectsEx(1, &Timer, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      if (SDL_PollEvent(E) != 0) {
        CancelWaitableTimer(Timer);
        return 1;
      }
      // A message that made no event (a repaint SDL handled itself, say) leaves the wait running.
      if (Woke != WAIT_OBJECT_0 + 1) break;
    }
  }
  const nanoseconds Rest = Until - std::chrono::steady_clock::now();
  if (Rest > nanoseconds(0)) SleepFinely(Rest);
  return SDL_PollEvent(E);
}

int SecondsSinceMidnight() {
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  localtime_s(&Local, &Now);
  return Local.tm_hour * 3600 + Local.tm_min * 60 + Local.tm_sec;
}

// The program says in its manifest that it follows each monitor's own setting, so Windows
// reports the monitor's real resolution: 96 dots per inch is the desktop at 100 %.
int DesktopScale(SDL_Window* Window) {
  const int Display = SDL_GetWindowDisplayIndex(Window);
  float Horizontal = 0;
  if (Display < 0 || SDL_GetDisplayDPI(Display, nullptr, &Horizontal, nullptr) != 0) return 1;
  return WholeScale(Horizontal / 96.0);
}

// The keyboard's settings in the Control Panel: a delay of 0 to 3, a quarter of a second each
// and one more, and a speed of 0 (about 2.5 a second) to 31 (about 30 a second).
RepeatPace KeyRepeatPace(SDL_Window* /*Window*/) {
  int Delay = 0;
  DWORD Speed = 0;
  if (SystemParametersInfoW(SPI_GETKEYBOARDDELAY, 0, &Delay, 0) == 0 ||
      SystemParametersInfoW(SPI_GETKEYBOARDSPEED, 0, &Speed, 0) == 0) {
    return UsualRepeatPace;
  }
  const double PerSecond = 2.5 + std::min<DWORD>(Speed, 31) * (30.0 - 2.5) / 31.0;
  return {std::chrono::milliseconds(250 * (std::clamp(Delay, 0, 3) + 1)),
          std::chrono::nanoseconds(static_cast<long long>(1e9 / PerSecond))};
}

// Windows makes a full-screen window cover its screen itself.
void CoverScreen(SDL_Window* /*Window*/) {}

// The system makes a full-screen window follow its screen's size itself.
void FollowScreenSize(SDL_Window* /*Window*/) {}

bool PausesWhenHidden() { return false; }

void SayStartFailure(const std::string& Line) {
  // Standard error is where a console or a script that started the game reads it.
  std::fprintf(stderr, "%s\n", Line.c_str());
  std::fflush(stderr);
  // Without a display no box can open; MessageBox then returns at once.
  MessageBoxW(nullptr, Wide(Line).c_str(), L"Zintel", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

// zintel.exe is not a console program: started from a console it has no standard streams of its
// own, but may write to the console it was started from; sent to a file or a pipe, it has that
// stream. Started from Explorer it has neither, and the answer is a message box.
bool SayAnswer(const std::string& Text, AnswerStream Stream) {
  HANDLE Out = GetStdHandle(Stream == AnswerStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  bool Attached = false;
  if (!Leads(Out) && AttachConsole(ATTACH_PARENT_PROCESS) != 0) {
    Attached = true;
    Out = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                      nullptr);
  }
  if (Leads(Out)) {
    DWORD Mode = 0;
    DWORD Written = 0;
    BOOL Wrote = FALSE;
    if (GetConsoleMode(Out, &Mode) != 0) {
      // A console shows what it is given in its own characters, whatever its code page.
      const std::wstring Characters = Wide(Text);
      Wrote = WriteConsoleW(Out, Characters.data(), static_cast<DWORD>(Characters.size()), &Written, nullptr);
    } else {
      Wrote = WriteFile(Out, Text.data(), static_cast<DWORD>(Text.size()), &Written, nullptr);
    }
    if (Attached) CloseHandle(Out);
    return Wrote != FALSE;
  }
  const UINT Icon = Stream == AnswerStream::Output ? MB_ICONINFORMATION : MB_ICONERROR;
  MessageBoxW(nullptr, Wide(Text).c_str(), L"Zintel", MB_OK | Icon | MB_SETFOREGROUND);
  return true;
}

// A Windows program started without its streams has none to be taken by anything else.
void OpenStandardStreams() {}

}  // namespace zintel
