#include "app/VideoDriverChoice.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "app/StartError.h"

namespace zintel {

namespace {

std::vector<std::string> Names(std::string_view List) {
  std::vector<std::string> Found;
  size_t Start = 0;
  while (Start <= List.size()) {
    const size_t End = std::min(List.find(',', Start), List.size());
    std::string_view Name = List.substr(Start, End - Start);
    while (!Name.empty() && Name.front() == ' ') Name.remove_prefix(1);
    while (!Name.empty() && Name.back() == ' ') Name.remove_suffix(1);
    // SDL matches drivers' names whatever their case.
    std::string Lower(Name);
    for (char& C : Lower) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    if (!Lower.empty()) Found.push_back(Lower);
    Start = End + 1;
  }
  return Found;
}

}  // namespace

std::vector<std::string> AskedVideoDrivers(const char* Asked, const std::string& Offered) {
  std::vector<std::string> Known = Names(Offered);
  std::vector<std::string> Wanted = Names(Asked == nullptr ? "" : Asked);
  if (Wanted.empty()) return Known;
  for (const std::string& Name : Wanted) {
    if (std::find(Known.begin(), Known.end(), Name) != Known.end()) continue;
    std::string Refusal = "the video driver '";
    Refusal += Name;
    Refusal += "' named in SDL_VIDEODRIVER shows no window; the game plays on ";
    Refusal += Offered;
    throw StartError(Refusal);
  }
  return Wanted;
}

}  // namespace zintel
