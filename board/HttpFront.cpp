#include "board/HttpFront.h"

#include <algorithm>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zintel::board {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

struct HttpFront::Inside {
  Inside(BoardApi& Api, FrontLimits Limits) : Api(Api), Limits(Limits) {}
  void Accept();

  BoardApi& Api;
  const FrontLimits Limits;
  // Counted down by the sessions the context still holds as it goes: they outlive the context.
  std::atomic<size_t> Open{0};
  std::atomic<size_t> Held{0};
  net::io_context Io;
  // Its own strand: accepting and stopping touch it from whichever thread runs them.
  tcp::acceptor Acceptor{net::make_strand(Io)};
};

namespace {

constexpr std::string_view Continue = "HTTP/1.1 100 Continue\r\n\r\n";

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket&& Socket, BoardApi& Api, const FrontLimits& Limits, std::atomic<size_t>& Open,
          std::atomic<size_t>& Held)
      : Stream(std::move(Socket)), Api(Api), Limits(Limits), Open(Open), Held(Held) {
    beast::error_code Fault;
    const tcp::endpoint Peer = Stream.socket().remote_endpoint(Fault);
    if (!Fault) Address = Peer.address().to_string();
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() {
    Release();
    --Open;
  }

  void Start() {
    net::dispatch(Stream.get_executor(), beast::bind_front_handler(&Session::ReadHeader, shared_from_this()));
  }

 private:
  void ReadHeader() {
    Release();
    Parser.emplace();
    Parser->header_limit(static_cast<std::uint32_t>(Limits.Header));
    Parser->body_limit(LargestReplay);
    // One deadline for the whole request, however it trickles in.
    Stream.expires_after(Limits.Whole);
    http::async_read_header(Stream, Buffer, *Parser, beast::bind_front_handler(&Session::HeaderRead, shared_from_this()));
  }

  void HeaderRead(beast::error_code Fault, size_t /*Bytes*/) {
    if (Fault) {
      Failed(Fault);
      return;
    }
    // A body is room held until its answer is sent: all bodies together stay within Bodies, so
    // many clients sending large files at once cannot take the board's memory.
    Claimed = std::min<uint64_t>(Parser->content_length().value_or(LargestReplay), LargestReplay);
    if (Held += Claimed; Held > Limits.Bodies) {
      KeepAlive = false;
      Send({503, "application/json; charset=utf-8", "{\"error\": \"the board is busy: try again in a moment\"}\n",
            {{"Retry-After", "1"}}});
      return;
    }
    const auto& Head = Parser->get();
    if (beast::iequals(Head[http::field::expect], "100-continue")) {
      net::async_write(Stream, net::buffer(Continue.data(), Continue.size()),
                       beast::bind_front_handler(&Session::ContinueSent, shared_from_this()));
      return;
    }
    ReadBody();
  }

  void ContinueSent(beast::error_code Fault, size_t /*Bytes*/) {
    if (Fault) {
      Close();
      return;
    }
    ReadBody();
  }

  void ReadBody() {
    http::async_read(Stream, Buffer, *Parser, beast::bind_front_handler(&Session::BodyRead, shared_from_this()));
  }

  void BodyRead(beast::error_code Fault, size_t /*Bytes*/) {
    if (Fault) {
      Failed(Fault);
      return;
    }
    // No deadline while the board works: the check is bounded by the file's own ticks.
    Stream.expires_never();
    http::request<http::string_body> Request = Parser->release();
    KeepAlive = Request.keep_alive();
    ApiRequest Asked{std::string(Request.method_string()), std::string(Request.target()),
                     std::string(Request[http::field::host]), std::move(Request.body()), Address};
    auto Self = shared_from_this();
    Api.Handle(std::move(Asked), [Self](ApiResponse Answer) {
      net::post(Self->Stream.get_executor(), [Self, Answer = std::move(Answer)]() mutable { Self->Send(std::move(Answer)); });
    });
  }

  // A request the board cannot read gets a plain answer where one can still be sent, and the
  // connection closes.
  void Failed(beast::error_code Fault) {
    if (Fault == http::error::end_of_stream || Fault == beast::error::timeout || Fault == net::error::eof ||
        Fault == net::error::connection_reset || Fault == net::error::operation_aborted) {
      Close();
      return;
    }
    KeepAlive = false;
    if (Fault == http::error::body_limit) {
      Send({413, "application/json; charset=utf-8", "{\"error\": \"a replay is at most 4 MiB\"}\n", {}});
    } else if (Fault == http::error::header_limit) {
      Send({431, "application/json; charset=utf-8", "{\"error\": \"the request's header is too long\"}\n", {}});
    } else {
      Send({400, "application/json; charset=utf-8", "{\"error\": \"the request is not HTTP the board reads\"}\n", {}});
    }
  }

  void Send(ApiResponse Answer) {
    auto Response = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(Answer.Status), 11);
    Response->set(http::field::server, "zintel-board");
    Response->set(http::field::content_type, Answer.Type);
    Response->set(http::field::cache_control, "no-store");
    for (const auto& [Name, Value] : Answer.Headers) Response->set(Name, Value);
    Response->body() = std::move(Answer.Body);
    Response->keep_alive(KeepAlive);
    Response->prepare_payload();
    Stream.expires_after(Limits.Whole);
    http::async_write(Stream, *Response, [Self = shared_from_this(), Response](beast::error_code Fault, size_t) {
      if (Fault || !Self->KeepAlive) {
        Self->Close();
        return;
      }
      Self->ReadHeader();
    });
  }

  void Release() {
    Held -= Claimed;
    Claimed = 0;
  }

  void Close() {
    beast::error_code Ignored;
    Stream.socket().shutdown(tcp::socket::shutdown_both, Ignored);
    Stream.socket().close(Ignored);
  }

  beast::tcp_stream Stream;
  beast::flat_buffer Buffer;
  std::optional<http::request_parser<http::string_body>> Parser;
  BoardApi& Api;
  const FrontLimits& Limits;
  std::atomic<size_t>& Open;
  std::atomic<size_t>& Held;
  size_t Claimed = 0;  // of Held, for the request being read or answered
  std::string Address;
  bool KeepAlive = false;
};

}  // namespace

