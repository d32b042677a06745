#pragma once

#include <memory>
#include <string>

// A running game's hold on its data directory: an exclusive advisory lock (flock) on the file
// "floorshot.lock" in it, kept while the object lives and dropped by the system when the process ends,
// however it ends. A second game on the same directory would overwrite the first one's saved data with
// its own; it is refused instead. Reading the store (--print-prefs) takes no lock.
class DataDirectoryLock {
 public:
  static constexpr const char* kFileName = "floorshot.lock";

  enum class eResult { TAKEN, IN_USE, UNAVAILABLE };

  // Takes the lock of `directory` (which exists). IN_USE: another process holds it. UNAVAILABLE: no lock
  // file can be made there (a directory the store cannot write either); the caller goes on without one.
  static eResult Take(const std::string& directory, std::unique_ptr<DataDirectoryLock>& lock);

  explicit DataDirectoryLock(int fd) : fd_(fd) {}
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

 private:
  int fd_;
};
