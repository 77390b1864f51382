#pragma once
// Starting the programs a test's desktop is made of (compositors, their screenshot and typing
// tools) with exactly the environment given, as another user where one is asked for: some
// compositors refuse to run as root. Only such a compositor runs as another user; its clients
// run as the test's own, so that no other user ever needs to reach the build.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zintel::support {

// A user and group to run as.
struct Account {
  uid_t User;
  gid_t Group;
};

// Whom to run a compositor that refuses root as: nobody when the test runs as root, else nobody
// else (the test's own user).
std::optional<Account> UnprivilegedAccount();

// Starts Args (found on PATH) with only Environment, as As if given, standard input and output
// from /dev/null and standard error into the file ErrorLog (or /dev/null). Throws, with the
// reason, if the program cannot be started at all; the error's code is exec's errno.
pid_t Spawn(const std::vector<std::string>& Args, const std::vector<std::string>& Environment,
            const std::optional<Account>& As, const std::string& ErrorLog = "");

// Runs Args to its end and gives what it wrote on standard output; throws with its status and
// standard error if it fails or takes longer than Timeout.
std::string Output(const std::vector<std::string>& Args, const std::vector<std::string>& Environment,
                   const std::optional<Account>& As, std::chrono::milliseconds Timeout);

}  // namespace zintel::support
