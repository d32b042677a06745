/*
 * Sends requests to a board server, one in flight at a time, as a small state machine. The request
 * methods only note what is wanted; Poll or Drain calls Step, which takes a finished response,
 * lets Finish act on it and then lets StartNext choose the next request. Upload progress lives in
 * the record index, read afresh through RecordShelf, so it carries over from one run to the next,
 * while flags, pauses and collected answers live in memory. Failed sends push retryAt_ forward and
 * unsettled verdicts push statusAt_ forward, so neither kind of waiting holds up the other.
 */
#include "platform/services/BoardClient.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "platform/record/RecordShelf.h"

namespace {
constexpr const char* kSentPrefix = "sent:";
constexpr const char* kRefusedPrefix = "refused:";

bool StartsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

// Parses without exceptions: broken text gives a discarded value, for which is_object() is false,
// so callers test the type before reading fields.
nlohmann::json Parse(const std::string& body) {
  return nlohmann::json::parse(body, nullptr, false);
}

// The board's JSON error ({"error":{"code","message"}}) as "code: message", for the log and the player.
std::string BoardSays(const std::string& body) {
  const nlohmann::json j = Parse(body);
  if (!j.is_object()) return "no answer the game understands";
  // Takes the fields from the nested error object if there is one, else from the top level. An
  // error with code "late" and message "wait" reads "late: wait".
  const nlohmann::json& e = j.contains("error") && j["error"].is_object() ? j["error"] : j;
  std::string said;
  for (const char* key : {"code", "message", "reason"})
    if (e.contains(key) && e[key].is_string()) said += (said.empty() ? "" : ": ") + e[key].get<std::string>();
  return said.empty() ? "no reason given" : said;
}

std::string ErrorMessage(const std::string& body) {
  const nlohmann::json j = Parse(body);
  if (j.is_object() && j.contains("error") && j["error"].is_object() && j["error"].contains("message") &&
      j["error"]["message"].is_string())
    return j["error"]["message"].get<std::string>();
  return BoardSays(body);
}

// A submission id as the board writes it (a JSON number below 2^53), as text; "" when there is none.
std::string SubmissionOf(const nlohmann::json& j) {
  if (j.is_object() && j.contains("submission") && j["submission"].is_number_integer())
    return std::to_string(j["submission"].get<int64_t>());
  return "";
}
}  // namespace

bool BoardClient::Available() {
#if defined(FLOORSHOT_HAVE_HTTP) || defined(__EMSCRIPTEN__)
  return true;
#else
  return false;
#endif
}

// Accepts a scheme, a host and an optional port; one closing slash is dropped first. A path, user
// name or query fails, because '/', '@' and '?' are neither host characters nor digits.
std::optional<BoardClient::Address> BoardClient::ParseUrl(const std::string& url) {
  Address address;
  std::string rest;
  if (url.rfind("https://", 0) == 0) {
    address.tls = true;
    address.port = 443;
    rest = url.substr(8);
  } else if (url.rfind("http://", 0) == 0) {
    rest = url.substr(7);
  } else {
    return std::nullopt;
  }
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  if (rest.empty() || rest.size() > 253) return std::nullopt;
  const size_t colon = rest.find(':');
  address.host = rest.substr(0, colon);
  if (address.host.empty() ||
      address.host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") !=
          std::string::npos)
    return std::nullopt;
  if (colon == std::string::npos) return address;
  const std::string port = rest.substr(colon + 1);
  // At most five digits keeps std::stoi from overflowing; "70000" gets through here and is
  // rejected by the range test below.
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  address.port = std::stoi(port);
  if (address.port < 1 || address.port > 65535) return std::nullopt;
  return address;
}

bool BoardClient::ValidUrl(const std::string& url) {
  return ParseUrl(url).has_value();
}

BoardClient::BoardClient(const std::string& url, std::string recordsFolder, std::string token,
                         const std::string& extraCaFile)
    : folder_(std::move(recordsFolder)), token_(std::move(token)) {
  // A URL that does not parse leaves an empty host and port 80, so ValidUrl is the check to make
  // first.
  const Address address = ParseUrl(url).value_or(Address{});
  host_ = address.host;
  port_ = address.port;
  http_ = BoardHttp::Create(address.tls, host_, port_, extraCaFile);
  // Sessions uploaded by an earlier run are followed until the board has judged them.
  statusAt_ = Clock::now();
}

