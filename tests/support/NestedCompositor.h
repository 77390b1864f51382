#pragma once
// What the Wayland compositors nested in a test's own X server share: a runtime folder of their
// own (which holds their socket and their log), the compositor's process, and how a test finds
// it, takes it away and reads what it said. Weston, Kwin and Mutter are the kinds.

#include <sys/types.h>

#include <string>
#include <vector>

namespace zintel::support {

class NestedCompositor {
 public:
  NestedCompositor(const NestedCompositor&) = delete;
  NestedCompositor& operator=(const NestedCompositor&) = delete;
  virtual ~NestedCompositor();

  // What a client needs to find this compositor, with no X server named: "NAME=value" entries.
  virtual std::vector<std::string> ClientEnvironment() const;
  // Takes the compositor away with this signal.
  void Kill(int Signal);
  // What the compositor said, for a test that fails to show.
  std::string Log() const;

 protected:
  // Makes the runtime folder, 0700 as Wayland asks; Name names it and the log in it.
  explicit NestedCompositor(const std::string& Name);
  const std::string& RuntimeFolder() const { return RuntimeDir; }
  std::string LogFile() const;
  // The name of the socket the compositor is told to take clients on, in the runtime folder.
  static const char* SocketName();
  // Waits until the compositor, started as Server, takes clients on its socket; throws with what
  // it said if it ends first or the start's deadline passes.
  void WaitUntilListening();

  pid_t Server = -1;

 private:
  std::string Name;
  std::string RuntimeDir;
};

}  // namespace zintel::support
