// Zintel: answers its command line, checks a replay, or loads the window and plays until it is
// unloaded. Reads and writes no file but the ones the player names; a start that fails says what
// failed on one line and ends with status 1, a command line it does not know, or a recording it
// cannot make, says what it refused and ends with status 2, before any window opens. A game whose
// recording failed as it went plays on, and ends with status 1.

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/Desktop.h"
#include "app/EndingAtOnce.h"
#include "app/Form1.h"
#include "app/GameLoop.h"
#include "app/SdlPlatform.h"
#include "app/StartError.h"
#include "app/replay/Recorder.h"
#include "app/replay/ReplayCheck.h"
#include "app/replay/ReplayShow.h"
#include "assets/Pictures.h"

int main(int argc, char** argv) {
  zintel::OpenStandardStreams();
  const std::vector<std::string_view> Arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const zintel::CommandLine Asked = zintel::ReadCommandLine(Arguments);
  switch (Asked.What) {
    case zintel::CommandLine::Action::Help:
      return zintel::SayAnswer(zintel::HelpText(), zintel::AnswerStream::Output) ? 0 : 1;
    case zintel::CommandLine::Action::Version:
      return zintel::SayAnswer(zintel::VersionText(), zintel::AnswerStream::Output) ? 0 : 1;
    case zintel::CommandLine::Action::Refuse:
      zintel::SayAnswer(Asked.Refusal + "\n", zintel::AnswerStream::Error);
      return zintel::RefusedStatus;
    case zintel::CommandLine::Action::Check:
      return zintel::CheckReplayFiles(Asked.Checked, Asked.Named, [](const std::string& Text, bool Error) {
        return zintel::SayAnswer(Text, Error ? zintel::AnswerStream::Error : zintel::AnswerStream::Output);
      });
    case zintel::CommandLine::Action::Play:
      break;
  }
  // The replay first: a file that cannot be played leaves no recording of it behind.
  std::unique_ptr<zintel::ReplayShow> Show;
  if (!Asked.Replay.empty()) {
    std::string Refusal;
    Show = zintel::ReplayShow::Open(Asked.Replay, Refusal);
    if (!Show) {
      zintel::SayAnswer(Refusal + "\n", zintel::AnswerStream::Error);
      return zintel::RefusedStatus;
    }
  }
  std::unique_ptr<zintel::ReplayFile> Recording;
  if (!Asked.Record.empty()) {
    std::string Refusal;
    Recording = zintel::ReplayFile::Create(Asked.Record, Refusal);
    if (!Recording) {
      zintel::SayAnswer(Refusal + "\n", zintel::AnswerStream::Error);
      return zintel::RefusedStatus;
    }
  }
  zintel::FollowEndingSignals();
  std::unique_ptr<zintel::Recorder> Recorder;
  try {
    zintel::PictureSet Pictures = zintel::LoadPictures();
    const zintel::IconImage Icon = zintel::LoadIcon();
    zintel::SdlPlatform Screen(Icon, Asked.Mode);
    // A replay's game is seeded by the clock it was recorded with, and keeps its pace.
    std::optional<zintel::RecordedClock> Recorded;
    if (Show) Recorded.emplace(Screen, Show->Header());
    zintel::Form1 Form(Recorded ? static_cast<zintel::Platform&>(*Recorded) : Screen, std::move(Pictures));
    if (Recording) {
      Recorder = std::make_unique<zintel::Recorder>(*Recording);
      // A replay shown hands the recording its game as it is watched.
      if (Show) {
        Show->RecordInto(*Recorder, Form);
      } else {
        Form.Listener = Recorder.get();
      }
    }
    // However the game ends (Esc, the window closed, a signal, an exception, the display lost),
    // its recording closes with it, whole: a replay shown first hands it the game as far as it
    // was watched.
    const auto CloseRecording = [&] {
      if (Show) Show->KeepRecording(Form);
      if (Recorder) Recorder->Close(Form.State);
    };
    const zintel::BeforeEndingAtOnce Closing([&] {
      CloseRecording();
      if (Recording) Recording->Finish();
    });
    struct AtScopeEnd {
      const decltype(CloseRecording)& Do;
      ~AtScopeEnd() { Do(); }
    } const Closes{CloseRecording};
    zintel::RunGame(Form, Screen, Show.get(), Recorder.get());
  } catch (const std::exception& E) {
    // A game that never started leaves no recording behind; one that did keeps what it played.
    if (Recording && !(Recorder && Recorder->Started())) Recording->Discard();
    zintel::SayStartFailure(zintel::StartFailureLine(E));
    return 1;
  }
  const bool Kept = !Recording || Recording->Finish();
  if (const int Signal = zintel::EndingSignal(); Signal != 0) zintel::EndBySignal(Signal);
  return Kept ? 0 : 1;
}
