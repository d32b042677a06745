#include "platform/storage/PreferencesStore.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {

// One row per key. `type` says how `value` is read back; a key holds one value of one type.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT NOT NULL PRIMARY KEY, "
    "type TEXT NOT NULL CHECK (type IN ('int', 'string')), "
    "value NOT NULL) WITHOUT ROWID";
constexpr const char* kGet = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kSet = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kEntries = "SELECT key, type, value FROM prefs ORDER BY key";
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;  // another running copy of the game may hold the write lock briefly

// Why a file could not be used: Bad files are moved aside and replaced; Unusable ones are left alone
// (locked, read-only, unwritable directory, I/O error) and the run goes on in memory.
enum class Verdict { Ok, Bad, Unusable };

struct Attempt {
  Verdict verdict = Verdict::Ok;
  std::string reason;
  PreferencesStore::Connection db;
};

bool IsCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

Attempt Fail(int rc, sqlite3* db, std::string_view what) {
  Attempt a;
  a.verdict = IsCorruption(rc) ? Verdict::Bad : Verdict::Unusable;
  a.reason = std::string(what) + ": " + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  return a;
}

// Runs one statement; `firstText` gets the first column of the first row, if any.
int Run(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  if (rc != SQLITE_OK) return rc;
  PreferencesStore::Statement statement(raw);
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    if (firstText != nullptr && firstText->empty()) {
      const unsigned char* text = sqlite3_column_text(raw, 0);
      if (text != nullptr) *firstText = reinterpret_cast<const char*>(text);
    }
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Attempt Refuse(Verdict verdict, std::string reason) {
  Attempt a;
  a.verdict = verdict;
  a.reason = std::move(reason);
  return a;
}

// Opens the file, checks it is a sound store and makes it ready for writes. Nothing is written to the
// file before it has passed the checks, so a file set aside is exactly as it was found.
Attempt OpenFile(const std::string& path) {
  sqlite3* raw = nullptr;
  const int openRc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  PreferencesStore::Connection db(raw);  // closed on every early return
  if (openRc != SQLITE_OK) return Fail(openRc, raw, "cannot open");
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Until the file has passed its checks, closing must not fold a -wal into it: a file that fails is set
  // aside with its -wal exactly as they were found.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(raw, "main") == 1) return Refuse(Verdict::Unusable, "the file is read-only");

  // The first read: a file that is not a database, or has damaged pages, fails here.
  std::string check;
  int rc = Run(raw, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return Fail(rc, raw, "integrity check failed");
  if (check != "ok") return Refuse(Verdict::Bad, "integrity check failed: " + check);

  // A table of our name but another shape is somebody else's database under our file name.
  std::string hasTable;
  rc = Run(raw, "SELECT 'yes' FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", &hasTable);
  if (rc != SQLITE_OK) return Fail(rc, raw, "cannot read the schema");
  if (hasTable == "yes") {
    for (const char* sql : {kGet, kSet, kEntries}) {
      sqlite3_stmt* trial = nullptr;
      rc = sqlite3_prepare_v2(raw, sql, -1, &trial, nullptr);
      PreferencesStore::Statement finalizeTrial(trial);
      if (rc != SQLITE_OK) {
        Attempt a = Fail(rc, raw, "not a preferences store");
        if ((rc & 0xff) == SQLITE_ERROR) a.verdict = Verdict::Bad;
        return a;
      }
    }
  }

  // The write-ahead log makes each commit an append to prefs.sqlite-wal: a process killed at any moment
  // leaves every committed write in place. NORMAL syncs the log at checkpoints, not at every commit, which
  // keeps a write far under a millisecond; a power cut may drop the last few writes but never corrupts.
  std::string mode;
  rc = Run(raw, "PRAGMA journal_mode=WAL", &mode);
  if (rc != SQLITE_OK) return Fail(rc, raw, "cannot switch to a write-ahead log");
  if (mode != "wal") {
    return Refuse(Verdict::Unusable, "cannot use a write-ahead log (journal mode \"" + mode + "\")");
  }
  rc = Run(raw, "PRAGMA synchronous=NORMAL");
  if (rc != SQLITE_OK) return Fail(rc, raw, "cannot set synchronous mode");

  rc = Run(raw, kCreateTable);
  if (rc != SQLITE_OK) return Fail(rc, raw, "cannot create the table");
  std::string version;
  rc = Run(raw, "PRAGMA user_version", &version);
  if (rc != SQLITE_OK) return Fail(rc, raw, "cannot read the schema version");
  if (version == "0") {
    rc = Run(raw, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
    if (rc != SQLITE_OK) return Fail(rc, raw, "cannot write");
  }

  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  Attempt a;
  a.db = std::move(db);
  return a;
}

bool HasBytes(const std::string& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  return !ec && size > 0;
}

// Removes the file and its -wal and -shm (what a failed trial open left).
void RemoveSet(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix, ec);
}

std::string UnusedAsideName(const std::string& path) {
  const std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string candidate = base;
  std::error_code ec;
  for (int n = 2; fs::exists(candidate, ec) || fs::exists(candidate + "-wal", ec); ++n) {
    candidate = base + "-" + std::to_string(n);
  }
  return candidate;
}

// Renames the file and its -wal and -shm companions to `aside` (+ the same suffixes), so the bad data is
// kept for a look and SQLite can still open the set there.
bool MoveAside(const std::string& path, const std::string& aside, std::string& error) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::string from = path + suffix;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, aside + suffix, ec);
    if (ec) {
      error = "cannot rename " + from + ": " + ec.message();
      return false;
    }
  }
  return true;
}

