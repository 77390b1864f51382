#pragma once
// A request's target, `/games?by=best&limit=10`, read as untrusted text: its path, and its query's
// values decoded.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zintel::board {

struct RequestTarget {
  std::string Path;
  std::map<std::string, std::string, std::less<>> Query;  // the first value given for each name

  std::optional<std::string_view> Value(std::string_view Name) const;
};

// None where a %-escape is not two hex digits.
std::optional<RequestTarget> ReadTarget(std::string_view Target);

// Text as a query's value, for a link.
std::string QueryEscaped(std::string_view Text);

}  // namespace zintel::board
