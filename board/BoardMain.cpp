// zintel-board: a board of the best games, each played through from its replay with the game's
// own rules before it is ranked. See `man zintel-board`.

#include <cstdio>
#include <exception>
#include <memory>
#include <thread>

#include "assets/Pictures.h"
#include "board/BoardApi.h"
#include "board/BoardOptions.h"
#include "board/HttpFront.h"
#include "board/PostgresDatabase.h"
#include "board/SqliteDatabase.h"

int main(int argc, char** argv) {
  using namespace zintel::board;
  const std::vector<std::string_view> Arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string Refusal;
  const std::optional<BoardOptions> Options = ReadBoardOptions(Arguments, Refusal);
  if (!Options) {
    std::fprintf(stderr, "%s\n%s", Refusal.c_str(), BoardUsage);
    return 2;
  }
  if (Options->Help) {
    std::fputs(BoardUsage, stdout);
    return 0;
  }
  if (Options->Version) {
    std::printf("zintel-board %s\n", ZINTEL_VERSION);
    return 0;
  }
  const int Workers = Options->Workers > 0 ? Options->Workers : static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
  try {
    std::unique_ptr<SqlDatabase> Database;
    if (Options->Database.empty()) {
      Database = SqliteDatabase::Open(Options->Data);
    } else {
      Database = PostgresDatabase::Open(Options->Database, Workers + 2);
    }
    BoardStore Store(std::move(Database));
    const zintel::PictureSet Pictures = zintel::LoadPictures();
    CheckQueue Checks(Workers, static_cast<size_t>(Options->Queue > 0 ? Options->Queue : Workers * 8));
    BoardApi Api(Store, Checks, Pictures, {Options->PerMinute, Options->PageUrl, Options->PageDir});
    FrontLimits Limits;
    Limits.Connections = static_cast<size_t>(Options->Connections);
    Limits.Whole = std::chrono::seconds(Options->RequestSeconds);
    HttpFront Front(Api, Limits);
    const unsigned short Port = Front.Listen(Options->Host, Options->Port);
    const bool Six = Options->Host.find(':') != std::string::npos;
    std::printf("zintel-board: serving http://%s%s%s:%u/\n", Six ? "[" : "", Options->Host.c_str(), Six ? "]" : "",
                static_cast<unsigned>(Port));
    std::fflush(stdout);
    Front.Run(2);
    // The checks that run finish before the front they answer through goes.
    Checks.Stop();
  } catch (const std::exception& Fault) {
    std::fprintf(stderr, "zintel-board: %s\n", Fault.what());
    return 1;
  }
  return 0;
}