PreferencesStore::Connection OpenMemory() {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  PreferencesStore::Connection db(raw);
  if (rc != SQLITE_OK || Run(raw, kCreateTable) != SQLITE_OK) {
    Log::Error(std::string("In-memory preferences store cannot be made: ") +
               (raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)) +
               "; every read gives its default");
    return nullptr;
  }
  return db;
}

// SQLite binds a null data pointer as NULL; an empty view must stay an empty text.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text(statement, index, text.data() != nullptr ? text.data() : "",
                           static_cast<int>(text.size()), SQLITE_STATIC);
}

// Steps a bound lookup; resets it when the scope ends so the next call starts clean.
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

}  // namespace

void PreferencesStore::DbCloser::operator()(sqlite3* db) const {
  sqlite3_close(db);
}

void PreferencesStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

PreferencesStore::PreferencesStore(PrivateKey, std::string path, Connection db)
    : path_(std::move(path)), db_(std::move(db)) {}

PreferencesStore::~PreferencesStore() = default;

std::unique_ptr<PreferencesStore> PreferencesStore::InMemory() {
  auto store = std::make_unique<PreferencesStore>(PrivateKey{}, std::string(), OpenMemory());
  if (store->db_ != nullptr && !store->Prepare()) store->db_.reset();
  return store;
}

std::unique_ptr<PreferencesStore> PreferencesStore::Open(const std::string& directory) {
  if (directory.empty()) {
    Log::Error("Preferences store: no data directory; keeping preferences in memory, nothing will be saved");
    return InMemory();
  }
  std::error_code ec;
  fs::create_directories(directory, ec);
  const std::string path = (fs::path(directory) / kFileName).string();
  if (ec) {
    Log::Error("Preferences store " + path + ": cannot create the directory " + directory + " (" +
               ec.message() + "); keeping preferences in memory, nothing will be saved");
    return InMemory();
  }

  // SQLite takes a file of no bytes for a new database: one found empty was a store that lost its
  // contents, and is replaced like any other bad store.
  std::error_code sizeError;
  const bool foundEmpty =
      fs::is_regular_file(path, sizeError) && fs::file_size(path, sizeError) == 0 && !sizeError;
  std::error_code existsError;
  const bool walFound = fs::exists(path + "-wal", existsError);
  const bool shmFound = fs::exists(path + "-shm", existsError);
  Attempt attempt = foundEmpty ? Refuse(Verdict::Bad, "the file is empty") : OpenFile(path);
  if (attempt.verdict == Verdict::Bad) {
    const bool hadWal = walFound && HasBytes(path + "-wal");
    attempt.db.reset();  // no checkpoint: the file and its -wal stay as found
    // What the check's own open made beside the file (an empty -wal, the -shm) was not found there.
    std::error_code removeError;
    if (!walFound) fs::remove(path + "-wal", removeError);
    if (!shmFound) fs::remove(path + "-shm", removeError);
    const std::string aside = UnusedAsideName(path);
    std::string moveError;
    if (!MoveAside(path, aside, moveError)) {
      Log::Error("Preferences store " + path + " is unreadable (" + attempt.reason +
                 ") and cannot be moved aside (" + moveError +
                 "); keeping preferences in memory, nothing will be saved");
      return InMemory();
    }
    // A -wal that is not the file's own (a backup copied over the store, its old -wal left) spoils a
    // sound file: a copy of the file alone may still be the player's store.
    Attempt alone;
    alone.verdict = Verdict::Bad;
    std::error_code copyError;
    if (hadWal && fs::copy_file(aside, path, copyError) && !copyError) {
      alone = OpenFile(path);
      if (alone.verdict != Verdict::Ok) {
        alone.db.reset();
        RemoveSet(path);
      }
    }
    if (alone.verdict == Verdict::Ok) {
      Log::Error("Preferences store " + path + " is unreadable with its -wal (" + attempt.reason +
                 "); moved both aside to " + aside +
                 " and went on with the store file alone (the writes kept only in the -wal are not in it)");
      attempt = std::move(alone);
    } else {
      Log::Error("Preferences store " + path + " is unreadable (" + attempt.reason + "); moved it aside to " +
                 aside + " and started a fresh store");
      attempt = OpenFile(path);
    }
  }
  if (attempt.verdict != Verdict::Ok) {
    Log::Error("Preferences store " + path + " cannot be used (" + attempt.reason +
               "); keeping preferences in memory, nothing will be saved");
    return InMemory();
  }

  auto store = std::make_unique<PreferencesStore>(PrivateKey{}, path, std::move(attempt.db));
  if (!store->Prepare()) {
    Log::Error("Preferences store " + path + " cannot be used (" + sqlite3_errmsg(store->db_.get()) +
               "); keeping preferences in memory, nothing will be saved");
    return InMemory();
  }
  Log::Info("Preferences store " + path);
  return store;
}

