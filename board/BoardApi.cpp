#include "board/BoardApi.h"

#include <charconv>
#include <chrono>

#include "board/BoardPage.h"
#include "board/Json.h"
#include "board/PageFiles.h"
#include "board/PlayerName.h"
#include "board/PostedGame.h"
#include "board/RequestTarget.h"

namespace zintel::board {

namespace {

constexpr int64_t LongestList = 100;
constexpr int64_t PageList = 50;

ApiResponse Json(int Status, std::string Body) { return {Status, "application/json; charset=utf-8", std::move(Body) + "\n", {}}; }

ApiResponse Error(int Status, std::string_view Reason) { return Json(Status, JsonError(Reason)); }

std::optional<int64_t> Whole(std::string_view Text) {
  int64_t N = 0;
  const auto [End, Fault] = std::from_chars(Text.data(), Text.data() + Text.size(), N);
  if (Text.empty() || Fault != std::errc() || End != Text.data() + Text.size()) return std::nullopt;
  return N;
}

std::string List(const std::vector<BoardEntry>& Entries, bool More) {
  std::string Body = "{\"games\": [";
  for (size_t I = 0; I < Entries.size(); ++I) Body += (I ? ", " : "") + JsonEntry(Entries[I]);
  Body += "], \"next\": ";
  Body += More && !Entries.empty() ? std::to_string(Entries.back().Id) : "null";
  return Body + "}";
}

// A Host header that is a host name or address and a port, and nothing that could leave a link.
bool PlainHost(std::string_view Host) {
  if (Host.empty() || Host.size() > 255) return false;
  for (const char C : Host) {
    const bool Ok = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '-' ||
                    C == '.' || C == ':' || C == '[' || C == ']';
    if (!Ok) return false;
  }
  return true;
}

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

BoardApi::BoardApi(BoardStore& Store, CheckQueue& Checks, const PictureSet& Pictures, BoardSettings Settings)
    : Store(Store), Checks(Checks), Pictures(Pictures), Settings(std::move(Settings)), Limit(this->Settings.PerMinute) {}

void BoardApi::Handle(ApiRequest Request, std::function<void(ApiResponse)> Done) {
  const std::optional<RequestTarget> Target = ReadTarget(Request.Target);
  if (!Target || Request.Method != "POST" || Target->Path != "/games") {
    Done(Answer(Request));
    return;
  }
  const std::optional<std::string> Name = PlayerName(Target->Value("name").value_or(""));
  if (!Name) {
    Done(Error(400, "a name is 1 to 24 letters, digits, spaces, '-', '_' or '.'"));
    return;
  }
  if (!Limit.Allow(Request.Peer, PostLimit::Clock::now())) {
    ApiResponse Slow = Error(429, "more than " + std::to_string(Settings.PerMinute) + " posts in a minute");
    Slow.Headers.emplace_back("Retry-After", "60");
    Done(std::move(Slow));
    return;
  }
  if (Request.Body.size() > LargestReplay) {
    Done(Error(413, "a replay is at most 4 MiB"));
    return;
  }
  auto Shared = std::make_shared<std::pair<std::string, ApiRequest>>(*Name, std::move(Request));
  auto Answered = std::make_shared<std::function<void(ApiResponse)>>(std::move(Done));
  const bool Queued = Checks.TryPush([this, Shared, Answered] { (*Answered)(Post(Shared->first, Shared->second.Body)); });
  if (!Queued) {
    ApiResponse Busy = Error(503, "the board is busy checking games: try again in a moment");
    Busy.Headers.emplace_back("Retry-After", "1");
    (*Answered)(std::move(Busy));
  }
}

ApiResponse BoardApi::Post(std::string_view Name, std::string_view Replay) {
  const CheckedGame Checked = CheckPostedGame(Replay, Pictures);
  if (!Checked.Whole) return Error(422, Checked.Reason);
  try {
    const Added Kept = Store.Add({Replay, std::string(Name), Checked.Game, Now()});
    ApiResponse Answer = Json(Kept.New ? 201 : 200, JsonEntry(Kept.Entry));
    Answer.Headers.emplace_back("Location", "/games/" + std::to_string(Kept.Entry.Id));
    return Answer;
  } catch (const StoreError&) {
    ApiResponse Busy = Error(503, "the board cannot keep games now: try again later");
    Busy.Headers.emplace_back("Retry-After", "5");
    return Busy;
  }
}

ApiResponse BoardApi::Answer(const ApiRequest& Request) {
  const std::optional<RequestTarget> Target = ReadTarget(Request.Target);
  if (!Target) return Error(400, "the address is not one the board reads");
  const std::string& Path = Target->Path;
  const bool Get = Request.Method == "GET";
  try {
    if (Path == "/health") return Get ? Json(200, "{\"ok\": true}") : Error(405, "GET only");
    if (Path == "/") return Get ? Page(Request.Host) : Error(405, "GET only");
    if (Path == "/games") {
      if (!Get) return Error(405, "GET lists the games, POST /games?name=NAME posts one");
      return Games(Target->Value("by").value_or("best"), Target->Value("limit").value_or("20"),
                   Target->Value("cursor").value_or(""));
    }
    if (Path.starts_with("/games/")) {
      if (!Get) return Error(405, "GET only");
      std::string_view Rest = std::string_view(Path).substr(7);
      const bool File = Rest.ends_with(".replay");
      if (File) Rest.remove_suffix(7);
      const std::optional<int64_t> Id = Whole(Rest);
      if (!Id) return Error(404, "no such game");
      if (!File) {
        const std::optional<BoardEntry> Entry = Store.Find(*Id);
        return Entry ? Json(200, JsonEntry(*Entry)) : Error(404, "no such game");
      }
      std::optional<std::string> Replay = Store.Replay(*Id);
      if (!Replay) return Error(404, "no such game");
      // Any page may play it: the game's page can be served from anywhere.
      return {200, "text/plain; charset=utf-8", std::move(*Replay), {{"Access-Control-Allow-Origin", "*"}}};
    }
  } catch (const StoreError&) {
    ApiResponse Busy = Error(503, "the board cannot read its games now: try again later");
    Busy.Headers.emplace_back("Retry-After", "5");
    return Busy;
  }
  if (!Settings.PageDir.empty() && (Path == "/play" || Path.starts_with("/play/"))) {
    if (!Get) return Error(405, "GET only");
    if (Path == "/play") return {301, "text/plain; charset=utf-8", "", {{"Location", "/play/"}}};
    std::optional<PageFile> File = ReadPageFile(Settings.PageDir, std::string_view(Path).substr(6));
    if (File) return {200, File->Type, std::move(File->Bytes), {}};
  }
  return Error(404, "nothing here");
}

ApiResponse BoardApi::Games(std::string_view By, std::string_view Limit, std::string_view Cursor) {
  if (By != "twenty" && By != "best") return Error(400, "by is twenty or best");
  const std::optional<int64_t> Count = Whole(Limit);
  if (!Count || *Count < 1 || *Count > LongestList) return Error(400, "limit is 1 to 100");
  std::optional<int64_t> After;
  if (!Cursor.empty()) {
    After = Whole(Cursor);
    if (!After) return Error(400, "the cursor is not one the board gave");
  }
  // One more than asked says whether there is a next page.
  const std::optional<std::vector<BoardEntry>> Found =
      Store.List(By == "twenty" ? BoardOrder::Twenty : BoardOrder::Best, *Count + 1, After);
  if (!Found) return Error(400, "the cursor is not one the board gave");
  std::vector<BoardEntry> Entries = *Found;
  const bool More = static_cast<int64_t>(Entries.size()) > *Count;
  if (More) Entries.pop_back();
  return Json(200, List(Entries, More));
}

ApiResponse BoardApi::Page(const std::string& Host) {
  const std::vector<BoardEntry> Twenty = Store.List(BoardOrder::Twenty, PageList, std::nullopt).value_or(std::vector<BoardEntry>{});
  const std::vector<BoardEntry> Best = Store.List(BoardOrder::Best, PageList, std::nullopt).value_or(std::vector<BoardEntry>{});
  // A page on another address fetches the replay from this one by its whole address.
  const bool Elsewhere = !Settings.PageUrl.starts_with("/");
  const std::string Base = Elsewhere && PlainHost(Host) ? "http://" + Host : "";
  return {200, "text/html; charset=utf-8", BoardPage(Twenty, Best, Settings.PageUrl, Base), {}};
}

}  // namespace zintel::board
