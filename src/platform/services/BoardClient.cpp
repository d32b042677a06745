#include "platform/services/BoardClient.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/record/RecordShelf.h"

#ifdef FLOORSHOT_HAVE_HTTP
#include <httplib.h>
#endif

namespace {
// Index writes of the worker and of the main thread (a session's end) never interleave.
std::mutex g_shelfMutex;
}  // namespace

bool BoardClient::Available() {
#ifdef FLOORSHOT_HAVE_HTTP
  return true;
#else
  return false;
#endif
}

bool BoardClient::ValidUrl(const std::string& url) {
  const std::string scheme = "http://";
  if (url.rfind(scheme, 0) != 0) return false;
  std::string rest = url.substr(scheme.size());
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  if (rest.empty() || rest.size() > 253) return false;
  const size_t colon = rest.find(':');
  const std::string host = rest.substr(0, colon);
  if (host.empty() ||
      host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") !=
          std::string::npos)
    return false;
  if (colon == std::string::npos) return true;
  const std::string port = rest.substr(colon + 1);
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const int n = std::stoi(port);
  return n >= 1 && n <= 65535;
}

BoardClient::BoardClient(std::string url, std::string recordsFolder, std::string token)
    : folder_(std::move(recordsFolder)), token_(std::move(token)) {
  std::string rest = url.substr(std::string("http://").size());
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  const size_t colon = rest.find(':');
  host_ = rest.substr(0, colon);
  if (colon != std::string::npos) port_ = std::stoi(rest.substr(colon + 1));
  if (Available()) worker_ = std::thread([this] { Run(); });
}

BoardClient::~BoardClient() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void BoardClient::QueueUnsent() {
  {
    std::lock_guard<std::mutex> shelf(g_shelfMutex);
    RecordShelf records(folder_);
    for (const RecordShelf::Entry& e : records.ReadIndex())
      if (e.upload == "none") records.SetUpload(e.file, "pending");
  }
  UploadPending();
}

void BoardClient::FinishSession(const std::string& recordPath, int64_t bestScore) {
  std::lock_guard<std::mutex> shelf(g_shelfMutex);
  RecordShelf records(RecordShelf::FolderOf(recordPath));
  records.EndSession(recordPath, bestScore);
  const std::string file = recordPath.substr(recordPath.find_last_of('/') + 1);
  records.SetUpload(file, "pending");
}

void BoardClient::UploadPending() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    work_ = true;
  }
  wake_.notify_all();
}

void BoardClient::SignIn() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    signIn_ = true;
  }
  wake_.notify_all();
}

void BoardClient::RequestStanding() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    standingAsked_ = true;
  }
  wake_.notify_all();
  if (!Available()) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_.standing = Standing{};
  }
}

BoardClient::Answers BoardClient::Poll() {
  std::lock_guard<std::mutex> lock(mutex_);
  Answers out = std::move(answers_);
  answers_ = Answers{};
  return out;
}

void BoardClient::Drain(double seconds) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    idle_ = false;
    work_ = true;
  }
  wake_.notify_all();
  {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return idle_ || !Available(); });
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void BoardClient::Info(std::string text) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_.info.push_back(std::move(text));
}

void BoardClient::Warn(std::string text) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_.warnings.push_back(std::move(text));
}

#ifdef FLOORSHOT_HAVE_HTTP

namespace {
// What the board said in a JSON error ({"error":{"code","message"}} or {"code","reason"}), for the log.
std::string BoardSays(const std::string& body) {
  const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (!j.is_object()) return "no answer the game understands";
  const nlohmann::json& e = j.contains("error") && j["error"].is_object() ? j["error"] : j;
  std::string said;
  for (const char* key : {"code", "message", "reason"})
    if (e.contains(key) && e[key].is_string()) said += (said.empty() ? "" : ": ") + e[key].get<std::string>();
  return said.empty() ? "no reason given" : said;
}

std::unique_ptr<httplib::Client> Connect(const std::string& host, int port) {
  auto client = std::make_unique<httplib::Client>(host, port);
  client->set_connection_timeout(3, 0);
  client->set_read_timeout(10, 0);
  client->set_write_timeout(10, 0);
  return client;
}
}  // namespace

void BoardClient::Run() {
  using Clock = std::chrono::steady_clock;
  int backoff = 1;
  bool retrying = false;
  Clock::time_point retryAt = Clock::now();
  for (;;) {
    bool upload = false, signIn = false, standing = false;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      auto asked = [this] { return stop_ || work_ || signIn_ || standingAsked_; };
      if (retrying)
        wake_.wait_until(lock, retryAt, asked);
      else
        wake_.wait(lock, asked);
      if (stop_) return;
      upload = work_ || (retrying && Clock::now() >= retryAt);
      signIn = signIn_;
      standing = standingAsked_;
      work_ = signIn_ = standingAsked_ = false;
    }
    if (signIn) EnsureToken();
    if (standing) FetchStanding();
    if (!upload) continue;
    std::vector<std::string> pending;
    {
      std::lock_guard<std::mutex> shelf(g_shelfMutex);
      for (const RecordShelf::Entry& e : RecordShelf(folder_).ReadIndex())
        if (e.upload == "pending") pending.push_back(e.file);
    }
    std::sort(pending.begin(), pending.end());  // session numbers are zero-padded: oldest first
    bool failed = false;
    for (const std::string& file : pending)
      if (!UploadOne(file)) {
        failed = true;  // later sessions wait: the board takes them in order only
        break;
      }
    if (failed) {
      retrying = true;
      retryAt = Clock::now() + std::chrono::seconds(backoff);
      Info("Board: upload failed; trying again in " + std::to_string(backoff) + " s");
      backoff = std::min(backoff * 2, kMaxBackoffSeconds);
    } else {
      retrying = false;
      backoff = 1;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      idle_ = true;
    }
    wake_.notify_all();
  }
}

