#pragma once
// How the tests that drive the real game wait: for a condition, up to a deadline. A wait ends as
// soon as what it waits for holds, so a deadline costs nothing on a fast machine; each is long
// enough for the smallest machine the tests run on (two cores) with every core busy. A wait that
// gives up says what it waited for and what it saw last.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "tests/support/Shot.h"

namespace zintel::support {

class XServer;

// From the game's start to its first picture, with a fresh Wine prefix or a compositor before it.
inline constexpr std::chrono::seconds StartDeadline{120};
// From a key or a change of the screen to what it does to the picture.
inline constexpr std::chrono::seconds ReactDeadline{30};
// From asking the game to end to its end.
inline constexpr std::chrono::seconds ExitDeadline{60};

// Whether What comes to hold within Deadline, asked every few milliseconds.
bool Eventually(const std::function<bool()>& What, std::chrono::milliseconds Deadline = ReactDeadline);

// Grabs the screen until Holds is true of it, and returns the shot it held on. Gives up at the
// deadline, or at once when While stops holding (the game has ended, say): then the test fails,
// naming What and the file under the build folder where the last shot it saw is kept.
std::optional<Shot> WaitForPicture(const XServer& X, const std::string& What,
                                   const std::function<bool(const Shot&)>& Holds,
                                   std::chrono::milliseconds Deadline = ReactDeadline,
                                   const std::function<bool()>& While = {});
// The same for any screen: Grab reads it (a compositor's own screenshot, say).
std::optional<Shot> WaitForPicture(const std::function<Shot()>& Grab, const std::string& What,
                                   const std::function<bool(const Shot&)>& Holds,
                                   std::chrono::milliseconds Deadline = ReactDeadline,
                                   const std::function<bool()>& While = {});

// Keeps the shot as a picture file under the build folder, named after the running test and
// Label, and returns its path.
std::string KeepShot(const Shot& S, const std::string& Label);

}  // namespace zintel::support
