// The game's board client on its own, through a proxy that plays the network between the game and the board.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "BoardTest.h"
#include "platform/record/RecordShelf.h"
#include "platform/services/BoardClient.h"

namespace {

// A TCP proxy on 127.0.0.1 in front of the board. While `down` counts, a connection is closed at once (the
// network is gone). While `dropReplies` counts, an upload reaches the board but its answer is thrown away
// and the connection closed: the board has the session, the game never heard so.
class NetworkProxy {
 public:
  explicit NetworkProxy(int boardPort) : boardPort_(boardPort) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // The tests' own range, after the boards' (BoardProcess takes 22300-22349).
    for (port_ = 22450; port_ < 22550; ++port_) {
      sockaddr_in at = Address(port_);
      if (bind(listener_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0) break;
    }
    listen(listener_, 16);
    thread_ = std::thread([this] { Serve(); });
  }
  ~NetworkProxy() {
    stop_ = true;
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    thread_.join();
  }
  int Port() const { return port_; }
  std::atomic<int> down{0}, dropReplies{0}, dropped{0};

 private:
  static sockaddr_in Address(int port) {
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<uint16_t>(port));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return at;
  }
  void Serve() {
    while (!stop_) {
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      if (down > 0) {
        --down;
        close(client);
        continue;
      }
      const int board = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in at = Address(boardPort_);
      if (connect(board, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0) Pump(client, board);
      close(board);
      close(client);
    }
  }
  // One connection at a time: the client sends one request and reads its answer.
  void Pump(int client, int board) {
    bool upload = false, dropThis = false;
    std::string head;
    pollfd fds[2] = {{client, POLLIN, 0}, {board, POLLIN, 0}};
    char buffer[65536];
    while (poll(fds, 2, 5000) > 0) {
      if (fds[0].revents & (POLLIN | POLLHUP)) {
        const ssize_t n = read(client, buffer, sizeof buffer);
        if (n <= 0) return;
        if (head.size() < 64) head.append(buffer, static_cast<size_t>(n));
        if (!upload && head.rfind("POST /v1/sessions", 0) == 0) {
          upload = true;
          dropThis = dropReplies > 0;
          if (dropThis) --dropReplies;
        }
        if (write(board, buffer, static_cast<size_t>(n)) != n) return;
      }
      if (fds[1].revents & (POLLIN | POLLHUP)) {
        const ssize_t n = read(board, buffer, sizeof buffer);
        if (n <= 0) return;
        if (dropThis) {
          ++dropped;
          return;  // the answer never reaches the game
        }
        if (write(client, buffer, static_cast<size_t>(n)) != n) return;
      }
    }
  }

  int boardPort_;
  int port_ = 0;
  int listener_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace

using BoardClientRetry = BoardTest;

// Within one run: the network is gone when the game first tries, twice, then an upload reaches the board
// while its answer is lost. The client waits longer after each failure (1 s, 2 s; 1 s again once the board
// answered), tries again, and every session is submitted exactly once, in order, then followed until the
// board has verified it.
TEST_P(BoardClientRetry, UploadsLostOnTheWayAreRetriedWithBackoffAndSubmittedExactlyOnce) {
  StartBoard();
  NetworkProxy proxy(board->Port());
  const std::filesystem::path records = dir / "records";
  std::filesystem::create_directories(records);
  RecordShelf shelf(records.string());
  for (int i = 1; i <= 2; ++i) {
    const std::string file = "session-00000" + std::to_string(i) + ".fsrec";
    std::ofstream(records / file, std::ios::binary)
        << fake::Record(fake::Report(i == 1 ? nlohmann::json::object() : nlohmann::json{{"PREF_GOLD", 10}},
                                     {{"PREF_GOLD", 10}}, "2020-06-01 1" + std::to_string(i) + ":00:00",
                                     "2020-06-01 1" + std::to_string(i) + ":30:00", {{100 * i, 1}}));
    shelf.EndSession((records / file).string(), 100 * i);
    shelf.SetUpload(file, "pending");
  }
  proxy.down = 2;         // registering: the network is gone
  proxy.dropReplies = 1;  // the first upload: the board takes it, its answer is lost

  BoardClient client("http://127.0.0.1:" + std::to_string(proxy.Port()), records.string(), "");
  client.UploadPending();
  std::vector<std::string> lines;
  const auto start = std::chrono::steady_clock::now();
  auto states = [&] {
    std::string all;
    for (const RecordShelf::Entry& e : shelf.ReadIndex()) all += e.upload + " ";
    return all;
  };
  while (states() != "verified verified " &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
    BoardClient::Answers answers = client.Poll();
    for (const BoardClient::Line& line : answers.lines) lines.push_back(line.text);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::string log;
  for (const std::string& line : lines) log += line + "\n";
  EXPECT_EQ(states(), "verified verified ") << log;
  EXPECT_EQ(proxy.dropped, 1);
  EXPECT_EQ(Count("sessions"), 2) << "each session submitted once";
  EXPECT_EQ(Rows("SELECT count(DISTINCT player_id) FROM sessions")[0][0], "1");
  // What the client said, in order: the pauses grow; the lost upload is recognised when it is sent again.
  const std::vector<std::string> expected = {
      "Board: cannot register the player at 127.0.0.1:" + std::to_string(proxy.Port()),
      "Board: upload failed; trying again in 1 s",
      "Board: cannot register the player",
      "Board: upload failed; trying again in 2 s",
      "Board: player registered",
      "Board: cannot upload session-000001.fsrec",
      "Board: upload failed; trying again in 1 s",
      "Board: session-000001.fsrec was uploaded before",
      "Board: uploaded session-000002.fsrec",
      "Board: session-000001.fsrec verified",
      "Board: session-000002.fsrec verified"};
  size_t at = 0;
  for (const std::string& line : lines)
    if (at < expected.size() && line.rfind(expected[at], 0) == 0) ++at;
  EXPECT_EQ(at, expected.size()) << "missing from here on: " << (at < expected.size() ? expected[at] : "")
                                 << "\n"
                                 << log;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(seconds, 4.0) << "the pauses of 1 s, 2 s and 1 s were waited";
}

INSTANTIATE_TEST_SUITE_P(Db, BoardClientRetry, ::testing::Values(BoardDb::SQLite, BoardDb::PostgreSQL),
                         BoardDbName);