bool PreferencesStore::Prepare() {
  auto prepare = [this](const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc == SQLITE_OK;
  };
  return prepare(kGet, get_) && prepare(kSet, set_) && prepare(kEntries, entries_);
}

std::string PreferencesStore::Describe() const {
  return path_.empty() ? std::string("In-memory preferences store") : "Preferences store " + path_;
}

const PreferencesStore::Value* PreferencesStore::Unsaved(std::string_view key) const {
  for (const Writes* writes : {&batch_, &held_})
    if (const auto it = writes->find(key); it != writes->end()) return &it->second;
  return nullptr;
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
  if (const Value* unsaved = Unsaved(key)) return unsaved->isInt ? unsaved->number : defaultValue;
  if (get_ == nullptr) return defaultValue;
  sqlite3_stmt* s = get_.get();
  ResetOnExit reset{s};
  BindText(s, 1, key);
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) return defaultValue;
  if (rc != SQLITE_ROW) {
    Log::Error(Describe() + ": cannot read " + std::string(key) + ": " + sqlite3_errmsg(db_.get()));
    return defaultValue;
  }
  const std::string_view type(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                              static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
  if (type != "int" || sqlite3_column_type(s, 1) != SQLITE_INTEGER) return defaultValue;
  const sqlite3_int64 value = sqlite3_column_int64(s, 1);
  if (value < INT_MIN || value > INT_MAX) {
    Log::Warning(Describe() + ": " + std::string(key) + " holds " + std::to_string(value) +
                 ", outside 32 bits; reading the default");
    return defaultValue;
  }
  return static_cast<int>(value);
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
  if (const Value* unsaved = Unsaved(key)) return unsaved->isInt ? std::string(defaultValue) : unsaved->text;
  if (get_ == nullptr) return std::string(defaultValue);
  sqlite3_stmt* s = get_.get();
  ResetOnExit reset{s};
  BindText(s, 1, key);
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) return std::string(defaultValue);
  if (rc != SQLITE_ROW) {
    Log::Error(Describe() + ": cannot read " + std::string(key) + ": " + sqlite3_errmsg(db_.get()));
    return std::string(defaultValue);
  }
  const std::string_view type(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                              static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
  if (type != "string" || sqlite3_column_type(s, 1) != SQLITE_TEXT) return std::string(defaultValue);
  const unsigned char* text = sqlite3_column_text(s, 1);
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
}

void PreferencesStore::SetInt(std::string_view key, int value) {
  Write(key, Value{true, value, {}});
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
  Write(key, Value{false, 0, std::string(value)});
}

