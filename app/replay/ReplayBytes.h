#pragma once
// A replay's bytes from a file the player names, which may be anything: a directory, a file that
// cannot be read, a pipe that stalls. Neither way of reading it ever throws: a read that fails
// ends the bytes there, and its error is kept for the one line that says so.
//
// FileBytes reads as the reader asks, for the check, which has nothing else to do meanwhile.
// ReadAhead reads on a thread of its own, ahead of the replay on screen, so the window never waits
// for the file: the replay asks whether the next line is there before it reads it.

#include <cstddef>
#include <functional>
#include <memory>
#include <streambuf>
#include <string>

namespace zintel {

// Reads at most Most bytes into Into, as read(2) does: how many, 0 at the end, -1 with errno set.
using ReadBytes = std::function<std::ptrdiff_t(char* Into, std::size_t Most)>;

// Opens the file at Path for reading, as it is: nothing, with errno set, where it cannot be.
ReadBytes OpenForReading(const std::string& Path);

class FileBytes final : public std::streambuf {
 public:
  explicit FileBytes(ReadBytes Read) : Read(std::move(Read)) {}
  // The error of the read that ended the bytes, or 0.
  int Failure() const { return Failed; }

 protected:
  int_type underflow() override;

 private:
  ReadBytes Read;
  std::string Chunk;
  int Failed = 0;
};

class ReadAhead final : public std::streambuf {
 public:
  explicit ReadAhead(ReadBytes Read);
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;
  // Leaves the thread to end by itself: it may be waiting on a pipe that never answers.
  ~ReadAhead() override;

  // Whether the next line, of at most Longest bytes and its newline, can be read without waiting:
  // it is all here, or more than Longest bytes are, or the file ends before its newline.
  bool LineReady(std::size_t Longest);
  // The error of the read that ended the bytes, once they have all been read; 0 until then.
  int Failure() const { return Failed; }

 protected:
  // Waits for the next bytes: the replay reads past a line only once LineReady said it is there.
  int_type underflow() override;

 private:
  struct Shared;
  std::shared_ptr<Shared> Ahead;
  std::string Chunk;  // the bytes being read
  int Failed = 0;
};

}  // namespace zintel
