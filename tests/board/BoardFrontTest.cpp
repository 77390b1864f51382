// The board's HTTP front against clients that do not play fair: nonsense, a body half sent, a
// trickle that never ends, more connections than it takes. Each loses its own connection; the
// board keeps answering everyone else.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/board/BoardFixture.h"
#include "tests/board/BoardProcess.h"
#include "tests/board/HttpClient.h"
#include "tests/board/ShortGames.h"

namespace zintel::board::testing {
namespace {

using namespace std::chrono_literals;

// A raw connection that sends what it is told, byte for byte.
class Raw {
 public:
  explicit Raw(unsigned short Port) : Socket(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in To{};
    To.sin_family = AF_INET;
    To.sin_port = htons(Port);
    To.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Connected = connect(Socket, reinterpret_cast<sockaddr*>(&To), sizeof To) == 0;
  }
  Raw(const Raw&) = delete;
  Raw& operator=(const Raw&) = delete;
  ~Raw() { close(Socket); }
  bool Send(std::string_view Bytes) { return send(Socket, Bytes.data(), Bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(Bytes.size()); }
  // All the board sends until it closes the connection, waiting up to Patience for it to.
  std::string UntilClosed(std::chrono::milliseconds Patience) {
    std::string Got;
    const auto Deadline = std::chrono::steady_clock::now() + Patience;
    for (auto Now = std::chrono::steady_clock::now(); Now < Deadline; Now = std::chrono::steady_clock::now()) {
      pollfd Wait{Socket, POLLIN, 0};
      const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - Now).count();
      if (poll(&Wait, 1, static_cast<int>(std::min<long long>(Left + 1, 100))) <= 0) continue;
      char Bytes[4096];
      const ssize_t N = recv(Socket, Bytes, sizeof Bytes, 0);
      if (N <= 0) {
        Closed = true;
        return Got;
      }
      Got.append(Bytes, static_cast<size_t>(N));
    }
    return Got;
  }
  bool Connected = false;
  bool Closed = false;

