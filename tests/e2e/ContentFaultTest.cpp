#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BinaryRun.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// The path of a field as the loader names it: "acts[0].levels[2].Spawns[1].FinishDelay".
struct Leaf {
  std::string path;
  json::json_pointer pointer;
};

void NumberLeaves(const json& j, const std::string& path, const json::json_pointer& pointer,
                  std::vector<Leaf>& out) {
  if (j.is_number()) out.push_back({path, pointer});
  if (j.is_object())
    for (const auto& [key, value] : j.items())
      NumberLeaves(value, path.empty() ? key : path + "." + key, pointer / key, out);
  if (j.is_array())
    for (size_t i = 0; i < j.size(); ++i)
      NumberLeaves(j[i], path + "[" + std::to_string(i) + "]", pointer / i, out);
}

// Every content file, with a number too large for a double (or an integer too large for 64 bits) put
// into its first and its last numeric field: the game refuses to start, exit 1, with one line naming the
// file and the field, instead of ending on an uncaught exception.
TEST_F(BinaryTest, ANumberTooLargeInAnyContentFileIsARefusalNamingTheFileAndTheField) {
  const fs::path shipped = fs::path(FLOORSHOT_SOURCE_DIR) / "content";
  int runs = 0;
  for (const auto& entry : fs::directory_iterator(shipped)) {
    const std::string file = entry.path().filename().string();
    if (entry.path().extension() != ".json") continue;
    const json document = json::parse(ReadFile(entry.path()));
    std::vector<Leaf> leaves;
    NumberLeaves(document, "", json::json_pointer(), leaves);
    if (leaves.empty()) continue;
    const std::vector<std::pair<Leaf, std::string>> cases = {
        {leaves.front(), "1e999"}, {leaves.back(), "-1e999"}, {leaves.front(), "18446744073709551615"}};
    for (const auto& [leaf, number] : cases) {
      SCOPED_TRACE(file + ": " + leaf.path + " = " + number);
      // The number goes in as text: no JSON library writes 1e999.
      json changed = document;
      changed[leaf.pointer] = "@@NUMBER@@";
      std::string text = changed.dump(2);
      text.replace(text.find("\"@@NUMBER@@\""), 12, number);
      const fs::path dir2 = dir / ("content" + std::to_string(runs++));
      fs::create_directories(dir2);
      fs::copy(shipped, dir2, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
      std::ofstream(dir2 / file) << text;
      RunResult r = Run({"--headless", "--frames", "1", "--data-dir", data, "--content", dir2.string()});
      EXPECT_EQ(r.code, 1) << r.err;
      EXPECT_EQ(r.err.rfind("floorshot: " + file + ": " + leaf.path + ": ", 0), 0u) << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
  EXPECT_GE(runs, 9) << "acts, guns, outfits and rewards";
}

}  // namespace

namespace {

// Gunmen and bosses fire the enemy guns by index: a catalogue short of one refuses to start.
TEST_F(BinaryTest, EnemyGunsShortOfWhatTheEnemiesFireAreARefusalNamingTheField) {
  const fs::path shipped = fs::path(FLOORSHOT_SOURCE_DIR) / "content";
  const json guns = json::parse(ReadFile(shipped / "guns.json"));
  const size_t count = guns["EnemyGuns"].size();
  ASSERT_GE(count, 4u);
  const std::vector<std::pair<size_t, std::string>> cases = {
      {0, "guns.json: EnemyGuns: holds 0 guns, but the enemy \"EnemyGunman\" fires gun 0 (counted from 0)"},
      {count - 1, "guns.json: EnemyGuns: holds " + std::to_string(count - 1) +
                      " guns, but the enemy \"BossA\" fires gun " + std::to_string(count - 1) +
                      " (counted from 0)"},
  };
  for (const auto& [kept, message] : cases) {
    SCOPED_TRACE(kept);
    json changed = guns;
    changed["EnemyGuns"].erase(changed["EnemyGuns"].begin() + static_cast<std::ptrdiff_t>(kept),
                               changed["EnemyGuns"].end());
    const fs::path content = dir / ("content" + std::to_string(kept));
    fs::create_directories(content);
    fs::copy(shipped, content, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ofstream(content / "guns.json") << changed.dump(2);
    RunResult r = Run({"--headless", "--frames", "1", "--data-dir", data, "--content", content.string()});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.err, "floorshot: " + message + "\n");
  }
}

}  // namespace

namespace {

// A bad row of the looks (a face's gear, a floor's wall) is a refusal like any bad content: one line
// naming the file, the row and the field, exit 1, the store as it was; the shipped content starts again.
TEST_F(BinaryTest, ABadLookRowIsARefusalNamingTheFileTheRowAndTheFieldAndTheStoreIsKept) {
  const fs::path shipped = fs::path(FLOORSHOT_SOURCE_DIR) / "content";
  ASSERT_EQ(Run({"--headless", "--frames", "2", "--data-dir", data}).code, 0);
  const std::string stored = Prefs(data);
  ASSERT_NE(stored, "");
  const struct {
    const char* file;
    const char* pointer;
    json value;
    std::string message;
  } cases[] = {
      {"faces.json", "/Gear/4/parts/1/size/1", -1, "faces.json: Gear[4].parts[1].size[1]: must be above 0"},
      {"faces.json", "/Face/0/color", "skin",
       "faces.json: Face[0].color: expected \"gear\", \"hair\", {\"from\", \"toward\", \"by\"} or a colour"},
      {"stages.json", "/Stages/1/wall/0/sprite", "brick",
       "stages.json: Stages[1].wall[0].sprite: no sprite \"brick\""},
      {"stages.json", "/Decorations/2/parts/0/offset", json::array({1}),
       "stages.json: Decorations[2].parts[0].offset: expected a list of two numbers [x, y]"},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    json document = json::parse(ReadFile(shipped / c.file));
    document[json::json_pointer(c.pointer)] = c.value;
    const fs::path content = dir / ("looks" + std::to_string(run++));
    fs::create_directories(content);
    fs::copy(shipped, content, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ofstream(content / c.file) << document.dump(2);
    RunResult r = Run({"--headless", "--frames", "2", "--data-dir", data, "--content", content.string()});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.err, "floorshot: " + c.message + "\n");
    EXPECT_EQ(Prefs(data), stored);
  }
  EXPECT_EQ(Run({"--headless", "--frames", "2", "--data-dir", data}).code, 0);
}

}  // namespace

namespace {

// A field written twice in one object (the second value would otherwise win unseen) is a refusal like an
// unknown field: one line naming the file, the row and the field, exit 1, the store as it was.
TEST_F(BinaryTest, AFieldGivenTwiceInAContentFileIsARefusalNamingTheFileTheRowAndTheField) {
  const fs::path shipped = fs::path(FLOORSHOT_SOURCE_DIR) / "content";
  ASSERT_EQ(Run({"--headless", "--frames", "2", "--data-dir", data}).code, 0);
  const std::string stored = Prefs(data);
  const struct {
    const char* file;
    const char* shipped;
    const char* changed;
    const char* message;
  } cases[] = {
      {"faces.json", R"({"part": "eye",)", R"({"part": "eye", "part": "eye2",)",
       "faces.json: Face[0]: field \"part\" given twice"},
      {"rewards.json", R"("GunId": 1})", R"("GunId": 1, "GunId": 2})",
       "rewards.json: DailyRewardSets[0].DailyReward[6]: field \"GunId\" given twice"},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::string text = ReadFile(shipped / c.file);
    const size_t at = text.find(c.shipped);
    ASSERT_NE(at, std::string::npos) << c.shipped;
    text.replace(at, std::string(c.shipped).size(), c.changed);
    const fs::path content = dir / ("twice" + std::to_string(run++));
    fs::create_directories(content);
    fs::copy(shipped, content, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ofstream(content / c.file) << text;
    RunResult r = Run({"--headless", "--frames", "2", "--data-dir", data, "--content", content.string()});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.err, "floorshot: " + std::string(c.message) + "\n");
    EXPECT_EQ(Prefs(data), stored);
  }
}

}  // namespace
