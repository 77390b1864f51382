#include "tests/faults/SurfaceTrace.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace zintel::faults {

namespace {

bool StartsWith(const std::string& Text, const std::string& Start) { return Text.rfind(Start, 0) == 0; }

// The quoted strings among a call's arguments, unescaped only as far as paths need.
std::vector<std::string> Quoted(const std::string& Args) {
  static const std::regex String(R"re("((?:[^"\\]|\\.)*)")re");
  std::vector<std::string> Found;
  for (auto It = std::sregex_iterator(Args.begin(), Args.end(), String); It != std::sregex_iterator(); ++It) {
    Found.push_back((*It)[1].str());
  }
  return Found;
}

// Every directory above Path, and Path itself.
bool IsOnTheWayTo(const std::string& Path, const std::string& Target) {
  if (Path == "/" || Path == Target) return true;
  return StartsWith(Target, Path + "/");
}

// What SDL's controller layer looks at to find game controllers and hear of new ones: the input
// devices' nodes and what sysfs and udev say of them, and whether it runs in a container (where
// udev cannot be asked).
bool FindsControllers(const std::string& Path) {
  for (const char* Place : {"/dev", "/dev/input", "/sys", "/sys/class", "/sys/bus", "/proc/self/mountinfo",
                            "/.flatpak-info", "/run/host/container-manager", "/run/udev/control"}) {
    if (Path == Place) return true;
  }
  for (const char* Under : {"/dev/input/", "/dev/hidraw", "/sys/class/input/", "/sys/class/hidraw/", "/sys/bus/",
                            "/sys/devices/", "/run/udev/data/"}) {
    if (StartsWith(Path, Under)) return true;
  }
  return false;
}

// The files a game may read: its libraries and what they read to set themselves up, its own
// executable, the display's files and its font.
bool MayRead(const std::string& Path, const SurfaceRules& Rules) {
  if (Path.empty()) return true;  // a descriptor already open: fstat and the like
  // The libraries, where the loader and the OpenGL dispatch look for them.
  for (const char* Libraries : {"/lib/", "/lib64/", "/usr/lib/", "/usr/lib64/", "/usr/local/lib/", "/etc/ld.so.",
                                "/usr/share/glvnd/", "/etc/glvnd/", "/usr/share/egl/", "/etc/egl/"}) {
    if (StartsWith(Path, Libraries)) return true;
  }
  for (const char* Directory : {"/lib", "/lib64", "/usr/lib", "/usr/lib64", "/usr/local/lib", "/proc", "/usr"}) {
    if (Path == Directory) return true;
  }
  // The font.
  if (StartsWith(Path, "/usr/share/fonts/opentype/terminus/")) return true;
  // The executable itself, and the way to it, as the libraries look up where they run from.
  static const std::regex OwnProcess(R"(/proc/(self|[0-9]+)(/(exe|fd|status|stat|maps|task|cmdline|comm))?/?)");
  if (IsOnTheWayTo(Path, Rules.Binary) || std::regex_match(Path, OwnProcess)) return true;
  // What the X libraries read to talk to the display: the authority file, the locale and input
  // tables, resources and cursor themes. Of the home, exactly these: Xlib's own, and the compose
  // table it keeps compiled for an ordinary user in .compose-cache/ (it looks there for every
  // user but root, and stores a table there only where the user made that folder: a write there
  // is a breach like any other).
  const std::string Home = Rules.Home;
  for (const std::string& XFile :
       {Home + "/.Xauthority", Home + "/.XCompose", Home + "/.Xdefaults", Home + "/.compose-cache/", Home + "/.icons/",
        Home + "/.local/share/icons/", std::string("/usr/share/X11/"), std::string("/var/cache/libx11/"),
        std::string("/usr/share/icons/"), std::string("/usr/share/pixmaps/"), std::string("/etc/X11/"),
        std::string("/tmp/.X11-unix/")}) {
    if (Path == XFile || (XFile.back() == '/' && StartsWith(Path, XFile)) || StartsWith(Path, XFile + "-")) {
      return true;
    }
  }
  // What OpenGL's software driver reads about itself and the machine.
  for (const std::string& GlFile : {Home + "/.drirc", std::string("/etc/drirc"), std::string("/usr/share/drirc.d"),
                                    std::string("/sys/devices/system/cpu/"), std::string("/dev/dri")}) {
    if (Path == GlFile || StartsWith(Path, GlFile + "/") || (GlFile.back() == '/' && StartsWith(Path, GlFile))) {
      return true;
    }
  }
  // The C library's own: the time zone, the locale, the user database's switch, whether this is WSL.
  for (const char* System : {"/etc/localtime", "/etc/nsswitch.conf", "/etc/passwd", "/etc/group", "/dev/null",
                             "/dev/urandom", "/proc/sys/fs/binfmt_misc/WSLInterop", "/run/WSL"}) {
    if (Path == System) return true;
  }
  return StartsWith(Path, "/usr/share/zoneinfo/") || StartsWith(Path, "/usr/share/locale/") || FindsControllers(Path);
}

// A controller's own device node, opened for writing too where it can rumble or light up.
bool IsControllerNode(const std::string& Path) {
  return StartsWith(Path, "/dev/input/event") || StartsWith(Path, "/dev/input/js") || StartsWith(Path, "/dev/hidraw");
}

bool OpensForWriting(const std::string& Args) {
  static const std::regex Writing(R"(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND)");
  return std::regex_search(Args, Writing);
}

// The path a file call names: the first quoted argument.
std::string PathOf(const std::string& Args) {
  const std::vector<std::string> Strings = Quoted(Args);
  return Strings.empty() ? std::string() : Strings.front();
}

}  // namespace

std::vector<Breach> BreachesIn(const std::string& Line, const SurfaceRules& Rules, int Process) {
  static const std::regex Call(R"(^([a-z0-9_]+)\((.*)\)\s+=\s+(-?[0-9]+|\?|0x[0-9a-f]+).*$)");
  std::smatch M;
  if (!std::regex_match(Line, M, Call)) return {};
  const std::string Name = M[1].str();
  const std::string Args = M[2].str();
  const std::string Path = PathOf(Args);

  static const std::set<std::string> Reads{
      "open",  "openat",   "openat2",    "access", "faccessat", "faccessat2", "stat",  "lstat",  "newfstatat",
      "statx", "readlink", "readlinkat", "statfs", "getxattr",  "lgetxattr",  "chdir", "getcwd", "inotify_add_watch"};
  static const std::set<std::string> Changes{
      "unlink",   "unlinkat", "rename", "renameat", "renameat2", "mkdir",      "mkdirat",
      "rmdir",    "link",     "linkat", "symlink",  "symlinkat", "truncate",   "chmod",
      "fchmodat", "chown",    "lchown", "fchownat", "utimensat", "utime",      "utimes",
      "mknod",    "mknodat",  "creat",  "setxattr", "lsetxattr", "removexattr"};

  if (Name == "execve" || Name == "execveat") {
    if (Process == 0 && Path == Rules.Binary) return {};
    return {{"starts a program", Path, Process}};
  }
  // The kernel's announcements of devices coming and going, which tell of a controller plugged in.
  const bool DeviceNews = StartsWith(Args, "AF_NETLINK") && Args.find("NETLINK_KOBJECT_UEVENT") != std::string::npos;
  if (Name == "socket") {
    if (StartsWith(Args, "AF_UNIX") || DeviceNews) return {};
    return {{"opens a socket", Args.substr(0, Args.find(',')), Process}};
  }
  if (Name == "connect") {
    static const std::regex UnixPath(R"re(sun_path=@?"([^"]*)")re");
    std::smatch P;
    if (std::regex_search(Args, P, UnixPath)) {
      if (P[1].str() == Rules.XSocket) return {};
      if (!Rules.SessionBus.empty() && P[1].str() == Rules.SessionBus) return {};
      return {{"connects to", P[1].str(), Process}};
    }
    return {{"connects to", Args, Process}};
  }
  if (Name == "bind" || Name == "listen" || Name == "accept" || Name == "accept4") {
    // Joining the announcements: a netlink socket bound to the kernel's own address.
    static const std::regex Announcements(
        R"(^[0-9]+, \{sa_family=AF_NETLINK, nl_pid=0, nl_groups=0x[0-9a-f]+\}, [0-9]+$)");
    if (Name == "bind" && std::regex_match(Args, Announcements)) return {};
    return {{"listens", Args, Process}};
  }
  if (Changes.count(Name) != 0) return {{"changes a file", Path, Process}};
  if ((Name == "open" || Name == "openat" || Name == "openat2") && OpensForWriting(Args)) {
    if (Path == "/dev/null" || IsControllerNode(Path)) return {};
    return {{"writes", Path, Process}};
  }
  if (Reads.count(Name) != 0 && !MayRead(Path, Rules)) {
    // The D-Bus machine id is read only to reach a message bus.
    if (Path == "/var/lib/dbus/machine-id" || Path == "/etc/machine-id") return {{"looks for D-Bus", Path, Process}};
    return {{"reads", Path, Process}};
  }
  return {};
}

std::vector<Breach> BreachesInTrace(const std::string& Prefix, const SurfaceRules& Rules, int* Processes, long* Calls) {
  const std::filesystem::path Base(Prefix);
  std::vector<std::pair<long, std::filesystem::path>> Files;
  for (const auto& Entry : std::filesystem::directory_iterator(Base.parent_path())) {
    const std::string Name = Entry.path().filename().string();
    const std::string Start = Base.filename().string() + ".";
    if (StartsWith(Name, Start)) Files.emplace_back(std::stol(Name.substr(Start.size())), Entry.path());
  }
  std::sort(Files.begin(), Files.end());
  if (Processes != nullptr) *Processes = static_cast<int>(Files.size());

  std::vector<Breach> Found;
  long Count = 0;
  for (size_t I = 0; I < Files.size(); ++I) {
    std::ifstream In(Files[I].second);
    std::string Line;
    while (std::getline(In, Line)) {
      ++Count;
      for (Breach& B : BreachesIn(Line, Rules, static_cast<int>(I))) {
        const bool Known = std::any_of(Found.begin(), Found.end(),
                                       [&](const Breach& F) { return F.What == B.What && F.Where == B.Where; });
        if (!Known) Found.push_back(std::move(B));
      }
    }
  }
  if (Calls != nullptr) *Calls = Count;
  return Found;
}

std::string Describe(const std::vector<Breach>& Breaches) {
  std::string Text;
  for (const Breach& B : Breaches) {
    const std::string Who = B.Process == 0 ? "the game" : "the game's process or thread #" + std::to_string(B.Process);
    Text += "  " + Who + " " + B.What + " " + B.Where + "\n";
  }
  return Text;
}

}  // namespace zintel::faults
