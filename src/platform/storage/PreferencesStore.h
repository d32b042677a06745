#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The player's saved data: a flat store of 32-bit integers and strings by case-sensitive key, kept in
// one SQLite file ("prefs.sqlite") of the data directory.
//
// Durability: every Set is its own committed transaction before it returns (write-ahead log), so a value
// set before the process is killed is there at the next start. The file is never left half-written.
// Several writes that belong together (gold and the item it paid for) go between BeginBatch and
// EndBatch and commit as one transaction: all of them or none.
//
// A store that cannot write (a full or failing disk) keeps playing: a write that fails to commit is held
// in memory (reads see it) and goes into the next commit; the first failure of such a fault episode is one
// Log::Error line, and the episode ends with the first commit that succeeds again. A batch may instead be
// dropped when it fails (a purchase: the caller puts its own state back).
// Failure never reaches the game: a file that is corrupt or not a store is moved aside (kept, never
// deleted) and a fresh store takes its place; a store that cannot be used at all becomes an in-memory one
// for the run. Each of these is one Log::Error line naming the file and what was wrong.
// Not thread-safe: the game uses it from the main thread only.
class PreferencesStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  // Opens or creates "prefs.sqlite" in directory (created if missing). Never fails: see above.
  static std::unique_ptr<PreferencesStore> Open(const std::string& directory);
  // A store that lives as long as the object (tests, and the fallback when no file can be used).
  static std::unique_ptr<PreferencesStore> InMemory();
  ~PreferencesStore();
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  // A key never written, or holding the other type, reads as the default.
  int GetInt(std::string_view key, int defaultValue) const;
  // Replaces any value of the key, whatever its type.
  void SetInt(std::string_view key, int value);
  std::string GetString(std::string_view key, std::string_view defaultValue) const;
  void SetString(std::string_view key, std::string_view value);

  // The writes until the matching EndBatch are one transaction. Batches nest; the outermost commits.
  void BeginBatch();
  // Commits the batch together with any writes held from earlier failures. On failure the batch is held
  // for the next commit (keepOnFailure) or dropped, and the store is in a fault episode. An inner batch
  // returns true (its outer batch decides). Returns whether the writes are in the file.
  bool EndBatch(bool keepOnFailure);
  // A fault episode is running: the last commit failed and none has succeeded since.
  bool writeFaulted() const { return faulted_; }
  // Called with true when a fault episode begins and with false when it ends.
  void SetOnWriteFault(std::function<void(bool faulted)> onFault) { onFault_ = std::move(onFault); }

  struct Entry {
    std::string key;
    bool isInt;
    std::string value;  // decimal text for integers
  };
  // Every stored key, sorted by key bytes (for --print-prefs).
  std::vector<Entry> Entries() const;
  // The file in use; empty for an in-memory store.
  const std::string& path() const;
  // Called after each write that was committed (the browser build copies the files to IndexedDB then).
  // Grows with every write of a key and every commit of the other tables: whoever reads the whole store
  // often (the session record's digest, every second) reads it again only when this has moved.
  uint64_t changes() const { return changes_; }
  void SetOnCommit(std::function<void()> onCommit) { onCommit_ = std::move(onCommit); }
  // The open database, for the other tables kept in the same file (ScoreTable), and the commit
  // notice for their writes.
  sqlite3* connection() const { return db_.get(); }
  void NotifyCommit() const {
    ++changes_;
    if (onCommit_) onCommit_();
  }

  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Connection = std::unique_ptr<sqlite3, DbCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  // Only the factories can make one (the key is private).
  struct PrivateKey {
   private:
    PrivateKey() = default;
    friend class PreferencesStore;
  };
  PreferencesStore(PrivateKey, std::string path, Connection db);

 private:
  struct Value {
    bool isInt = true;
    int number = 0;
    std::string text;
  };
  using Writes = std::map<std::string, Value, std::less<>>;

  bool Prepare();
  void Write(std::string_view key, Value value);
  // The value a write not yet in the file gives the key (the open batch first), or null.
  const Value* Unsaved(std::string_view key) const;
  // One transaction of the held writes and the batch; see EndBatch.
  bool Commit(bool keepOnFailure);
  bool WriteRow(const std::string& key, const Value& value);
  // "prefs.sqlite at <path>" or "in-memory preferences store", for log lines.
  std::string Describe() const;

  std::string path_;
  Connection db_;
  // Prepared once, reused by every call. Declared after db_ so they are finalized before it closes.
  Statement get_;
  Statement set_;
  Statement entries_;
  std::function<void()> onCommit_;
  mutable uint64_t changes_ = 0;  // see changes()
  std::function<void(bool)> onFault_;
  Writes batch_;  // the open batch's writes
  Writes held_;   // writes whose commit failed, for the next one
  int batchDepth_ = 0;
  bool faulted_ = false;
};
