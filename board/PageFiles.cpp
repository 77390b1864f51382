#include "board/PageFiles.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace zintel::board {

namespace {

bool Plain(std::string_view Path) {
  if (Path.empty() || Path.front() == '/' || Path.find("..") != std::string_view::npos) return false;
  for (const char C : Path) {
    const bool Ok = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '-' ||
                    C == '_' || C == '.' || C == '/';
    if (!Ok) return false;
  }
  return Path.find("/.") == std::string_view::npos && Path.front() != '.';
}

std::string TypeOf(std::string_view Path) {
  const auto Ends = [Path](std::string_view End) { return Path.ends_with(End); };
  if (Ends(".html")) return "text/html; charset=utf-8";
  if (Ends(".js") || Ends(".mjs")) return "text/javascript; charset=utf-8";
  if (Ends(".wasm")) return "application/wasm";
  if (Ends(".json")) return "application/json";
  if (Ends(".webmanifest")) return "application/manifest+json";
  if (Ends(".css")) return "text/css; charset=utf-8";
  if (Ends(".png")) return "image/png";
  if (Ends(".svg")) return "image/svg+xml";
  return "application/octet-stream";
}

}  // namespace

std::optional<PageFile> ReadPageFile(const std::string& Folder, std::string_view Path) {
  if (Path.empty() || Path.back() == '/') {
    return ReadPageFile(Folder, std::string(Path) + "index.html");
  }
  if (!Plain(Path)) return std::nullopt;
  std::ifstream In(Folder + "/" + std::string(Path), std::ios::binary);
  if (!In) return std::nullopt;
  std::ostringstream Bytes;
  Bytes << In.rdbuf();
  if (!In && !In.eof()) return std::nullopt;
  return PageFile{TypeOf(Path), Bytes.str()};
}

}  // namespace zintel::board