void HttpFront::Inside::Accept() {
  Acceptor.async_accept(net::make_strand(Io), [this](beast::error_code Fault, tcp::socket Socket) {
    if (!Acceptor.is_open()) return;
    if (!Fault) {
      // Past the limit a connection is closed at once: the board keeps its descriptors and
      // memory for the clients it serves.
      if (++Open > Limits.Connections) {
        --Open;
        beast::error_code Ignored;
        Socket.close(Ignored);
      } else {
        std::make_shared<Session>(std::move(Socket), Api, Limits, Open, Held)->Start();
      }
    } else if (Fault == net::error::no_descriptors) {
      // Out of descriptors: wait for connections to close rather than spin.
      auto Pause = std::make_shared<net::steady_timer>(Acceptor.get_executor(), std::chrono::milliseconds(50));
      Pause->async_wait([this, Pause](beast::error_code) { Accept(); });
      return;
    }
    Accept();
  });
}

HttpFront::HttpFront(BoardApi& Api, FrontLimits Limits) : In(std::make_unique<Inside>(Api, Limits)) {}

HttpFront::~HttpFront() = default;

unsigned short HttpFront::Listen(const std::string& Host, unsigned short Port) {
  beast::error_code Fault;
  const net::ip::address Address = net::ip::make_address(Host, Fault);
  if (Fault) throw std::runtime_error("'" + Host + "' is not an address to listen on");
  const tcp::endpoint Where(Address, Port);
  In->Acceptor.open(Where.protocol(), Fault);
  if (!Fault) In->Acceptor.set_option(net::socket_base::reuse_address(true), Fault);
  if (!Fault) In->Acceptor.bind(Where, Fault);
  if (!Fault) In->Acceptor.listen(net::socket_base::max_listen_connections, Fault);
  if (Fault) throw std::runtime_error("cannot listen on " + Host + ":" + std::to_string(Port) + ": " + Fault.message());
  return In->Acceptor.local_endpoint().port();
}

void HttpFront::Run(int Threads) {
  net::signal_set Signals(In->Io, SIGINT, SIGTERM);
  Signals.async_wait([this](beast::error_code, int) { Stop(); });
  In->Accept();
  std::vector<std::thread> More;
  for (int I = 1; I < Threads; ++I) More.emplace_back([this] { In->Io.run(); });
  In->Io.run();
  for (std::thread& T : More) T.join();
}

void HttpFront::Stop() {
  net::post(In->Acceptor.get_executor(), [this] {
    beast::error_code Ignored;
    In->Acceptor.close(Ignored);
    In->Io.stop();
  });
}

}  // namespace zintel::board
