#include "app/replay/ReplayBytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>

#ifndef O_BINARY
#define O_BINARY 0
#endif
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif

namespace zintel {

namespace {

// Read at a time; and how far the reading thread may run ahead of the replay.
constexpr std::size_t ChunkSize = std::size_t{64} * 1024;
constexpr std::size_t MostAhead = 64 * ChunkSize;

// The file's descriptor, closed with the last reader that holds it.
struct Descriptor {
  explicit Descriptor(int Fd) : Fd(Fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { ::close(Fd); }
  int Fd;
};

// One read, again if a signal broke into it.
std::ptrdiff_t ReadOnce(const ReadBytes& Read, char* Into, std::size_t Most) {
  for (;;) {
    const std::ptrdiff_t Got = Read(Into, Most);
    if (Got >= 0 || errno != EINTR) return Got;
  }
}

}  // namespace

ReadBytes OpenForReading(const std::string& Path) {
  const int Fd = ::open(Path.c_str(), O_RDONLY | O_BINARY | O_CLOEXEC);
  if (Fd < 0) return nullptr;
  auto File = std::make_shared<Descriptor>(Fd);
  return [File](char* Into, std::size_t Most) -> std::ptrdiff_t {
    return ::read(File->Fd, Into, static_cast<unsigned>(Most));
  };
}

FileBytes::int_type FileBytes::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (Failed != 0 || !Read) return traits_type::eof();
  Chunk.resize(ChunkSize);
  const std::ptrdiff_t Got = ReadOnce(Read, Chunk.data(), Chunk.size());
  if (Got <= 0) {
    if (Got < 0) Failed = errno;
    Read = nullptr;
    return traits_type::eof();
  }
  setg(Chunk.data(), Chunk.data(), Chunk.data() + Got);
  return traits_type::to_int_type(*gptr());
}

// What the reading thread and the replay share.
struct ReadAhead::Shared {
  std::mutex Lock;
  std::condition_variable Changed;
  std::deque<std::string> Chunks;  // read, not yet taken
  std::size_t Held = 0;            // their bytes
  bool Over = false;               // the file has ended, or a read failed
  int Error = 0;
  bool Gone = false;               // the replay needs no more
};

ReadAhead::ReadAhead(ReadBytes Read) : Ahead(std::make_shared<Shared>()) {
  std::thread([Ahead = Ahead, Read = std::move(Read)] {
    for (;;) {
      {
        std::unique_lock<std::mutex> Held(Ahead->Lock);
        Ahead->Changed.wait(Held, [&] { return Ahead->Gone || Ahead->Held < MostAhead; });
        if (Ahead->Gone) return;
      }
      std::string Chunk(ChunkSize, '\0');
      const std::ptrdiff_t Got = Read ? ReadOnce(Read, Chunk.data(), Chunk.size()) : 0;
      const int Error = Got < 0 ? errno : 0;
      const std::lock_guard<std::mutex> Held(Ahead->Lock);
      if (Got <= 0) {
        Ahead->Over = true;
        Ahead->Error = Error;
        Ahead->Changed.notify_all();
        return;
      }
      Chunk.resize(static_cast<std::size_t>(Got));
      Ahead->Held += Chunk.size();
      Ahead->Chunks.push_back(std::move(Chunk));
      Ahead->Changed.notify_all();
    }
  }).detach();
}

ReadAhead::~ReadAhead() {
  const std::lock_guard<std::mutex> Held(Ahead->Lock);
  Ahead->Gone = true;
  Ahead->Changed.notify_all();
}

bool ReadAhead::LineReady(std::size_t Longest) {
  const std::size_t Here = static_cast<std::size_t>(egptr() - gptr());
  if (std::string_view(gptr(), Here).find('\n') != std::string_view::npos) return true;
  if (Here > Longest) return true;
  std::size_t Seen = Here;
  const std::lock_guard<std::mutex> Held(Ahead->Lock);
  for (const std::string& Next : Ahead->Chunks) {
    if (Next.find('\n') != std::string::npos) return true;
    Seen += Next.size();
    if (Seen > Longest) return true;
  }
  return Ahead->Over;
}

ReadAhead::int_type ReadAhead::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  std::unique_lock<std::mutex> Held(Ahead->Lock);
  Ahead->Changed.wait(Held, [&] { return !Ahead->Chunks.empty() || Ahead->Over; });
  if (Ahead->Chunks.empty()) {
    Failed = Ahead->Error;
    return traits_type::eof();
  }
  Chunk = std::move(Ahead->Chunks.front());
  Ahead->Chunks.pop_front();
  Ahead->Held -= Chunk.size();
  Ahead->Changed.notify_all();
  setg(Chunk.data(), Chunk.data(), Chunk.data() + Chunk.size());
  return traits_type::to_int_type(*gptr());
}

}  // namespace zintel
