#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PreferencesStore;

// The local games service's leaderboards, kept in the preferences store's file as a table of its own:
//
//   CREATE TABLE scores (id INTEGER PRIMARY KEY AUTOINCREMENT, board TEXT NOT NULL,
//                        score INTEGER NOT NULL, level INTEGER NOT NULL, date TEXT NOT NULL);
//
// Each board keeps its best results only. Values are bound as parameters. A failure is one Log::Error
// line and the call does nothing (Add answers false, Best answers what it could read).
class ScoreTable {
 public:
  struct Row {
    std::int64_t id = 0;  // grows with every entry: the largest is the newest
    std::int64_t score = 0;
    int level = 0;
    std::string date;
  };

  explicit ScoreTable(PreferencesStore& store) : store_(store) {}

  // Enters a result unless the same score is on the board already, then keeps the best `keep` (ties:
  // the older stays). False when nothing could be written.
  bool Add(std::string_view board, std::int64_t score, int level, std::string_view date, int keep);
  // The best `count` results, best first (ties: older first).
  std::vector<Row> Best(std::string_view board, int count) const;
  // The id of the newest entry still on the board, 0 when it is empty.
  std::int64_t NewestId(std::string_view board) const;

  // Every row of every board, oldest first (session records keep them).
  struct BoardRow {
    std::string board;
    Row row;
  };
  std::vector<BoardRow> All() const;
  // Puts a row back as it was, id included (a replay starting from a recorded store). False when it
  // could not be written.
  bool Restore(const BoardRow& row);

 private:
  bool EnsureTable() const;
  PreferencesStore& store_;
};
