#pragma once
// What the board answers, whatever carries the request: the JSON API, the page of the two
// boards and the game's own page. The HTTP front (HttpFront.h) hands each whole request here;
// tests and the fuzzer call it directly.

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardStore.h"
#include "board/CheckQueue.h"
#include "board/PostLimit.h"
#include "display/PictureSet.h"

namespace zintel::board {

// The largest replay the board takes: four hours of play, and more.
constexpr size_t LargestReplay = 4 * 1024 * 1024;

struct BoardSettings {
  int PerMinute = 30;
  std::string PageUrl = "/play/";  // where "Watch" sends a player, with ?replay=
  std::string PageDir;             // the game's page served under /play/ where given
};

struct ApiRequest {
  std::string Method;
  std::string Target;
  std::string Host;  // as the client named the board, for links to it from a page elsewhere
  std::string Body;
  std::string Peer;  // the client's address, only for the post limit
};

struct ApiResponse {
  int Status = 200;
  std::string Type = "application/json; charset=utf-8";
  std::string Body;
  std::vector<std::pair<std::string, std::string>> Headers;
};

class BoardApi {
 public:
  BoardApi(BoardStore& Store, CheckQueue& Checks, const PictureSet& Pictures, BoardSettings Settings);
  // Answers Request by calling Done once: at once, or from a check's thread for a post.
  void Handle(ApiRequest Request, std::function<void(ApiResponse)> Done);
  // A post's answer where it is checked: on the caller's thread.
  ApiResponse Post(std::string_view Name, std::string_view Replay);

 private:
  ApiResponse Answer(const ApiRequest& Request);
  ApiResponse Games(std::string_view By, std::string_view Limit, std::string_view Cursor);
  ApiResponse Page(const std::string& Host);
  BoardStore& Store;
  CheckQueue& Checks;
  const PictureSet& Pictures;
  const BoardSettings Settings;
  PostLimit Limit;
};

}  // namespace zintel::board