BoardClient::~BoardClient() = default;

std::string BoardClient::Where() const {
  return host_ + ":" + std::to_string(port_);
}

void BoardClient::QueueUnsent(const std::string& currentRecord) {
  RecordShelf records(folder_);
  const std::vector<RecordShelf::Entry> index = records.ReadIndex();
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so a bare file name is kept
  // whole.
  const std::string current = currentRecord.substr(currentRecord.find_last_of('/') + 1);
  for (const std::string& file : records.Records()) {
    if (file == current) continue;
    const auto it = std::find_if(index.begin(), index.end(), [&](const auto& e) { return e.file == file; });
    if (it == index.end() || it->upload == "none") records.SetUpload(file, "pending");
  }
  UploadPending();
}

// Static, so it works without a client, and it only changes the index: a client that has run out
// of uploads looks again only after UploadPending, or another method, raises upload_.
void BoardClient::FinishSession(const std::string& recordPath, int64_t bestScore) {
  RecordShelf records(RecordShelf::FolderOf(recordPath));
  records.EndSession(recordPath, bestScore);
  records.SetUpload(recordPath.substr(recordPath.find_last_of('/') + 1), "pending");
}

void BoardClient::DropWaiting(const std::string& recordsFolder) {
  RecordShelf records(recordsFolder);
  for (const RecordShelf::Entry& e : records.ReadIndex())
    if (e.upload == "pending" || StartsWith(e.upload, kSentPrefix)) records.SetUpload(e.file, "dropped");
}

void BoardClient::UploadPending() {
  upload_ = true;
}
void BoardClient::SignIn() {
  signIn_ = true;
}
void BoardClient::RequestStanding() {
  standing_ = true;
  if (!http_) answers_.standing = Standing{};
}
void BoardClient::SetName(std::string name) {
  name_ = std::move(name);
}
void BoardClient::StartNewChain() {
  chainReset_ = true;
}

