// Zintel: answers its command line, or loads the window and plays until it is unloaded. Reads
// no files; a start that fails says what failed on one line and ends with status 1, a command
// line it does not know says what it refused and ends with status 2, before any window opens.

#include <exception>
#include <string_view>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/Desktop.h"
#include "app/Form1.h"
#include "app/GameLoop.h"
#include "app/SdlPlatform.h"
#include "app/StartError.h"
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
    case zintel::CommandLine::Action::Play:
      break;
  }
  try {
    zintel::PictureSet Pictures = zintel::LoadPictures();
    const zintel::IconImage Icon = zintel::LoadIcon();
    zintel::SdlPlatform Screen(Icon, Asked.Mode);
    zintel::Form1 Form(Screen, std::move(Pictures));
    zintel::RunGame(Form, Screen);
  } catch (const std::exception& E) {
    zintel::SayStartFailure(zintel::StartFailureLine(E));
    return 1;
  }
  return 0;
}
