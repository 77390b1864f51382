// A replay's bytes from a file the player names: a read that fails ends them with its error
// kept, never thrown, and a pipe that stalls keeps the replay on screen waiting, never the game.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/Form1.h"
#include "app/NullPlatform.h"
#include "app/input/KeyCodes.h"
#include "app/replay/Recorder.h"
#include "app/replay/ReplayBytes.h"
#include "app/replay/ReplayCheck.h"
#include "app/replay/ReplayFormat.h"
#include "app/replay/ReplayReader.h"
#include "app/replay/ReplayShow.h"
#include "assets/Pictures.h"

namespace zintel {
namespace {

// Whether What holds within a generous deadline.
bool Eventually(const std::function<bool()>& What) {
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!What()) {
    if (std::chrono::steady_clock::now() > Deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

const std::string Opening = "zintel replay 1\ngame 1.0.2\nseed 5\ninterval 12\n";

// The bytes of Text, then a read that fails with Error.
ReadBytes FailingAfter(std::string Text, int Error) {
  auto Left = std::make_shared<std::string>(std::move(Text));
  return [Left, Error](char* Into, std::size_t Most) -> std::ptrdiff_t {
    if (Left->empty()) {
      errno = Error;
      return -1;
    }
    const std::size_t Given = std::min(Most, Left->size());
    std::memcpy(Into, Left->data(), Given);
    Left->erase(0, Given);
    return static_cast<std::ptrdiff_t>(Given);
  };
}

TEST(ReplayBytes, AReadThatFailsEndsTheBytesWithItsErrorKeptNeverThrown) {
  FileBytes Now(FailingAfter(Opening + "3 37\n", EIO));
  const ReplayVerdict Verdict = CheckReplay("game.replay", Now, LoadPictures());
  EXPECT_EQ(Verdict.Status, 2);
  EXPECT_EQ(Now.Failure(), EIO);
  ReadAhead Ahead(FailingAfter(Opening + "3 37\n", EIO));
  ReplayReader Reader(Ahead);
  ASSERT_TRUE(Reader.ReadHeader());
  ReplayLine Line;
  EXPECT_TRUE(Reader.Next(Line));
  EXPECT_EQ(Ahead.Failure(), 0) << "failed before its bytes were all read";
  EXPECT_FALSE(Reader.Next(Line));
  EXPECT_EQ(Ahead.Failure(), EIO);
  EXPECT_EQ(CannotReadLine("game.replay", EIO), "zintel: cannot read game.replay: Input/output error\n");
}

// A replay on screen whose file fails to be read on ends there, with one line, and the game it
// played so far is recorded whole.
TEST(ReplayBytes, AReplayWhoseFileFailsMidwayEndsThereWithOneLineAndItsGameIsKept) {
  std::string Refusal;
  std::unique_ptr<ReplayShow> Show = ReplayShow::Open(FailingAfter(Opening + "3 39\n7 37\n", EIO), "game.replay", Refusal);
  ASSERT_TRUE(Show) << Refusal;
  NullPlatform Window(12000, 9000);
  RecordedClock Clock(Window, Show->Header());
  Form1 Form(Clock, LoadPictures());
  ReplayText Into;
  Recorder Rec(Into);
  Form.Listener = &Rec;
  Form.Form_Load();
  testing::internal::CaptureStderr();
  int Ticks = 0;
  ASSERT_TRUE(Eventually([&] {
    if (Show->BeforeTick(Form, 0)) {
      Form.Timer1_Timer();
      ++Ticks;
    }
    return Show->Ended();
  }));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "zintel: cannot read game.replay: Input/output error\n");
  EXPECT_EQ(Ticks, 7);
  Rec.Close(Form.State);
  std::stringbuf Kept(Into.Text);
  const ReplayVerdict Verdict = CheckReplay("kept.replay", Kept, LoadPictures());
  EXPECT_EQ(Verdict.Status, 0) << Verdict.Error;
  EXPECT_EQ(Verdict.Output.rfind("ticks 7 ", 0), 0U) << Verdict.Output;
}

TEST(ReplayBytes, ALineIsReadyOnlyOnceItHasComeWholeOrTheFileHasEnded) {
  int Pipe[2];
  ASSERT_EQ(pipe(Pipe), 0);
  const int Reading = Pipe[0];
  ReadAhead Ahead([Reading](char* Into, std::size_t Most) -> std::ptrdiff_t { return ::read(Reading, Into, Most); });
  const auto Put = [&](const std::string& Text) {
    ASSERT_EQ(::write(Pipe[1], Text.data(), Text.size()), static_cast<ssize_t>(Text.size()));
  };
  const auto Ready = [&] { return Eventually([&] { return Ahead.LineReady(ReplayReader::LongestRawLine); }); };
  EXPECT_FALSE(Ahead.LineReady(ReplayReader::LongestRawLine)) << "nothing has come";
  Put(Opening);
  ASSERT_TRUE(Ready());
  ReplayReader Reader(Ahead);
  ASSERT_TRUE(Reader.ReadHeader());
  // Half a line waits for the rest; the rest makes it ready.
  Put("12 3");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(Ahead.LineReady(ReplayReader::LongestRawLine));
  Put("7\n");
  ASSERT_TRUE(Ready());
  ReplayLine Line;
  ASSERT_TRUE(Reader.Next(Line));
  EXPECT_EQ(Line.Key, 37);
  // A line longer than any the game writes is ready before its end: it is damaged whatever follows.
  Put(std::string(ReplayReader::LongestRawLine + 1, '1'));
  EXPECT_TRUE(Ready());
  // The writer gone, the file has ended.
  Put("5 3");
  close(Pipe[1]);
  ASSERT_TRUE(Ready());
  EXPECT_FALSE(Reader.Next(Line));
  EXPECT_EQ(Reader.Fault(), ReplayFault::Damaged);
  close(Pipe[0]);
}

// A replay whose file is still coming plays, seeks and keeps its moments as far as it has come,
// never waiting for the rest; once it is all there, End reaches the recorded game's very end.
TEST(ReplayBytes, AReplayStillComingSeeksAsFarAsItHasComeAndAllOfItOnceItIsThere) {
  NullPlatform Recorded(12000, 9000, 45296);
  Form1 Game(Recorded, LoadPictures());
  ReplayText Into;
  Recorder Rec(Into);
  Game.Listener = &Rec;
  Game.Form_Load();
  for (int T = 0; T < 3500; ++T) {
    if (T % 7 == 0) Game.Form_KeyDown(T % 14 == 0 ? KeyLeft : KeyRight, 0);
    Game.Timer1_Timer();
  }
  Rec.Close(Game.State);
  // The file as far as its line at tick 2205, and the last tick that part names.
  const size_t Cut = Into.Text.find('\n', Into.Text.find("\n2205 ")) + 1;
  const std::string Part = Into.Text.substr(0, Cut);
  std::stringbuf PartBytes(Part);
  ReplayReader PartReader(PartBytes);
  ASSERT_TRUE(PartReader.ReadHeader());
  int64_t PartLast = 0;
  for (ReplayLine Line; PartReader.Next(Line);) PartLast = Line.Tick;
  ASSERT_GT(PartLast, 2000);

  int Pipe[2];
  ASSERT_EQ(pipe(Pipe), 0);
  const int Reading = Pipe[0];
  const auto Put = [&](const std::string& Text) {
    ASSERT_EQ(::write(Pipe[1], Text.data(), Text.size()), static_cast<ssize_t>(Text.size()));
  };
  Put(Part);
  std::string Refusal;
  std::unique_ptr<ReplayShow> Show = ReplayShow::Open(
      [Reading](char* Bytes, std::size_t Most) -> std::ptrdiff_t { return ::read(Reading, Bytes, Most); },
      "game.replay", Refusal);
  ASSERT_TRUE(Show) << Refusal;
  NullPlatform Window(12000, 9000);
  RecordedClock Clock(Window, Show->Header());
  Form1 Form(Clock, LoadPictures());
  Form.Form_Load();
  // What has come is read and its moments kept, a pass at a time.
  ASSERT_TRUE(Eventually([&] {
    Show->ReadOnAPass();
    return Show->Length() == PartLast && Show->MomentsKept() == 3;
  })) << "length " << Show->Length() << ", moments " << Show->MomentsKept();
  EXPECT_FALSE(Show->AllRead());
  // End goes as far as the file has come; the replay holds there, not ended, until more comes.
  EXPECT_TRUE(Show->Takes(KeyEnd, Form));
  EXPECT_EQ(Show->Tick(), PartLast);
  EXPECT_EQ(Form.Ticks(), PartLast);
  EXPECT_FALSE(Show->Ended());
  EXPECT_FALSE(Show->BeforeTick(Form, 0));
  EXPECT_EQ(Show->Tick(), PartLast);
  // The rest, and the writer gone: the whole game, its ending reached as playing it reaches it.
  Put(Into.Text.substr(Cut));
  close(Pipe[1]);
  ASSERT_TRUE(Eventually([&] {
    Show->ReadOnAPass();
    return Show->AllRead();
  }));
  EXPECT_EQ(Show->Length(), 3500);
  EXPECT_EQ(Show->MomentsKept(), 4U);
  EXPECT_TRUE(Show->Takes(KeyHome, Form));
  EXPECT_EQ(Form.Ticks(), 0);
  EXPECT_TRUE(Show->Takes(KeyEnd, Form));
  EXPECT_TRUE(Show->Ended());
  EXPECT_EQ(Form.Ticks(), 3500);
  EXPECT_EQ(StateText(Form.State), StateText(Game.State));
  close(Pipe[0]);
}

}  // namespace
}  // namespace zintel

namespace zintel {
namespace {

// What a recording keeps may reach the disk only as it closes: a close that cannot write it
// (here a file size limit of nothing, the write failing as on a full disk) is a failed write,
// said on one line, and the game ends with status 1. In a child, so the limit holds it alone.
TEST(ReplayFileClose, AFailedCloseCountsAsAFailedWrite) {
  char Folder[] = "/tmp/zintel-close-XXXXXX";
  ASSERT_NE(mkdtemp(Folder), nullptr);
  const std::string Path = std::string(Folder) + "/game.replay";
  int Said[2];
  ASSERT_EQ(pipe(Said), 0);
  const pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    dup2(Said[1], STDERR_FILENO);
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit Nothing{0, 0};
    setrlimit(RLIMIT_FSIZE, &Nothing);
    std::string Refusal;
    const std::unique_ptr<ReplayFile> File = ReplayFile::Create(Path, Refusal);
    if (!File) _exit(3);
    // Held in the stream's buffer: nothing reaches the file before the close.
    if (!File->Write("zintel replay 1\n")) _exit(4);
    _exit(File->Finish() ? 0 : 1);
  }
  close(Said[1]);
  int Status = 0;
  ASSERT_EQ(waitpid(Child, &Status, 0), Child);
  std::string Errors;
  char Buffer[256];
  for (ssize_t N; (N = read(Said[0], Buffer, sizeof Buffer)) > 0;) Errors.append(Buffer, static_cast<size_t>(N));
  close(Said[0]);
  std::remove(Path.c_str());
  rmdir(Folder);
  ASSERT_TRUE(WIFEXITED(Status));
  EXPECT_EQ(WEXITSTATUS(Status), 1) << "the close's failure was not counted";
  EXPECT_EQ(Errors, "zintel: the recording into " + Path + " has stopped: File too large; the game plays on\n");
}

// The descriptor the stream that cannot be made was to be made from.
int Unstreamed = -1;

// A file made whose stream cannot be made (no memory left for it, say) is refused as a file that
// cannot be made is: on one line, and with nothing of it left, neither the file, which would
// block the name, nor its descriptor.
TEST(ReplayFileCreate, AStreamThatCannotBeMadeLeavesNeitherTheFileNorItsDescriptor) {
  char Folder[] = "/tmp/zintel-create-XXXXXX";
  ASSERT_NE(mkdtemp(Folder), nullptr);
  const std::string Path = std::string(Folder) + "/game.replay";
  std::string Refusal;
  const ReplayFile::StreamOpener NoStream = [](int Descriptor) -> std::FILE* {
    Unstreamed = Descriptor;
    errno = ENOMEM;
    return nullptr;
  };
  EXPECT_EQ(ReplayFile::Create(Path, Refusal, NoStream), nullptr);
  EXPECT_EQ(Refusal, "zintel: cannot record into " + Path + ": " + std::strerror(ENOMEM));
  ASSERT_GE(Unstreamed, 0) << "no file was made";
  errno = 0;
  EXPECT_EQ(fcntl(Unstreamed, F_GETFD), -1) << "the file's descriptor was left open";
  EXPECT_EQ(errno, EBADF);
  EXPECT_NE(access(Path.c_str(), F_OK), 0) << "the file was left behind";
  // The name is free for the next recording.
  std::unique_ptr<ReplayFile> File = ReplayFile::Create(Path, Refusal);
  EXPECT_NE(File, nullptr) << Refusal;
  File.reset();
  std::remove(Path.c_str());
  rmdir(Folder);
}

}  // namespace
}  // namespace zintel
