/*
 * Ties the board client to the player's stored preferences. At start Address chooses the board,
 * FreshStoreIfAsked may replace the store, and the constructor queues unsent sessions. Frame then
 * polls the client, stores what must outlast the run (token, accepted name, chain reset) and
 * raises `changes_`, which views compare with the count they last saw. Finish closes the session's
 * record, gives the client time to send, and runs Frame once more so the last answers are stored
 * too.
 */
#include "platform/services/BoardLink.h"

#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/record/RecordShelf.h"
#include "platform/services/DisplayName.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferencesStore.h"

namespace fs = std::filesystem;

namespace {
BoardLink* g_current = nullptr;
[[maybe_unused]] const bool kRegistered = ProcessState::Register(
    "BoardLink::Current", ProcessState::Lifetime::Process, [] { g_current = nullptr; },
    [] { return g_current == nullptr; });
}  // namespace

BoardLink* BoardLink::Current() {
  return g_current;
}

std::string BoardLink::Address(const std::string& commandLine, const PreferencesStore& store) {
  if (!commandLine.empty()) return commandLine;
  const std::string stored = store.GetString(kUrlKey, "");
  if (stored.empty()) return "";
  if (!BoardClient::ValidUrl(stored)) {
    Log::Warning(
        "The stored board address is not https://HOST[:PORT] or http://HOST[:PORT]; no board is used");
    return "";
  }
  return stored;
}

std::string BoardLink::NameProblem(const std::string& name) {
  return DisplayName::Problem(name, kNameMin, kNameMax);
}

std::unique_ptr<PreferencesStore> BoardLink::FreshStoreIfAsked(std::unique_ptr<PreferencesStore> store,
                                                               const std::string& directory) {
  if (directory.empty() || store->GetInt(kNewChainKey, 0) != 1) return store;
  std::vector<PreferencesStore::Entry> keep;
  // The new-chain key stays behind; carried over, it would have the fresh store set aside again at
  // the next start.
  for (const PreferencesStore::Entry& e : store->Entries())
    if (e.key.rfind("BOARD_", 0) == 0 && e.key != kNewChainKey) keep.push_back(e);
  const std::string path = store->path();
  // The path and the entries are copied out first, because the store is released before its files
  // are renamed.
  store.reset();
  const std::string aside =
      path + ".before-new-chain-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::error_code ec;
  // "-wal" and "-shm" are SQLite's companion files; they keep their suffix after the new name so
  // they still belong to their database.
  for (const char* suffix : {"", "-wal", "-shm"})
    if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
  store = PreferencesStore::Open(directory);
  for (const PreferencesStore::Entry& e : keep) {
    if (e.isInt)
      store->SetInt(e.key, std::stoi(e.value));
    else
      store->SetString(e.key, e.value);
  }
  BoardClient::DropWaiting(RecordShelf::FolderIn(directory));
  Log::Info("Board: a new chain starts from a fresh store; the earlier one is kept as " + aside);
  return store;
}

BoardLink::BoardLink(const std::string& url, const std::string& recordPath)
    : url_(url),
      client_(url, RecordShelf::FolderOf(recordPath), PlayerPrefs::GetString(BoardClient::kTokenKey)) {
  g_current = this;
  client_.QueueUnsent(recordPath);
  verdict_ = client_.LatestVerdict();
  // A name the board has not yet taken is sent again at each start: with "Ann" wished and "Bob"
  // last taken, "Ann" goes out.
  const std::string wished = PlayerPrefs::GetString(kNameKey);
  if (!wished.empty() && wished != PlayerPrefs::GetString(kNameSentKey)) client_.SetName(wished);
}

BoardLink::~BoardLink() {
  // When a newer link was made before this one ends, the pointer already belongs to the newer one
  // and stays.
  if (g_current == this) g_current = nullptr;
}

void BoardLink::Frame() {
  BoardClient::Answers answers = client_.Poll();
  for (const BoardClient::Line& line : answers.lines) (line.warning ? Log::Warning : Log::Info)(line.text);
  if (answers.newToken) PlayerPrefs::SetString(BoardClient::kTokenKey, *answers.newToken);
  if (answers.standing) {
    standing_ = std::move(*answers.standing);
    ++standingAnswers_;
    ++changes_;
  }
  // File names compare as text, so a verdict on an earlier-sorting file cannot replace the one
  // held. An equal name passes, which lets one session move from waiting to its outcome.
  if (answers.verdict && (!verdict_ || answers.verdict->file >= verdict_->file)) {
    verdict_ = answers.verdict;
    ++changes_;
  }
  if (answers.nameTaken) {
    PlayerPrefs::SetString(kNameSentKey, *answers.nameTaken);
    nameNote_ = "The board shows you as " + *answers.nameTaken + ".";
    ++changes_;
  }
  if (answers.nameRefused) {
    nameNote_ = "The board refused the name: " + *answers.nameRefused;
    ++changes_;
  }
  if (answers.chainReset) {
    // Stored only once the board has answered the reset; the store itself is replaced at the next
    // start.
    PlayerPrefs::SetInt(kNewChainKey, 1);
    ++changes_;
  }
}

void BoardLink::Finish(const std::string& recordPath, int64_t bestScore, double seconds) {
  if (!recordPath.empty() && newChainAsked()) {
    // It starts from the old chain's store: the board would refuse it; the next start begins afresh.
    RecordShelf records(RecordShelf::FolderOf(recordPath));
    records.EndSession(recordPath, bestScore);
    // Keeps the part after the last '/'. Without a slash, npos + 1 wraps to 0 and the whole text
    // is used.
    records.SetUpload(recordPath.substr(recordPath.find_last_of('/') + 1), "dropped");
  } else if (!recordPath.empty()) {
    BoardClient::FinishSession(recordPath, bestScore);
  }
  client_.Drain(seconds);
  Frame();
}

void BoardLink::SetName(const std::string& name) {
  // Stored before it is sent, so a name that never reaches the board is tried again by the next
  // link's constructor.
  PlayerPrefs::SetString(kNameKey, name);
  nameNote_ = "Sending the name to the board...";
  ++changes_;
  client_.SetName(name);
}

void BoardLink::StartNewChain() {
  client_.StartNewChain();
}

bool BoardLink::newChainAsked() const {
  return PlayerPrefs::GetInt(kNewChainKey, 0) == 1;
}