// Walks the records in name order and lets a later one overwrite an earlier, so the newest with an
// outcome wins. Pending, missing and dropped records are passed over.
std::optional<BoardClient::Verdict> BoardClient::LatestVerdict() const {
  std::optional<Verdict> latest;
  std::vector<RecordShelf::Entry> index = RecordShelf(folder_).ReadIndex();
  std::sort(index.begin(), index.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
  for (const RecordShelf::Entry& e : index) {
    Verdict v{e.file, "", "", ""};
    if (StartsWith(e.upload, kSentPrefix))
      v.status = "queued";
    else if (e.upload == "verified")
      v.status = "verified";
    else if (StartsWith(e.upload, kRefusedPrefix)) {
      v.status = "refused";
      v.code = e.upload.substr(std::string(kRefusedPrefix).size());
    } else
      continue;
    latest = v;
  }
  return latest;
}

void BoardClient::Say(bool warning, std::string text) {
  answers_.lines.push_back({warning, std::move(text)});
}

BoardClient::Answers BoardClient::Poll() {
  Step();
  Answers out = std::move(answers_);
  // A moved-from optional still holds a value, so without this reset the next Poll would report
  // old answers again.
  answers_ = Answers{};
  return out;
}

// Blocks the calling thread, stepping about every 10 ms. It gives up at the first failure rather
// than sit through the pause, and what happened stays in answers_ for a later Poll.
void BoardClient::Drain(double seconds) {
  upload_ = true;
  retryAt_ = Clock::now();  // one more try now, whatever the pause
  failedSinceDrain_ = false;
  const Clock::time_point until =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  while (http_ && Clock::now() < until) {
    Step();
    if (job_ == Job::None && (failedSinceDrain_ || !NextPending())) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void BoardClient::Step() {
  if (!http_) return;
  if (job_ != Job::None) {
    std::optional<BoardHttp::Response> response = http_->Take();
    if (!response) return;
    Finish(*response);
  }
  // Finish may have started a follow-up request itself, as Job::Top does with Job::Rank, so job_
  // is checked again.
  if (job_ == Job::None) StartNext();
}

// The leaderboard is not in this list because it can be fetched without a token. The index is read
// only while upload_ is set.
bool BoardClient::NeedsToken() const {
  return signIn_ || name_ || chainReset_ || (upload_ && NextPending());
}

std::optional<std::string> BoardClient::NextPending() const {
  std::vector<std::string> pending;
  for (const RecordShelf::Entry& e : RecordShelf(folder_).ReadIndex())
    if (e.upload == "pending") pending.push_back(e.file);
  if (pending.empty()) return std::nullopt;
  return *std::min_element(pending.begin(), pending.end());  // zero-padded numbers: the oldest
}

std::optional<std::pair<std::string, std::string>> BoardClient::NextSent() const {
  std::optional<std::pair<std::string, std::string>> oldest;
  for (const RecordShelf::Entry& e : RecordShelf(folder_).ReadIndex())
    if (StartsWith(e.upload, kSentPrefix) && (!oldest || e.file < oldest->first))
      oldest = std::make_pair(e.file, e.upload.substr(std::string(kSentPrefix).size()));
  return oldest;
}

void BoardClient::SetState(const std::string& file, const std::string& state) {
  RecordShelf(folder_).SetUpload(file, state);
}

// Expects http_ to be set and no request to be running, since job_ is overwritten here and later
// tells Finish how to read the response.
void BoardClient::Send(Job job, std::string method, std::string path, std::string body,
                       std::string contentType, bool withToken) {
  job_ = job;
  http_->Start({std::move(method), std::move(path), std::move(body), std::move(contentType),
                withToken ? token_ : std::string()});
}

// The order is the priority: registering, leaderboard, name, new chain, uploads, then verdicts.
// The leaderboard comes before the token check, so it also works for an unregistered player, and
// it does not wait for retryAt_.
void BoardClient::StartNext() {
  const Clock::time_point now = Clock::now();
  if (token_.empty() && NeedsToken() && now >= retryAt_) {
    signIn_ = false;
    return Send(Job::Register, "POST", "/v1/players", "", "application/json", false);
  }
  if (standing_) {
    standing_ = false;
    fetched_ = Standing{};
    return Send(Job::Top, "GET", "/v1/leaderboard?limit=" + std::to_string(kTopCount), "", "", false);
  }
  if (token_.empty()) return;
  signIn_ = false;
  if (name_ && now >= retryAt_) {
    // For this job jobFile_ carries the name sent, so Finish can tell whether SetName has changed
    // name_ in the meantime.
    jobFile_ = *name_;
    return Send(Job::Name, "PUT", "/v1/players/me/name", nlohmann::json{{"name", *name_}}.dump(),
                "application/json");
  }
  if (chainReset_ && now >= retryAt_)
    return Send(Job::ChainReset, "POST", "/v1/players/me/chain/reset", "", "application/json");
  // A pass either sends one record, marks an unreadable one "missing", which takes it out of the
  // pending ones, or finds none left and lowers the flag.
  while (upload_ && now >= retryAt_) {
    const std::optional<std::string> file = NextPending();
    if (!file) {
      upload_ = false;
      break;
    }
    std::ifstream in(folder_ + "/" + *file, std::ios::binary);
    if (!in) {
      Say(true, "Board: the record " + *file + " is missing; it cannot be uploaded");
      SetState(*file, "missing");
      continue;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    jobFile_ = *file;
    return Send(Job::Upload, "POST", "/v1/sessions", bytes.str(), "application/octet-stream");
  }
  if (now >= statusAt_) {
    if (const auto sent = NextSent()) {
      jobFile_ = sent->first;
      return Send(Job::Status, "GET", "/v1/sessions/" + sent->second);
    }
    statusAt_ = now + std::chrono::hours(24);  // nothing to follow until the next upload
  }
}

void BoardClient::Failed(bool uploading) {
  failedSinceDrain_ = true;
  retryAt_ = Clock::now() + std::chrono::seconds(backoff_);
  if (uploading) Say(false, "Board: upload failed; trying again in " + std::to_string(backoff_) + " s");
  // The pauses run 1, 2, 4, 8, 16, 32, 60 seconds: doubling 32 gives 64, which is cut to the
  // limit.
  backoff_ = std::min(backoff_ * 2, kMaxBackoffSeconds);
}

void BoardClient::Uploaded(const std::string& file, const std::string& submission) {
  backoff_ = 1;
  // Without a submission id there is nothing to ask about: "done" matches neither NextPending nor
  // NextSent, so the record is left alone from here on.
  SetState(file, submission.empty() ? std::string("done") : kSentPrefix + submission);
  // Its verification is asked after a second, then less and less often while it waits.
  statusPause_ = 1;
  statusAt_ = Clock::now() + std::chrono::seconds(1);
}

// Handles the answer about the record in jobFile_. Only "verified" and "refused" are final;
// another status is passed on as a verdict while the index keeps "sent:", so the board is asked
// again.
void BoardClient::Judged(const BoardHttp::Response& r) {
  const Clock::time_point now = Clock::now();
  const nlohmann::json j = Parse(r.body);
  std::string status = j.is_object() && j.contains("status") && j["status"].is_string()
                           ? j["status"].get<std::string>()
                           : std::string();
  if (r.status == 404) {
    // The board no longer knows it (its database was replaced): offered again.
    SetState(jobFile_, "pending");
    upload_ = true;
    return;
  }
  if (r.status != 200 || status.empty()) {
    statusAt_ = now + std::chrono::seconds(statusPause_);
    // An unclear answer changes no record state, only the time of the next question; the pause
    // grows 1, 2, 4, 8, 16, then 30 seconds.
    statusPause_ = std::min(statusPause_ * 2, kMaxStatusSeconds);
    return;
  }
  Verdict v{jobFile_, status, "", ""};
  if (j.contains("code") && j["code"].is_string()) v.code = j["code"].get<std::string>();
  if (j.contains("reason") && j["reason"].is_string()) v.reason = j["reason"].get<std::string>();
  if (status == "verified" || status == "refused") {
    SetState(jobFile_, status == "verified" ? std::string("verified") : kRefusedPrefix + v.code);
    if (status == "verified")
      Say(false, "Board: " + jobFile_ + " verified");
    else
      Say(true, "Board: " + jobFile_ + " refused by the board (" + v.code + ": " + v.reason + ")");
    statusPause_ = 1;
    statusAt_ = now;  // the next one waiting, at once
  } else {
    statusAt_ = now + std::chrono::seconds(statusPause_);
    statusPause_ = std::min(statusPause_ * 2, kMaxStatusSeconds);
  }
  answers_.verdict = v;
}

void BoardClient::Finish(const BoardHttp::Response& r) {
  const Job job = job_;
  // Cleared before the switch, so that a case can call Send for a follow-up without its job being
  // wiped afterwards.
  job_ = Job::None;
  const bool reached = r.status != 0;
  const std::string said = reached ? std::to_string(r.status) + " " + BoardSays(r.body) : r.error;
  switch (job) {
    case Job::None:
      return;
    case Job::Register: {
      const nlohmann::json j = Parse(r.body);
      if (!reached)
        Say(true, "Board: cannot register the player at " + Where() + " (" + r.error + ")");
      else if (r.status != 201)
        Say(true, "Board: registering the player refused (" + said + ")");
      else if (!j.is_object() || !j.contains("token") || !j["token"].is_string())
        Say(true, "Board: registering the player gave no token");
      else {
        // From here StartNext sees a token and goes on to the waiting work. The copy in answers_
        // is for the caller to store, since this class does not.
        token_ = j["token"].get<std::string>();
        answers_.newToken = token_;
        Say(false, "Board: player registered");
        backoff_ = 1;
        return;
      }
      return Failed(upload_);
    }
    case Job::Upload: {
      const std::string& file = jobFile_;
      if (!reached) {
        Say(true, "Board: cannot upload " + file + " (" + r.error + ")");
        return Failed(true);
      }
      if (r.status == 202 || r.status == 201 || r.status == 200) {
        Say(false, "Board: uploaded " + file);
        return Uploaded(file, SubmissionOf(Parse(r.body)));
      }
      if (r.status == 409) {
        // The board has these bytes already (an earlier try got through): followed as that submission.
        Say(false, "Board: " + file + " was uploaded before");
        const nlohmann::json j = Parse(r.body);
        // Here the id sits inside the error object: {"error":{"submission":7}} leads to "sent:7",
        // and a missing id leads to "done".
        return Uploaded(file, j.is_object() && j.contains("error") ? SubmissionOf(j["error"]) : "");
      }
      // These answers leave the record "pending", so NextPending picks the same file again and
      // later records do not overtake it.
      if (r.status == 429 || r.status >= 500 || r.status == 401) {
        Say(true, "Board: upload of " + file + " refused for now (" + said + ")");
        return Failed(true);
      }
      // A final refusal: the state leaves "pending", so the next record gets its turn. With no
      // code in the body the state becomes "refused:refused".
      Say(true, "Board: upload of " + file + " refused (" + said + ")");
      const nlohmann::json j = Parse(r.body);
      const std::string code = j.is_object() && j.contains("error") && j["error"].is_object()
                                   ? j["error"].value("code", std::string("refused"))
                                   : std::string("refused");
      SetState(file, kRefusedPrefix + code);
      answers_.verdict = Verdict{file, "refused", code, ErrorMessage(r.body)};
      return;
    }
    case Job::Name:
      if (r.status == 200) {
        Say(false, "Board: the player's name is set");
        answers_.nameTaken = jobFile_;
        // Cleared only if it is still the name that was sent; one entered meanwhile differs from
        // jobFile_ and goes out next.
        if (name_ == jobFile_) name_.reset();
      } else if (reached && r.status >= 400 && r.status < 500 && r.status != 429 && r.status != 401) {
        answers_.nameRefused = ErrorMessage(r.body);
        if (name_ == jobFile_) name_.reset();
      } else {
        Say(true, "Board: cannot set the player's name now (" + said + ")");
        Failed(false);
      }
      return;
    case Job::ChainReset:
      if (r.status == 200) {
        chainReset_ = false;
        answers_.chainReset = true;
        Say(false, "Board: the player's chain starts again from a fresh store");
      } else {
        Say(true, "Board: cannot start a new chain now (" + said + ")");
        Failed(false);
      }
      return;
    case Job::Top: {
      const nlohmann::json j = Parse(r.body);
      if (r.status == 200 && j.is_object() && j.contains("entries") && j["entries"].is_array()) {
        fetched_.online = true;
        for (const nlohmann::json& e : j["entries"]) {
          if (!e.is_object()) continue;
          Entry entry;
          entry.rank = e.value("rank", int64_t(0));
          entry.name = e.value("name", std::string());
          entry.score = e.value("score", int64_t(0));
          entry.level = e.value("level", 0);
          fetched_.top.push_back(entry);
        }
      }
      // The rank is asked with the player's token, so it needs one. The top list is held in
      // fetched_ until that second response has come.
      if (fetched_.online && !token_.empty()) return Send(Job::Rank, "GET", "/v1/players/me/rank");
      if (!fetched_.online) Say(false, "Board: not reachable; the leaderboard shows this computer's results");
      answers_.standing = fetched_;
      return;
    }
    case Job::Rank: {
      const nlohmann::json j = Parse(r.body);
      if (r.status == 200 && j.is_object() && j.contains("rank") && j["rank"].is_number_integer())
        fetched_.myRank = j["rank"].get<int64_t>();
      // Delivered even when the rank request failed; myRank is then empty and the top list is
      // still handed over.
      answers_.standing = fetched_;
      return;
    }
    case Job::Status:
      if (!reached) {
        // Uses the status pause rather than Failed, so a lost status request does not delay
        // uploads.
        statusAt_ = Clock::now() + std::chrono::seconds(statusPause_);
        statusPause_ = std::min(statusPause_ * 2, kMaxStatusSeconds);
        return;
      }
      return Judged(r);
  }
}
