#include "board/RequestTarget.h"

namespace zintel::board {

namespace {

int HexDigit(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// A form's spelling: %XX for a byte, '+' for a space.
std::optional<std::string> Decoded(std::string_view Text) {
  std::string Plain;
  for (size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] == '+') {
      Plain += ' ';
    } else if (Text[I] != '%') {
      Plain += Text[I];
    } else {
      if (I + 2 >= Text.size()) return std::nullopt;
      const int High = HexDigit(Text[I + 1]);
      const int Low = HexDigit(Text[I + 2]);
      if (High < 0 || Low < 0) return std::nullopt;
      Plain += static_cast<char>(High * 16 + Low);
      I += 2;
    }
  }
  return Plain;
}

}  // namespace

std::optional<std::string_view> RequestTarget::Value(std::string_view Name) const {
  const auto It = Query.find(Name);
  if (It == Query.end()) return std::nullopt;
  return std::string_view(It->second);
}

std::optional<RequestTarget> ReadTarget(std::string_view Target) {
  RequestTarget Read;
  const size_t Mark = Target.find('?');
  Read.Path = std::string(Target.substr(0, Mark));
  if (Mark == std::string_view::npos) return Read;
  std::string_view Rest = Target.substr(Mark + 1);
  while (!Rest.empty()) {
    const size_t And = Rest.find('&');
    const std::string_view Pair = Rest.substr(0, And);
    Rest = And == std::string_view::npos ? std::string_view() : Rest.substr(And + 1);
    if (Pair.empty()) continue;
    const size_t Equals = Pair.find('=');
    const std::optional<std::string> Name = Decoded(Pair.substr(0, Equals));
    const std::optional<std::string> Value =
        Decoded(Equals == std::string_view::npos ? std::string_view() : Pair.substr(Equals + 1));
    if (!Name || !Value) return std::nullopt;
    Read.Query.emplace(*Name, *Value);
  }
  return Read;
}

std::string QueryEscaped(std::string_view Text) {
  constexpr std::string_view Hex = "0123456789ABCDEF";
  std::string Escaped;
  for (const char C : Text) {
    const auto Byte = static_cast<unsigned char>(C);
    if ((C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '-' || C == '_' ||
        C == '.' || C == '~' || C == '/') {
      Escaped += C;
    } else {
      Escaped += '%';
      Escaped += Hex[Byte >> 4];
      Escaped += Hex[Byte & 15];
    }
  }
  return Escaped;
}

}  // namespace zintel::board
