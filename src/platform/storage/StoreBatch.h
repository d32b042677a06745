#pragma once

// Writes to the store in use (PlayerPrefs) that commit as one transaction: the gold and the item it paid
// for, or a reward and the mark that it was taken. Everything written through PlayerPrefs while the batch
// is open belongs to it.
//
//   StoreBatch purchase(StoreBatch::eKind::SPEND);
//   ... PlayerPrefs::SetInt(...) ...
//   if (!purchase.Commit()) { /* nothing was bought: put the state in memory back */ }
class StoreBatch {
 public:
  // A SPEND that fails to commit is dropped: the caller takes it back. An EARNING that fails is held in
  // memory and saved with the next commit that succeeds, so nothing earned is lost while the game runs.
  enum class eKind { SPEND, EARNING };

  explicit StoreBatch(eKind kind);
  // Commits what is still open.
  ~StoreBatch();
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;

  // Ends the batch; whether its writes are in the file (an inner batch of an open one: true).
  bool Commit();

 private:
  eKind kind_;
  bool open_ = true;
};
