/*
 * Helpers shared by the storage tests: a self-deleting directory, whole-file reads and writes, and
 * searches over log lines and file names. The readers report trouble as empty results and do not
 * throw, so a test should check sizes or contents itself.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"

// A fresh directory under the system's temp folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the X's in place, hence the mutable string. If it fails, path_ stays empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "floorshot-storage-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // A test may have taken away write access, which would block the removal. The error_code
    // overloads keep filesystem errors from throwing out of the destructor.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the same directory when it went away.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

 private:
  std::string path_;
};

// A file that cannot be opened reads as an empty string, just like an empty file.
inline std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Log lines (since the last Log::ClearHistory) that contain `part`.
inline std::vector<std::string> LogLinesWith(const std::string& part) {
  std::vector<std::string> lines;
  for (const std::string& line : Log::History()) {
    if (line.find(part) != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// Files in `dir` whose name starts with `prefix`.
inline std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
  std::vector<std::string> names;
  std::error_code ec;
  // With ec, a directory that cannot be opened gives an empty list. The order of names is
  // unspecified.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  return names;
}
