#include "platform/record/RecordShelf.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/record/RecordReader.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kIndex = "index.tsv";
constexpr std::string_view kPrefix = "session-";
constexpr std::string_view kSuffix = ".fsrec";

// The session number of a record file name, or -1 for any other name.
int64_t Number(const std::string& name) {
  if (name.size() <= kPrefix.size() + kSuffix.size() || name.rfind(kPrefix, 0) != 0 ||
      name.substr(name.size() - kSuffix.size()) != kSuffix)
    return -1;
  const std::string digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  if (digits.empty() || digits.size() > 15 || digits.find_first_not_of("0123456789") != std::string::npos)
    return -1;
  return std::stoll(digits);
}

// The best score of the runs a record's frames saw end, -1 for none (or no readable frames).
int64_t BestScoreIn(const std::string& path) {
  int64_t best = -1;
  for (const RecordContents::Block& block : RecordReader::ReadFile(path).blocks)
    for (const RecordFrame& frame : block.frames)
      for (const RecordEvent& e : frame.events)
        if (e.kind == RecordEvent::Kind::RunEnded && e.numbers.size() > 2)
          best = std::max(best, e.numbers[2]);
  return best;
}
}  // namespace

std::string RecordShelf::FolderOf(const std::string& recordPath) {
  return fs::path(recordPath).parent_path().string();
}

std::vector<std::string> RecordShelf::Records() const {
  std::vector<std::pair<int64_t, std::string>> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    const std::string name = entry.path().filename().string();
    if (const int64_t n = Number(name); n >= 0) found.emplace_back(n, name);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (auto& [n, name] : found) names.push_back(name);
  return names;
}

std::vector<RecordShelf::Entry> RecordShelf::ReadIndex() const {
  std::vector<Entry> entries;
  std::ifstream in(folder_ + "/" + kIndex);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Entry e;
    std::string score;
    if (!std::getline(fields, e.file, '\t') || !std::getline(fields, score, '\t') ||
        !std::getline(fields, e.upload) || Number(e.file) < 0)
      continue;  // a damaged line only loses what it said
    try {
      e.bestScore = std::stoll(score);
    } catch (...) {
      continue;
    }
    entries.push_back(e);
  }
  return entries;
}

void RecordShelf::WriteIndex(const std::vector<Entry>& entries) const {
  // Written beside and renamed over, so a kill leaves the old index or the new one.
  const std::string path = folder_ + "/" + kIndex;
  {
    std::ofstream out(path + ".new", std::ios::trunc);
    for (const Entry& e : entries) out << e.file << '\t' << e.bestScore << '\t' << e.upload << '\n';
    if (!out) {
      Log::Warning("Cannot write the session records' index '" + path + "'");
      return;
    }
  }
  std::error_code ec;
  fs::rename(path + ".new", path, ec);
  if (ec) Log::Warning("Cannot write the session records' index '" + path + "': " + ec.message());
}

std::string RecordShelf::StartSession() {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (!fs::is_directory(folder_, ec)) {
    Log::Warning("Cannot keep session records in '" + folder_ + "'");
    return "";
  }
  const std::vector<std::string> records = Records();
  std::vector<Entry> index = ReadIndex();
  // A session killed before its end has no line yet: its best score is read from what its record holds,
  // so the best run's session stays even when the program never reached its end.
  for (const std::string& name : records)
    if (std::none_of(index.begin(), index.end(), [&](const Entry& e) { return e.file == name; }))
      index.push_back({name, BestScoreIn(folder_ + "/" + name), "none"});
  std::set<std::string> keep;
  // The new session is one of the newest kKeepLatest.
  const size_t older = kKeepLatest - 1;
  for (size_t i = records.size() > older ? records.size() - older : 0; i < records.size(); ++i)
    keep.insert(records[i]);
  const Entry* best = nullptr;
  for (const Entry& e : index) {
    if (e.upload == "pending") keep.insert(e.file);
    if (e.bestScore >= 0 && (!best || e.bestScore > best->bestScore)) best = &e;
  }
  if (best) keep.insert(best->file);
  for (const std::string& name : records)
    if (!keep.count(name)) fs::remove(folder_ + "/" + name, ec);
  index.erase(std::remove_if(index.begin(), index.end(), [&](const Entry& e) { return !keep.count(e.file); }),
              index.end());
  WriteIndex(index);
  const int64_t next = records.empty() ? 1 : Number(records.back()) + 1;
  char name[48];
  std::snprintf(name, sizeof name, "session-%06lld.fsrec", static_cast<long long>(next));
  return folder_ + "/" + name;
}

void RecordShelf::EndSession(const std::string& recordPath, int64_t bestScore) {
  const std::string file = fs::path(recordPath).filename().string();
  std::vector<Entry> index = ReadIndex();
  for (Entry& e : index)
    if (e.file == file) {
      e.bestScore = bestScore;  // its upload state stays
      WriteIndex(index);
      return;
    }
  index.push_back({file, bestScore, "none"});
  WriteIndex(index);
}

void RecordShelf::SetUpload(const std::string& file, const std::string& state) {
  std::vector<Entry> index = ReadIndex();
  bool found = false;
  for (Entry& e : index)
    if (e.file == file) {
      e.upload = state;
      found = true;
    }
  if (!found) index.push_back({file, -1, state});
  WriteIndex(index);
}
