#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The session records kept in the data directory's "records" folder (docs/records.md): one file a
// session, "session-<n>.fsrec" with n growing, and "index.tsv" with a line a finished session:
// file name, best score of its runs (-1: no run ended), upload state ("none": nothing asks for it,
// "pending": waits for the board, "done"). A new session's start notes the sessions killed before their
// end (best score read from their records), keeps the newest kKeepLatest records, the one with the best
// score and every pending one, and removes the rest.
class RecordShelf {
 public:
  static constexpr size_t kKeepLatest = 20;
  static constexpr const char* kFolder = "records";

  struct Entry {
    std::string file;
    int64_t bestScore = -1;
    std::string upload = "none";
  };

  explicit RecordShelf(std::string folder) : folder_(std::move(folder)) {}
  static std::string FolderIn(const std::string& dataDir) { return dataDir + "/" + kFolder; }
  static std::string FolderOf(const std::string& recordPath);

  // Makes the folder, trims it and names the new session's record; "" when the folder cannot be made.
  std::string StartSession();
  // Notes a finished session's best score.
  void EndSession(const std::string& recordPath, int64_t bestScore);
  // The board (or a tool) marks a record as waiting for upload, or uploaded.
  void SetUpload(const std::string& file, const std::string& state);

  std::vector<Entry> ReadIndex() const;
  // Record files in the folder, oldest first.
  std::vector<std::string> Records() const;

 private:
  void WriteIndex(const std::vector<Entry>& entries) const;
  std::string folder_;
};
