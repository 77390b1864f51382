// Bytes in, as what a client sends the board: read by the HTTP parser the board's front reads
// with, within the same limits, and a request it reads whole answered by the board's own API on
// a board of the fuzzer's own. Whatever the bytes, the board answers once, with a status HTTP
// knows, and every answer the API gives as JSON is an object; the sanitizers catch the rest.

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <unistd.h>

#include "assets/Pictures.h"
#include "board/BoardApi.h"
#include "board/HttpFront.h"
#include "board/SqliteDatabase.h"

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
using namespace zintel::board;

// The fuzzer's board, in a folder of its own that goes when the fuzzer ends.
// Never destroyed: the exit handler that removes the folder runs after the statics go.
const std::string& Folder() {
  static const std::string* Path = new std::string(
      (std::filesystem::temp_directory_path() / ("zintel-board-fuzz-" + std::to_string(getpid()))).string());
  return *Path;
}

void RemoveFolder() {
  std::error_code Ignored;
  std::filesystem::remove_all(Folder(), Ignored);
}

struct Board {
  Board()
      : Store((std::atexit(RemoveFolder), SqliteDatabase::Open(Folder()))),
        Pictures(zintel::LoadPictures()),
        Checks(1, 4),
        Api(Store, Checks, Pictures, {1000000, "/play/", ""}) {}
  BoardStore Store;
  zintel::PictureSet Pictures;
  CheckQueue Checks;
  BoardApi Api;
};

[[noreturn]] void Broken(const char* What, const ApiResponse& Answer) {
  std::fprintf(stderr, "zintel board fuzz: %s (status %d)\n%s\n", What, Answer.Status, Answer.Body.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static Board* Fuzzed = new Board();
  http::request_parser<http::string_body> Parser;
  Parser.header_limit(static_cast<std::uint32_t>(FrontLimits{}.Header));
  Parser.body_limit(LargestReplay);
  Parser.eager(true);
  beast::error_code Fault;
  size_t Used = 0;
  while (!Parser.is_done() && Used < Size) {
    const size_t Took = Parser.put(boost::asio::buffer(Data + Used, Size - Used), Fault);
    if (Fault || Took == 0) break;
    Used += Took;
  }
  if (!Fault && !Parser.is_done() && Parser.need_eof()) Parser.put_eof(Fault);
  if (Fault || !Parser.is_done()) return 0;
  http::request<http::string_body> Request = Parser.release();
  std::promise<ApiResponse> Answered;
  int Calls = 0;
  Fuzzed->Api.Handle({std::string(Request.method_string()), std::string(Request.target()),
                      std::string(Request[http::field::host]), std::move(Request.body()), "fuzz"},
                     [&](ApiResponse Answer) {
                       ++Calls;
                       Answered.set_value(std::move(Answer));
                     });
  const ApiResponse Answer = Answered.get_future().get();
  if (Calls != 1) Broken("answered more than once", Answer);
  if (Answer.Status < 200 || Answer.Status > 599) Broken("a status HTTP does not know", Answer);
  if (Answer.Type.starts_with("application/json") &&
      (Answer.Body.empty() || Answer.Body.front() != '{' || Answer.Body.back() != '\n')) {
    Broken("JSON that is not one object", Answer);
  }
  return 0;
}
