#pragma once
// The game's page (scripts/web-build's dist/) served from a folder under /play/, so "Watch"
// works from the board alone. Only plain names below the folder are served.

#include <optional>
#include <string>
#include <string_view>

namespace zintel::board {

struct PageFile {
  std::string Type;
  std::string Bytes;
};

// Path is what follows /play/; none where it names nothing the folder serves.
std::optional<PageFile> ReadPageFile(const std::string& Folder, std::string_view Path);

}  // namespace zintel::board