 private:
  int Socket;
};

class BoardFront : public ::testing::Test {
 protected:
  void Start(std::vector<std::string> More) {
    // A second to send a request, unless the test says otherwise: the last word counts.
    More.insert(More.begin(), {"--request-seconds", "1", "--data", Data.Path(), "--per-minute", "100000"});
    Board = std::make_unique<BoardProcess>(More);
  }
  // The board still answers a fair client at once, and keeps what it is sent.
  void StillServes() {
    HttpClient Client(Board->Port());
    EXPECT_EQ(Client.Get("/health").Status, 200);
    EXPECT_EQ(Client.Post("/games?name=Fair", ShortGame(++Games)).Status, 201);
  }
  // Once the clients that held the board go, a fair client is served again, as soon as the
  // board has seen them go.
  void ServesOnceTheyGo() {
    const auto Deadline = std::chrono::steady_clock::now() + 30s;
    int Status = 0;
    while (Status != 200 && std::chrono::steady_clock::now() < Deadline) {
      try {
        Status = HttpClient(Board->Port()).Get("/health").Status;
      } catch (const std::exception&) {
        std::this_thread::sleep_for(10ms);
      }
    }
    EXPECT_EQ(Status, 200);
    StillServes();
  }
  TempFolder Data;
  std::unique_ptr<BoardProcess> Board;
  int Games = 0;
};

TEST_F(BoardFront, AnswersNonsenseWithAnErrorAndCloses) {
  Start({});
  const struct {
    const char* What;
    std::string Bytes;
    const char* Answer;  // how the board's answer starts
  } Cases[] = {
      {"not HTTP", "HELLO BOARD\r\n\r\n", "HTTP/1.1 400"},
      {"bytes that are no text", std::string("\0\1\2\377\r\n\r\n", 8), "HTTP/1.1 400"},
      {"an HTTP of the future", "GET / HTTP/9.9\r\n\r\n", "HTTP/1.1 400"},
      {"a length that is no number", "POST /games?name=a HTTP/1.1\r\nContent-Length: -1\r\n\r\n", "HTTP/1.1 400"},
      {"two lengths that disagree",
       "POST /games?name=a HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", "HTTP/1.1 400"},
      {"a chunk that is no chunk", "POST /games?name=a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", "HTTP/1.1 400"},
      {"a header of 20 kB", "GET / HTTP/1.1\r\nX-Long: " + std::string(20000, 'a') + "\r\n\r\n", "HTTP/1.1 431"},
      {"a length past 4 MiB", "POST /games?name=a HTTP/1.1\r\nContent-Length: 99999999999\r\n\r\n", "HTTP/1.1 413"},
      {"chunks past 4 MiB",
       "POST /games?name=a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n500000\r\n" + std::string(0x500000, 'z'),
       "HTTP/1.1 413"},
      {"a method it does not serve", "DELETE /games/1 HTTP/1.1\r\n\r\n", "HTTP/1.1 405"},
      {"an escape cut short", "GET /games?by=%2 HTTP/1.1\r\n\r\n", "HTTP/1.1 400"},
      {"a path up and out of the page", "GET /play/../../etc/passwd HTTP/1.1\r\n\r\n", "HTTP/1.1 404"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.What);
    Raw Client(Board->Port());
    ASSERT_TRUE(Client.Connected);
    Client.Send(Case.Bytes);
    const std::string Said = Client.UntilClosed(30s);
    EXPECT_EQ(Said.substr(0, 12), Case.Answer) << Said.substr(0, 200);
  }
  StillServes();
}

TEST_F(BoardFront, CutsOffAClientThatStopsHalfWayOrTrickles) {
  Start({});
  Raw Half(Board->Port());
  Half.Send("POST /games?name=Half HTTP/1.1\r\nContent-Length: 5000\r\n\r\nzintel replay 1\n");
  Raw Trickle(Board->Port());
  // The trickle sends a byte every 50 ms, a header that would take a minute: the board's deadline
  // is for the whole request, not for each byte.
  std::atomic<bool> Cut{false};
  std::thread Slow([&] {
    const std::string Header = "GET /health HTTP/1.1\r\nX-Slow: " + std::string(1200, 's') + "\r\n\r\n";
    for (const char C : Header) {
      if (!Trickle.Send(std::string_view(&C, 1))) break;
      if (Trickle.UntilClosed(50ms), Trickle.Closed) break;
    }
    Cut = Trickle.Closed;
  });
  // Meanwhile everyone else is served.
  StillServes();
  EXPECT_TRUE(Half.UntilClosed(30s).empty());
  EXPECT_TRUE(Half.Closed);
  Slow.join();
  EXPECT_TRUE(Cut) << "the trickle ran to its end";
  StillServes();
}

TEST_F(BoardFront, ClosesConnectionsPastItsLimitAndServesOnceTheyGo) {
  Start({"--connections", "20", "--request-seconds", "120"});
  std::vector<std::unique_ptr<Raw>> Flood;
  Flood.reserve(60);
  for (int I = 0; I < 60; ++I) Flood.push_back(std::make_unique<Raw>(Board->Port()));
  // Those past the limit are closed at once; the first twenty are held, having a deadline far off.
  for (size_t I = 20; I < Flood.size(); ++I) {
    Flood[I]->UntilClosed(30s);
    EXPECT_TRUE(Flood[I]->Closed) << "connection " << I;
  }
  for (size_t I = 0; I < 20; ++I) {
    Flood[I]->UntilClosed(10ms);
    EXPECT_FALSE(Flood[I]->Closed) << "connection " << I;
  }
  Flood.clear();
  ServesOnceTheyGo();
}

TEST_F(BoardFront, HoldsNoMoreBodiesAtOnceThanItHasRoomFor) {
  Start({"--connections", "200", "--request-seconds", "120"});
  // 256 MiB of room: 64 files of 4 MiB, said to be coming and never sent. The seventy-first
  // connection and the six before it past the 64th are told to come back, at once.
  std::vector<std::unique_ptr<Raw>> Big;
  Big.reserve(70);
  for (int I = 0; I < 70; ++I) {
    Big.push_back(std::make_unique<Raw>(Board->Port()));
    Big.back()->Send("POST /games?name=Big HTTP/1.1\r\nContent-Length: 4194304\r\n\r\n");
  }
  std::vector<bool> Answered(Big.size());
  int Refused = 0;
  const auto Deadline = std::chrono::steady_clock::now() + 30s;
  while (Refused < 6 && std::chrono::steady_clock::now() < Deadline) {
    for (size_t I = 0; I < Big.size(); ++I) {
      if (Answered[I]) continue;
      const std::string Said = Big[I]->UntilClosed(1ms);
      if (Said.empty()) continue;
      Answered[I] = true;
      ++Refused;
      EXPECT_EQ(Said.substr(0, 12), "HTTP/1.1 503") << Said;
    }
  }
  EXPECT_EQ(Refused, 6);
  // The others are held, waiting for their files.
  for (size_t I = 0; I < Big.size(); ++I) {
    if (!Answered[I]) {
      EXPECT_TRUE(Big[I]->UntilClosed(1ms).empty()) << "connection " << I;
    }
  }
  Big.clear();
  ServesOnceTheyGo();
}

}  // namespace
}  // namespace zintel::board::testing