void PreferencesStore::Write(std::string_view key, Value value) {
  ++changes_;
  batch_.insert_or_assign(std::string(key), std::move(value));
  // A write outside a batch is a batch of its own, kept for a later commit when this one fails.
  if (batchDepth_ == 0) Commit(true);
}

void PreferencesStore::BeginBatch() {
  ++batchDepth_;
}

bool PreferencesStore::EndBatch(bool keepOnFailure) {
  if (batchDepth_ == 0) return true;
  if (--batchDepth_ > 0) return true;
  return Commit(keepOnFailure);
}

bool PreferencesStore::WriteRow(const std::string& key, const Value& value) {
  sqlite3_stmt* s = set_.get();
  ResetOnExit reset{s};
  BindText(s, 1, key);
  BindText(s, 2, value.isInt ? "int" : "string");
  if (value.isInt) {
    sqlite3_bind_int(s, 3, value.number);
  } else {
    BindText(s, 3, value.text);
  }
  return sqlite3_step(s) == SQLITE_DONE;
}

bool PreferencesStore::Commit(bool keepOnFailure) {
  if (batch_.empty() && held_.empty()) return true;
  if (set_ == nullptr) {  // a store that could not even be made in memory: reads stay on the writes
    for (auto& [key, value] : batch_) held_.insert_or_assign(key, std::move(value));
    batch_.clear();
    return false;
  }
  sqlite3* db = db_.get();
  bool ok = Run(db, "BEGIN IMMEDIATE") == SQLITE_OK;
  for (const Writes* writes : {&held_, &batch_})
    for (auto it = writes->begin(); ok && it != writes->end(); ++it) ok = WriteRow(it->first, it->second);
  ok = ok && Run(db, "COMMIT") == SQLITE_OK;
  if (!ok) {
    const std::string why = sqlite3_errmsg(db);
    // SQLite may have rolled back by itself (a full disk); otherwise nothing of it may stay.
    if (sqlite3_get_autocommit(db) == 0) Run(db, "ROLLBACK");
    if (keepOnFailure)
      for (auto& [key, value] : batch_) held_.insert_or_assign(key, std::move(value));
    batch_.clear();
    if (!faulted_) {
      faulted_ = true;
      Log::Error(Describe() + ": cannot save (" + why +
                 "); what is earned is kept in memory and saved once the store can be written again");
      if (onFault_) onFault_(true);
    }
    return false;
  }
  batch_.clear();
  held_.clear();
  if (faulted_) {
    faulted_ = false;
    Log::Info(Describe() + ": saving again");
    if (onFault_) onFault_(false);
  }
  if (onCommit_) onCommit_();
  return true;
}

std::vector<PreferencesStore::Entry> PreferencesStore::Entries() const {
  std::vector<Entry> entries;
  if (entries_ == nullptr) return entries;
  sqlite3_stmt* s = entries_.get();
  ResetOnExit reset{s};
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const auto column = [s](int i) {
      const unsigned char* text = sqlite3_column_text(s, i);
      return text == nullptr ? std::string()
                             : std::string(reinterpret_cast<const char*>(text),
                                           static_cast<std::size_t>(sqlite3_column_bytes(s, i)));
    };
    const std::string type = column(1);
    if (type == "int" && sqlite3_column_type(s, 2) == SQLITE_INTEGER) {
      entries.push_back(Entry{column(0), true, std::to_string(sqlite3_column_int64(s, 2))});
    } else if (type == "string" && sqlite3_column_type(s, 2) == SQLITE_TEXT) {
      entries.push_back(Entry{column(0), false, column(2)});
    }
  }
  if (rc != SQLITE_DONE) {
    Log::Error(Describe() + ": cannot list the keys: " + sqlite3_errmsg(db_.get()));
  }
  if (held_.empty() && batch_.empty()) return entries;
  // Writes not yet in the file are part of what the store holds.
  std::map<std::string, Entry> byKey;
  for (Entry& e : entries) byKey.insert_or_assign(e.key, std::move(e));
  for (const Writes* writes : {&held_, &batch_})
    for (const auto& [key, value] : *writes)
      byKey.insert_or_assign(
          key, Entry{key, value.isInt, value.isInt ? std::to_string(value.number) : value.text});
  entries.clear();
  for (auto& [key, e] : byKey) entries.push_back(std::move(e));
  return entries;
}

const std::string& PreferencesStore::path() const {
  return path_;
}