bool BoardClient::EnsureToken() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!token_.empty()) return true;
  }
  auto client = Connect(host_, port_);
  auto res = client->Post("/v1/players", "", "application/json");
  if (!res) {
    Warn("Board: cannot register the player at " + host_ + ":" + std::to_string(port_) + " (" +
         httplib::to_string(res.error()) + ")");
    return false;
  }
  if (res->status != 201) {
    Warn("Board: registering the player refused (" + std::to_string(res->status) + " " +
         BoardSays(res->body) + ")");
    return false;
  }
  const nlohmann::json j = nlohmann::json::parse(res->body, nullptr, false);
  if (!j.is_object() || !j.contains("token") || !j["token"].is_string()) {
    Warn("Board: registering the player gave no token");
    return false;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  token_ = j["token"].get<std::string>();
  answers_.newToken = token_;
  answers_.info.push_back("Board: player registered");
  return true;
}

bool BoardClient::UploadOne(const std::string& file) {
  std::string bytes;
  {
    std::ifstream in(folder_ + "/" + file, std::ios::binary);
    if (!in) {
      Warn("Board: the record " + file + " is missing; it cannot be uploaded");
      std::lock_guard<std::mutex> shelf(g_shelfMutex);
      RecordShelf(folder_).SetUpload(file, "missing");
      return true;
    }
    std::stringstream s;
    s << in.rdbuf();
    bytes = s.str();
  }
  if (!EnsureToken()) return false;
  std::string token;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    token = token_;
  }
  auto client = Connect(host_, port_);
  const httplib::Headers headers{{"Authorization", "Bearer " + token}};
  auto res = client->Post("/v1/sessions", headers, bytes, "application/octet-stream");
  if (!res) {
    Warn("Board: cannot upload " + file + " (" + httplib::to_string(res.error()) + ")");
    return false;
  }
  std::string state;
  if (res->status == 202 || res->status == 201 || res->status == 200) {
    state = "done";
    Info("Board: uploaded " + file);
  } else if (res->status == 409) {
    state = "done";  // the board has these bytes already (an earlier try got through)
    Info("Board: " + file + " was uploaded before");
  } else if (res->status == 429 || res->status >= 500 || res->status == 401) {
    Warn("Board: upload of " + file + " refused for now (" + std::to_string(res->status) + " " +
         BoardSays(res->body) + ")");
    return false;
  } else {
    state = "refused";
    Warn("Board: upload of " + file + " refused (" + std::to_string(res->status) + " " +
         BoardSays(res->body) + ")");
  }
  std::lock_guard<std::mutex> shelf(g_shelfMutex);
  RecordShelf(folder_).SetUpload(file, state);
  return true;
}

void BoardClient::FetchStanding() {
  Standing standing;
  auto client = Connect(host_, port_);
  if (auto res = client->Get("/v1/leaderboard?limit=" + std::to_string(kTopCount));
      res && res->status == 200) {
    const nlohmann::json j = nlohmann::json::parse(res->body, nullptr, false);
    if (j.is_object() && j.contains("entries") && j["entries"].is_array()) {
      standing.online = true;
      for (const nlohmann::json& e : j["entries"]) {
        if (!e.is_object()) continue;
        Entry entry;
        entry.rank = e.value("rank", int64_t(0));
        entry.name = e.value("name", std::string());
        entry.score = e.value("score", int64_t(0));
        entry.level = e.value("level", 0);
        standing.top.push_back(entry);
      }
    }
  }
  std::string token;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    token = token_;
  }
  if (standing.online && !token.empty()) {
    const httplib::Headers headers{{"Authorization", "Bearer " + token}};
    if (auto res = client->Get("/v1/players/me/rank", headers); res && res->status == 200) {
      const nlohmann::json j = nlohmann::json::parse(res->body, nullptr, false);
      if (j.is_object() && j.contains("rank") && j["rank"].is_number_integer())
        standing.myRank = j["rank"].get<int64_t>();
    }
  }
  if (!standing.online) Info("Board: not reachable; the leaderboard shows this computer's results");
  std::lock_guard<std::mutex> lock(mutex_);
  answers_.standing = standing;
}

#else

void BoardClient::Run() {}
bool BoardClient::EnsureToken() {
  return false;
}
bool BoardClient::UploadOne(const std::string&) {
  return false;
}
void BoardClient::FetchStanding() {}

#endif
