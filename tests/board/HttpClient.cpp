#include "tests/board/HttpClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace zintel::board::testing {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

struct HttpClient::Inside {
  net::io_context Io;
  beast::tcp_stream Stream{Io};
  beast::flat_buffer Buffer;
  unsigned short Port = 0;

  Reply Ask(http::verb Method, const std::string& Target, const std::string& Body) {
    http::request<http::string_body> Request(Method, Target, 11);
    Request.set(http::field::host, "127.0.0.1:" + std::to_string(Port));
    Request.keep_alive(true);
    if (Method == http::verb::post) {
      Request.body() = Body;
      Request.prepare_payload();
      // As clients do with a file: the board may refuse it on its header alone.
      Request.set(http::field::expect, "100-continue");
    }
    constexpr uint64_t LargestAnswer = uint64_t{64} * 1024 * 1024;
    http::request_serializer<http::string_body> Sending(Request);
    http::write_header(Stream, Sending);
    auto Parser = std::make_unique<http::response_parser<http::string_body>>();
    Parser->body_limit(LargestAnswer);
    if (Method == http::verb::post) {
      http::read_header(Stream, Buffer, *Parser);
      if (Parser->get().result() == http::status::continue_) {
        http::write(Stream, Sending);
        Parser = std::make_unique<http::response_parser<http::string_body>>();
        Parser->body_limit(LargestAnswer);
      }
    }
    http::read(Stream, Buffer, *Parser);
    const auto& Response = Parser->get();
    return {static_cast<int>(Response.result_int()), Response.body(), std::string(Response[http::field::content_type]),
            std::string(Response[http::field::retry_after]),
            std::string(Response[http::field::access_control_allow_origin])};
  }
};

HttpClient::HttpClient(unsigned short Port) : In(std::make_unique<Inside>()) {
  In->Port = Port;
  In->Stream.connect(net::ip::tcp::endpoint(net::ip::make_address("127.0.0.1"), Port));
}

HttpClient::~HttpClient() = default;

Reply HttpClient::Get(const std::string& Target) {
  try {
    return In->Ask(http::verb::get, Target, {});
  } catch (const boost::system::system_error& Fault) {
    throw std::runtime_error(Fault.what());
  }
}

Reply HttpClient::Post(const std::string& Target, const std::string& Body) {
  try {
    return In->Ask(http::verb::post, Target, Body);
  } catch (const boost::system::system_error& Fault) {
    throw std::runtime_error(Fault.what());
  }
}

long long JsonNumber(const std::string& Json, const std::string& Field) {
  const std::string Key = "\"" + Field + "\": ";
  const size_t At = Json.find(Key);
  if (At == std::string::npos) return -1;
  return std::stoll(Json.substr(At + Key.size()));
}

std::vector<std::string> ListedEntries(const std::string& Json) {
  std::vector<std::string> Entries;
  for (size_t At = Json.find("{\"id\""); At != std::string::npos; At = Json.find("{\"id\"", At + 1)) {
    Entries.push_back(Json.substr(At));
  }
  return Entries;
}

std::string NextCursor(const std::string& Json) {
  const std::string Key = "\"next\": ";
  const size_t At = Json.rfind(Key);
  if (At == std::string::npos) return "";
  const size_t From = At + Key.size();
  return Json.substr(From, Json.find('}', From) - From);
}

}  // namespace zintel::board::testing
