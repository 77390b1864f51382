// The game's whole surface, traced: a few seconds of play under strace, started in a window with
// an environment meant to tempt it, must open no socket but its display connection (and the
// kernel's news of devices plugged in), read no file but its libraries, its font and what tells
// it of game controllers, write none but a controller's own node and start no other program. And
// the executable asks for no environment variable and reads its options from nothing but its
// own arguments: it imports no function to do either.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>

#include "tests/e2e/GameProcess.h"
#include "tests/faults/SurfaceTrace.h"
#include "tests/support/Waiting.h"
#include "tests/support/XServer.h"

namespace zintel::faults {
namespace {

using namespace std::chrono_literals;
using support::XServer;

// A directory of the test's own for the game's home, its runtime directory and the traces.
class Scratch {
 public:
  Scratch() {
    char Template[] = "/tmp/zintel-surface-XXXXXX";
    if (mkdtemp(Template) == nullptr) throw std::runtime_error("mkdtemp failed");
    Root = Template;
    std::filesystem::create_directory(Root / "home");
    std::filesystem::create_directory(Root / "run");
    chmod((Root / "run").c_str(), 0700);
    std::filesystem::create_directory(Root / "trace");
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() { std::filesystem::remove_all(Root); }
  std::string operator/(const char* Name) const { return (Root / Name).string(); }

 private:
  std::filesystem::path Root;
};

// The reading of a trace, on lines as strace writes them: what passes and what is a breach.
TEST(SurfaceTrace, TellsTheGamesOwnCallsFromBreaches) {
  const SurfaceRules Rules{"/opt/zintel/zintel", "/home/p", "/tmp/.X11-unix/X7", "/run/user/1000/bus"};
  struct Line {
    const char* Call;
    const char* What;  // "" for none
    int Process;
  };
  for (const Line& L : std::initializer_list<Line>{
           {R"(execve("/opt/zintel/zintel", ["zintel"], 0x7ffd /* 3 vars */) = 0)", "", 0},
           {R"(execve("/usr/bin/dbus-launch", ["dbus-launch"], 0x7ffd /* 3 vars */) = -1 ENOENT (No such file))",
            "starts a program", 1},
           {R"(socket(AF_UNIX, SOCK_STREAM|SOCK_CLOEXEC, 0) = 3)", "", 0},
           {R"(socket(AF_INET, SOCK_DGRAM|SOCK_CLOEXEC, IPPROTO_IP) = 4)", "opens a socket", 0},
           {R"(connect(3, {sa_family=AF_UNIX, sun_path=@"/tmp/.X11-unix/X7"}, 20) = 0)", "", 0},
           {R"(connect(3, {sa_family=AF_UNIX, sun_path="/tmp/.X11-unix/X7"}, 20) = 0)", "", 0},
           {R"(connect(5, {sa_family=AF_UNIX, sun_path="/run/user/1000/bus"}, 110) = 0)", "", 0},
           {R"(connect(5, {sa_family=AF_UNIX, sun_path="/run/user/1000/other"}, 110) = 0)", "connects to", 0},
           {R"(openat(AT_FDCWD, "/lib/x86_64-linux-gnu/libSDL2-2.0.so.0", O_RDONLY|O_CLOEXEC) = 3)", "", 0},
           {R"(openat(AT_FDCWD, "/usr/share/fonts/opentype/terminus/terminus-normal.otb", O_RDONLY) = 4)", "", 0},
           {R"(openat(AT_FDCWD, "/home/p/.Xauthority", O_RDONLY) = 5)", "", 0},
           // Xlib's compiled compose table, looked for by an ordinary user's Xlib: read only.
           {R"(newfstatat(AT_FDCWD, "/home/p/.compose-cache/", 0x7ffc, 0) = -1 ENOENT (No such file or directory))", "", 0},
           {R"(openat(AT_FDCWD, "/home/p/.compose-cache/l4_030_35fe9fba_e4f5b7aa", O_RDONLY) = 5)", "", 0},
           {R"(openat(AT_FDCWD, "/home/p/.compose-cache/l4_030_35fe9fba_e4f5b7aa", O_WRONLY|O_CREAT|O_TRUNC, 0600) = 6)",
            "writes", 0},
           {R"(openat(AT_FDCWD, "/home/p/.compose-cache-old", O_RDONLY) = 5)", "reads", 0},
           {R"(openat(AT_FDCWD, "/home/p/.config/zintel.ini", O_RDONLY) = -1 ENOENT (No such file or directory))",
            "reads", 0},
           {R"(openat(AT_FDCWD, "/home/p/.zintel-scores", O_WRONLY|O_CREAT|O_TRUNC, 0666) = 6)", "writes", 0},
           {R"(openat(AT_FDCWD, "/dev/null", O_RDWR) = 7)", "", 0},
           {R"(unlink("/tmp/zintel-x") = 0)", "changes a file", 0},
           {R"(newfstatat(7, "", {st_mode=S_IFREG|0644, st_size=526, ...}, AT_EMPTY_PATH) = 0)", "", 0},
           {R"(openat(AT_FDCWD, "/var/lib/dbus/machine-id", O_RDONLY|O_CLOEXEC) = 8)", "looks for D-Bus", 0},
           {R"(readlink("/proc/self/exe", "/opt/zintel/zintel", 4096) = 18)", "", 0},
           // Finding controllers: the input devices and the kernel's news of them, nothing more.
           {R"(socket(AF_NETLINK, SOCK_RAW|SOCK_CLOEXEC|SOCK_NONBLOCK, NETLINK_KOBJECT_UEVENT) = 5)", "", 0},
           {R"(bind(5, {sa_family=AF_NETLINK, nl_pid=0, nl_groups=0x000002}, 12) = 0)", "", 0},
           {R"(socket(AF_NETLINK, SOCK_RAW|SOCK_CLOEXEC, NETLINK_ROUTE) = 6)", "opens a socket", 0},
           {R"(bind(6, {sa_family=AF_INET, sin_port=htons(80), sin_addr=inet_addr("0.0.0.0")}, 16) = 0)", "listens", 0},
           {R"(openat(AT_FDCWD, "/dev/input/event3", O_RDWR|O_CLOEXEC) = 7)", "", 0},
           {R"(openat(AT_FDCWD, "/sys/class/input/", O_RDONLY|O_NONBLOCK|O_CLOEXEC|O_DIRECTORY) = 8)", "", 0},
           {R"(openat(AT_FDCWD, "/dev/sda", O_RDONLY) = 9)", "reads", 0},
           {R"(+++ exited with 0 +++)", "", 0},
       }) {
    const std::vector<Breach> Found = BreachesIn(L.Call, Rules, L.Process);
    if (std::string(L.What).empty()) {
      EXPECT_TRUE(Found.empty()) << L.Call << "\n" << Describe(Found);
    } else {
      ASSERT_EQ(Found.size(), 1U) << L.Call;
      EXPECT_EQ(Found[0].What, L.What) << L.Call;
    }
  }
}

TEST(ClosedSurface, PlayTouchesOnlyTheDisplayTheLibrariesAndTheFont) {
  XServer Screen(800, 600);
  const Scratch Dir;
  const std::string Trace = Dir / "trace";
  {
    // What a desktop session hands every program it starts, and some things a game might look at.
    e2e::GameProcess Game({"DISPLAY=" + Screen.Name(), "HOME=" + (Dir / "home"), "PATH=/usr/bin:/bin",
                           "XDG_RUNTIME_DIR=" + (Dir / "run"),
                           "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (Dir / "run") + "/bus", "LANG=C.UTF-8",
                           "ZINTEL_SPEED=fast", "ZINTEL_TRACE=" + Trace + "/zintel"});
    ASSERT_NE(Screen.WaitForGame("Zintel", support::StartDeadline), 0U) << Game.ErrorOutput();
    for (const unsigned long Key : {XK_Left, XK_Left, XK_Right, XK_p, XK_Left, XK_p, XK_s, XK_Right, XK_s, XK_a}) {
      Screen.Press(Key);
      std::this_thread::sleep_for(300ms);
    }
    Screen.Press(XK_Escape);
    ASSERT_EQ(Game.WaitForExit(support::ExitDeadline), 0) << "killed by signal " << Game.Signalled() << "; said: " << Game.ErrorOutput();
    // The variables were not for it: it said nothing about them.
    EXPECT_EQ(Game.ErrorOutput(), "");
  }

  int Processes = 0;
  long Calls = 0;
  const SurfaceRules Rules{ZINTEL_REAL_BINARY, Dir / "home", "/tmp/.X11-unix/X" + Screen.Name().substr(1),
                           (Dir / "run") + "/bus"};
  const std::vector<Breach> Breaches = BreachesInTrace(Trace + "/zintel", Rules, &Processes, &Calls);
  std::printf("traced %d processes and threads, %ld calls\n", Processes, Calls);
  ASSERT_GT(Calls, 0);
  EXPECT_TRUE(Breaches.empty()) << "beyond the game's surface:\n" << Describe(Breaches);
}

TEST(ClosedSurface, TheExecutableImportsNoWayToReadItsEnvironmentOrOptions) {
  const std::string Command = std::string("nm -D --undefined-only ") + ZINTEL_REAL_BINARY;
  const std::unique_ptr<FILE, int (*)(FILE*)> Symbols(popen(Command.c_str(), "r"), pclose);
  ASSERT_NE(Symbols, nullptr);
  std::string Imports;
  char Chunk[4096];
  while (fgets(Chunk, sizeof Chunk, Symbols.get()) != nullptr) Imports += Chunk;
  ASSERT_NE(Imports.find("__libc_start_main"), std::string::npos) << "nm gave no symbols:\n" << Imports;
  for (const char* Reader : {" getenv", " secure_getenv", " getopt", " argp_parse", " getsubopt", "environ"}) {
    EXPECT_EQ(Imports.find(Reader), std::string::npos) << "the game imports" << Reader;
  }
}

}  // namespace
}  // namespace zintel::faults
