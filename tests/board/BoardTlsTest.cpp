// The game's board client against an https board on 127.0.0.1 whose certificates the test makes itself
// with openssl: the certificate must be trusted and name the host, or nothing is sent.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/services/BoardClient.h"

namespace {

namespace fs = std::filesystem;

// A test CA and two server certificates it signs: one for 127.0.0.1, one for another host name.
class Certificates {
 public:
  Certificates() : dir_(fs::temp_directory_path() / ("floorshot-tls-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
    const std::string d = dir_.string();
    const std::string key = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    Run("openssl req -x509 " + key + " -keyout " + d + "/ca.key -out " + d +
        "/ca.pem -days 2 -subj '/CN=Floorshot test CA'");
    Sign("local", "subjectAltName=IP:127.0.0.1,DNS:localhost");
    Sign("other", "subjectAltName=DNS:board.example");
  }
  ~Certificates() { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

 private:
  void Sign(const std::string& name, const std::string& names) {
    const std::string d = dir_.string();
    std::ofstream(dir_ / (name + ".ext")) << names << "\n";
    Run("openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + d + "/" + name +
        ".key -out " + d + "/" + name + ".csr -subj '/CN=" + name + "'");
    Run("openssl x509 -req -in " + d + "/" + name + ".csr -CA " + d + "/ca.pem -CAkey " + d +
        "/ca.key -CAcreateserial -days 2 -extfile " + d + "/" + name + ".ext -out " + d + "/" + name +
        ".pem");
  }
  static void Run(const std::string& command) {
    ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
  }
  fs::path dir_;
};

// An https stand-in of the board's registration on 127.0.0.1 (ports 22400-22449).
class TlsBoard {
 public:
  TlsBoard(const std::string& cert, const std::string& key) : server_(cert.c_str(), key.c_str()) {
    server_.Post("/v1/players", [this](const httplib::Request&, httplib::Response& res) {
      ++requests;
      res.status = 201;
      res.set_content(R"({"player":1,"token":"0123abcd","name":"player-1"})", "application/json");
    });
    for (port_ = 22400; port_ < 22450; ++port_)
      if (server_.bind_to_port("127.0.0.1", port_)) break;
    // Bound is listening: connections made before the thread accepts wait in the backlog.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~TlsBoard() {
    server_.stop();
    thread_.join();
  }
  int Port() const { return port_; }
  std::atomic<int> requests{0};

 private:
  httplib::SSLServer server_;
  int port_ = 0;
  std::thread thread_;
};

// Signs in and gives the client's first line about the registration.
std::string Registration(const std::string& url, const std::string& extraCaFile) {
  const fs::path records =
      fs::temp_directory_path() / ("floorshot-tls-records-" + std::to_string(::getpid()));
  fs::create_directories(records);
  BoardClient client(url, records.string(), "", extraCaFile);
  client.SignIn();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < until) {
    for (const BoardClient::Line& line : client.Poll().lines)
      if (line.text.find("regist") != std::string::npos) return line.text;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return "(no line about the registration)";
}

}  // namespace

TEST(BoardTls, AnHttpsBoardIsReachedOnlyWithATrustedCertificateForItsHost) {
  Certificates certs;
  struct Case {
    const char* server;    // the certificate the board shows
    bool trustTestCa;      // the test CA given as the client's extra CA file
    const char* expected;  // in the client's line
    int requests;          // requests that reached the board
  } cases[] = {
      {"local", false, "the board's certificate is not trusted (", 0},
      {"other", true, "the board's certificate is not for 127.0.0.1; nothing was sent", 0},
      {"local", true, "Board: player registered", 1},
  };
  for (const Case& c : cases) {
    TlsBoard board(certs.Path(std::string(c.server) + ".pem"), certs.Path(std::string(c.server) + ".key"));
    const std::string url = "https://127.0.0.1:" + std::to_string(board.Port());
    const std::string line = Registration(url, c.trustTestCa ? certs.Path("ca.pem") : "");
    SCOPED_TRACE(std::string(c.server) + (c.trustTestCa ? ", test CA trusted" : ", system CAs only"));
    EXPECT_NE(line.find(c.expected), std::string::npos) << line;
    if (c.requests == 0) {
      EXPECT_NE(line.find(url), std::string::npos) << "the line names the board: " << line;
    }
    EXPECT_EQ(board.requests, c.requests);
  }
  // A plain http client meets the https board: refused, nothing registered.
  TlsBoard board(certs.Path("local.pem"), certs.Path("local.key"));
  EXPECT_NE(Registration("http://127.0.0.1:" + std::to_string(board.Port()), "").find("cannot register"),
            std::string::npos);
  EXPECT_EQ(board.requests, 0);
}

TEST(BoardTls, BoardAddressesAreHttpsOrHttpWithAHostAndAPort) {
  struct Case {
    const char* url;
    bool valid, tls;
    int port;
  } cases[] = {
      {"https://board.example.org", true, true, 443},
      {"https://board.example.org:8443/", true, true, 8443},
      {"http://127.0.0.1:8870", true, false, 8870},
      {"http://192.168.1.20", true, false, 80},
      {"https://", false, false, 0},
      {"ftp://board.example.org", false, false, 0},
      {"https://board.example.org/v1", false, false, 0},
      {"https://board.example.org:0", false, false, 0},
      {"https://user@board.example.org", false, false, 0},
      {"HTTPS://board.example.org", false, false, 0},
  };
  for (const Case& c : cases) {
    const std::optional<BoardClient::Address> address = BoardClient::ParseUrl(c.url);
    EXPECT_EQ(address.has_value(), c.valid) << c.url;
    if (!address || !c.valid) continue;
    EXPECT_EQ(address->tls, c.tls) << c.url;
    EXPECT_EQ(address->port, c.port) << c.url;
  }
}
