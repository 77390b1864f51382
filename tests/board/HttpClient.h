#pragma once
// The few HTTP requests the board's tests and benchmark make, on one kept-alive connection.

#include <memory>
#include <string>
#include <vector>

namespace zintel::board::testing {

struct Reply {
  int Status = 0;
  std::string Body;
  std::string Type;
  std::string RetryAfter;
  std::string AllowOrigin;
};

class HttpClient {
 public:
  explicit HttpClient(unsigned short Port);
  ~HttpClient();
  // Throws std::runtime_error where the connection fails.
  Reply Get(const std::string& Target);
  Reply Post(const std::string& Target, const std::string& Body);

 private:
  struct Inside;
  std::unique_ptr<Inside> In;
};

// The value of a whole-number field of a JSON object the board wrote, or -1.
long long JsonNumber(const std::string& Json, const std::string& Field);
// The entries of a list the board wrote, each from its opening brace to the end of the list.
std::vector<std::string> ListedEntries(const std::string& Json);
// The list's "next": the cursor of the next page, or "null" after the last.
std::string NextCursor(const std::string& Json);

}  // namespace zintel::board::testing
