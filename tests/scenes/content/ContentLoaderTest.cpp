/*
 * Feeds the content loader a small built-in tower, or the shipped files with one spot changed, and
 * checks either the exact error text or the values read. Tower() is assembled from Act() and
 * Level(), and Load() puts it in place of the shipped acts file, so the other shipped files still
 * supply whatever the tower refers to. The table of faults runs one entry per test, each on its
 * own fresh tower. The remaining tests cover absent and broken files, repeated fields, defaults,
 * the shipped content itself and loading from a directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "scenes/GameScene.h"
#include "scenes/TemplateRegistry.h"
#include "scenes/content/ContentLoader.h"

namespace {

using nlohmann::json;

// A small sound tower: one act of six levels of four floors, the boss on floor 2, and the endless act.
json Level() {
  // Floors count from 0, so BossComeStage 2 is the third of the four and leaves floor 3 above it
  // for the boss's escape. Many cases below depend on this layout: the same setting at 3 hits the
  // top floor, and at 9 it matches no floor.
  return json::parse(R"({
    "OverrideStageSettings": true,
    "StageSettings": {"FinishDelay": 0.5, "BossComeStage": 2, "prfBoss": "BossA",
                      "SpawnSets": [{"Spawns": ["EnemyWalker", "EnemyWalker"]}]},
    "prfStages": ["StageA"],
    "stages": [{"template": "StageA", "Spawns": ["EnemyWalker"]}, {"template": "StageB"},
               {"template": "StageC"}, {"template": "StageA"}]
  })");
}

// "Palatte" is the spelling the loader reads; the case MisspeltField shows that "Palette" is
// refused as unknown.
json Act() {
  json act = json::parse(R"({
    "Name": "Testers", "Reward": 10, "Palatte": "#a8433a",
    "ColorBodyPalette": ["#c0392b"], "ColorHeadPalette": ["#f1c27d"],
    "Set": {"prfBottom": ["DecoSofa"], "prfMidItems": ["DecoClock"], "prfTopItems": ["DecoLamp"]}
  })");
  act["levels"] = json::array();
  // Six equal copies, the number an act must hold; a case can then spoil one level and expect its
  // index in the error path.
  for (int i = 0; i < 6; ++i) act["levels"].push_back(Level());
  return act;
}

json Tower() {
  // Starts from a whole act so that the name, colours and decorations are present, then swaps the
  // six levels for one endless level.
  json endless = Act();
  endless["levels"] =
      json::parse(R"([{"isInfinite": true, "OverrideStageSettings": false, "prfStages": ["StageB"],
                                       "stages": [{"template": "StageA", "Spawns": ["EnemyWalker"]}]}])");
  // In a braced json list, a string followed by a value becomes a member once all the entries are
  // such pairs; otherwise the list is an array. So {Act()} is an array holding one act, which is
  // why the error paths begin with acts[0].
  return {{"FrontPalatte", {"#101010", "#202020", "#303030", "#404040", "#505050"}},
          {"acts", {Act()}},
          {"InfiniteAct", endless}};
}

// The shipped files with this tower, loaded as the game loads them.
ContentLoader::Result Load(const json& tower) {
  // A copy for this call, so replacing its acts file leaves the next test's files as they were.
  ContentLoader::Files files = EmbeddedContentFiles();
  files[ContentLoader::ActsFile] = tower.dump();
  return ContentLoader::Load(files, GameScene::RegisterTemplates);
}

// One fault: the test's name, the change that makes the tower wrong, and the full message expected
// for it.
struct BadCase {
  const char* name;
  // Edits the tower in place. It should add one fault only, as a second one might be reported
  // instead.
  std::function<void(json&)> spoil;
  const char* error;
};

class BadContent : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadContent, StopsTheLoadWithTheFileAndTheFieldPath) {
  // Built anew for each case, so no fault carries over into the next.
  json tower = Tower();
  GetParam().spoil(tower);
  const ContentLoader::Result result = Load(tower);
  EXPECT_FALSE(result);
  // Compares the whole message, so a changed word, index or path in the loader's text fails the
  // case.
  EXPECT_EQ(result.error, GetParam().error);
}

// Returns a reference into the tower, so writing through it changes the tower itself. Keep the
// level within 0 to 5: indexing a json array past its end quietly adds null entries instead of
// failing.
json& L(json& t, int level) {
  return t["acts"][0]["levels"][size_t(level)];
}

// Indices in the expected paths count from 0, as in the json: levels[4] is the fifth level. A new
// case needs only an entry here, with a name of its own.
const BadCase kBadCases[] = {
    // Format: counts, types, colours, unknown fields.
    {"NoActs", [](json& t) { t["acts"] = json::array(); }, "acts.json: acts: empty"},
    {"FiveLevels", [](json& t) { t["acts"][0]["levels"].erase(5); },
     "acts.json: acts[0].levels: 5 levels, an act holds exactly 6"},
    {"EmptyEndlessAct", [](json& t) { t["InfiniteAct"]["levels"] = json::array(); },
     "acts.json: InfiniteAct.levels: empty (the endless level is its first level)"},
    {"NoEndlessAct", [](json& t) { t.erase("InfiniteAct"); }, "acts.json: InfiniteAct: missing"},
    {"FourFrontColours", [](json& t) { t["FrontPalatte"].erase(4); },
     "acts.json: FrontPalatte: 4 colours, expected 5"},
    {"ShortColour", [](json& t) { t["acts"][0]["Palatte"] = "#12345"; },
     "acts.json: acts[0].Palatte: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
    {"BadHexDigit", [](json& t) { t["acts"][0]["ColorHeadPalette"][0] = "#12345g"; },
     "acts.json: acts[0].ColorHeadPalette[0]: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got "
     "\"#12345g\""},
    {"ColourAsNumber", [](json& t) { t["FrontPalatte"][2] = 3; },
     "acts.json: FrontPalatte[2]: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
    {"EmptyBodyPalette", [](json& t) { t["acts"][0]["ColorBodyPalette"] = json::array(); },
     "acts.json: acts[0].ColorBodyPalette: empty"},
    {"MisspeltField", [](json& t) { t["acts"][0]["Palette"] = "#ffffff"; },
     "acts.json: acts[0].Palette: unknown field"},
    {"NoName", [](json& t) { t["acts"][0].erase("Name"); }, "acts.json: acts[0].Name: missing"},
    {"NegativeReward", [](json& t) { t["acts"][0]["Reward"] = -5; },
     "acts.json: acts[0].Reward: must not be negative"},
    {"FractionalReward", [](json& t) { t["acts"][0]["Reward"] = 1.5; },
     "acts.json: acts[0].Reward: expected an integer"},
    {"EmptySpawnSets",
     [](json& t) {
       L(t, 4)["StageSettings"]["SpawnSets"] = json::array();
     },
     "acts.json: acts[0].levels[4].StageSettings.SpawnSets: empty"},
    {"NoStageSettings", [](json& t) { L(t, 4).erase("StageSettings"); },
     "acts.json: acts[0].levels[4].StageSettings: missing (the level overrides its floors' waves)"},
    {"NoFloors",
     [](json& t) {
       L(t, 2)["stages"] = json::array();
     },
     "acts.json: acts[0].levels[2].stages: empty"},
    {"FlatFloor",
     [](json& t) {
       L(t, 1)["stages"][1]["Height"] = 0;
     },
     "acts.json: acts[0].levels[1].stages[1].Height: must be above 0"},
    {"NegativeDelay",
     [](json& t) {
       // A spawn may be a plain template name or an object. The object form is used here to carry
       // a delay, and its enemy is valid so that only the delay is wrong.
       L(t, 0)["stages"][0]["Spawns"][0] = {{"prfEnemy", "EnemyWalker"}, {"FinishDelay", -1}};
     },
     "acts.json: acts[0].levels[0].stages[0].Spawns[0].FinishDelay: must not be negative"},
    {"WordDirection",
     [](json& t) {
       L(t, 0)["stages"][0]["Spawns"][0] = {{"prfEnemy", "EnemyWalker"}, {"Direction", "left"}};
     },
     "acts.json: acts[0].levels[0].stages[0].Spawns[0].Direction: expected an integer"},
    {"SpawnWithoutEnemy",
     [](json& t) {
       L(t, 0)["stages"][0]["Spawns"][0] = {{"WaitForDead", true}};
     },
     "acts.json: acts[0].levels[0].stages[0].Spawns[0].prfEnemy: missing"},
    // Templates: names and kinds.
    {"UnknownFloor",
     [](json& t) {
       L(t, 0)["stages"][1]["template"] = "StageZ";
     },
     "acts.json: acts[0].levels[0].stages[1].template: no template named \"StageZ\""},
    {"DecorationAsFloor",
     [](json& t) {
       // The name exists, since the act's own Set uses it as a decoration. This is the wrong kind
       // of template, unlike the unknown name in the case before.
       L(t, 0)["stages"][1]["template"] = "DecoSofa";
     },
     "acts.json: acts[0].levels[0].stages[1].template: \"DecoSofa\" is not a floor template"},
    {"EnemyAsStackedFloor",
     [](json& t) {
       L(t, 3)["prfStages"][0] = "EnemyWalker";
     },
     "acts.json: acts[0].levels[3].prfStages[0]: \"EnemyWalker\" is not a floor template"},
    {"WeaponAsEnemy",
     [](json& t) {
       // Written as a plain string, yet the error path still ends in prfEnemy: the short form is
       // reported as if the field had been spelt out.
       L(t, 0)["stages"][0]["Spawns"][0] = "MeleeBat";
     },
     "acts.json: acts[0].levels[0].stages[0].Spawns[0].prfEnemy: \"MeleeBat\" is not an enemy template"},
    {"UnknownDecoration", [](json& t) { t["acts"][0]["Set"]["prfBottom"][0] = "DecoPiano"; },
     "acts.json: acts[0].Set.prfBottom[0]: no template named \"DecoPiano\""},
    {"WalkerAsBoss",
     [](json& t) {
       L(t, 5)["StageSettings"]["prfBoss"] = "EnemyWalker";
     },
     "acts.json: acts[0].levels[5].StageSettings.prfBoss: \"EnemyWalker\" is not a boss"},
    {"NoBossToPlace",
     [](json& t) {
       L(t, 5)["StageSettings"].erase("prfBoss");
     },
     "acts.json: acts[0].levels[5].StageSettings.prfBoss: missing (the level places its boss on floor 2)"},
    {"BossInASpawnSet",
     [](json& t) {
       // Replaces the second walker, hence Spawns[1] in the path.
       L(t, 1)["StageSettings"]["SpawnSets"][0]["Spawns"][1] = "BossB";
     },
     "acts.json: acts[0].levels[1].StageSettings.SpawnSets[0].Spawns[1].prfEnemy: a boss in a spawn set (the "
     "level "
     "places its boss with prfBoss)"},
    // The floors a level ends up with.
    {"WalkerOnABossFloor",
     [](json& t) {
       // With the override off, the floors' own Spawns decide what comes, so the boss has to be
       // put on a floor by hand.
       L(t, 0)["OverrideStageSettings"] = false;
       // The boss comes first and makes this a boss floor; the walker after it, at index 1, is
       // then the fault.
       L(t, 0)["stages"][2]["Spawns"] = {"BossA", "EnemyWalker"};
     },
     "acts.json: acts[0].levels[0].stages[2].Spawns[1].prfEnemy: not a boss on a boss floor (each spawn "
     "there is "
     "announced as a boss)"},
    {"TwoBossFloors",
     [](json& t) {
       L(t, 0)["OverrideStageSettings"] = false;
       // A single string in braces still makes an array of one, not a bare string.
       L(t, 0)["stages"][1]["Spawns"] = {"BossA"};
       // Floor 1 already has a boss, so the error names this later floor and not the first.
       L(t, 0)["stages"][2]["Spawns"] = {"BossB"};
     },
     "acts.json: acts[0].levels[0].stages[2]: a second boss floor (the fleeing boss is carried over the "
     "floors above "
     "the first)"},
    {"BossOnTheTopFloor",
     [](json& t) {
       L(t, 2)["StageSettings"]["BossComeStage"] = 3;
     },
     "acts.json: acts[0].levels[2].stages[3]: the boss floor is the top floor (the boss's first escape needs "
     "a floor "
     "above)"},
    {"NoBossFloor",
     [](json& t) {
       // Past the last floor, index 3. The loader reports this as a level without a boss floor,
       // not as a number out of range.
       L(t, 2)["StageSettings"]["BossComeStage"] = 9;
     },
     "acts.json: acts[0].levels[2].stages: no boss floor (a level is won by killing its boss)"},
    {"NothingToStack",
     [](json& t) {
       // The endless case below erases the field instead and gets the same message, so an absent
       // list counts as an empty one.
       L(t, 3)["prfStages"] = json::array();
     },
     "acts.json: acts[0].levels[3].prfStages: empty (floors are stacked on this level)"},
    {"EndlessWithoutStackedFloors", [](json& t) { t["InfiniteAct"]["levels"][0].erase("prfStages"); },
     "acts.json: InfiniteAct.levels[0].prfStages: empty (floors are stacked on this level)"},
    {"NoTopDecorations", [](json& t) { t["acts"][0]["Set"]["prfTopItems"] = json::array(); },
     "acts.json: acts[0].Set.prfTopItems: empty"},
    // The endless level's growth.
    {"GrowthOnAStoryLevel",
     [](json& t) {
       // The nested braces make Steps an array of one object whose Spawns is an array of one name.
       // Dropping a pair would change the shape and so the error.
       L(t, 1)["Growth"] = {{"FloorsPerStep", 5}, {"Steps", {{{"Spawns", {"EnemyWalker"}}}}}};
     },
     "acts.json: acts[0].levels[1].Growth: only the endless level grows as it climbs"},
    {"GrowthEveryZeroFloors",
     [](json& t) {
       t["InfiniteAct"]["levels"][0]["Growth"] = {{"FloorsPerStep", 0},
                                                  {"Steps", {{{"Spawns", {"EnemyWalker"}}}}}};
     },
     "acts.json: InfiniteAct.levels[0].Growth.FloorsPerStep: must be 1 or more"},
    {"GrowthWithoutSteps",
     [](json& t) {
       // json::array() has to be spelt out, as empty braces do not make an empty array.
       t["InfiniteAct"]["levels"][0]["Growth"] = {{"FloorsPerStep", 5}, {"Steps", json::array()}};
     },
     "acts.json: InfiniteAct.levels[0].Growth.Steps: empty"},
    {"GrowthWithABoss",
     [](json& t) {
       t["InfiniteAct"]["levels"][0]["Growth"] = {{"FloorsPerStep", 5},
                                                  {"Steps", {{{"Spawns", {"EnemyWalker", "BossA"}}}}}};
     },
     "acts.json: InfiniteAct.levels[0].Growth.Steps[0].Spawns[1].prfEnemy: a boss in the endless level's "
     "growth"},
    {"GrowthWithANegativeScore",
     [](json& t) {
       t["InfiniteAct"]["levels"][0]["Growth"] = {
           {"FloorsPerStep", 5}, {"Steps", {{{"Spawns", {"EnemyWalker"}}}}}, {"FloorScore", -1}};
     },
     "acts.json: InfiniteAct.levels[0].Growth.FloorScore: must not be negative"},
    {"GrowthMisspelt",
     [](json& t) {
       // The growth is otherwise valid, so this shows that unknown fields are refused inside
       // nested objects too.
       t["InfiniteAct"]["levels"][0]["Growth"] = {
           {"FloorsPerStep", 5}, {"Steps", {{{"Spawns", {"EnemyWalker"}}}}}, {"MinDelay", 0.2}};
     },
     "acts.json: InfiniteAct.levels[0].Growth.MinDelay: unknown field"},
};

// The entry's name becomes part of the test's name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BadContent, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContentLoader, AMissingFileOrBrokenJsonIsNamed) {
  for (const std::string& file : ContentLoader::FileNames()) {
    ContentLoader::Files files = EmbeddedContentFiles();
    files.erase(file);
    EXPECT_EQ(ContentLoader::Load(files, GameScene::RegisterTemplates).error, file + ": missing file");
    // Bytes count from 1: the opening brace is byte 1, the bracket byte 10 and the stray closing
    // brace byte 11. Parsing stops there, so one text serves for all files whatever fields they
    // hold.
    files[file] = "{\"acts\": [}";
    const ContentLoader::Result broken = ContentLoader::Load(files, GameScene::RegisterTemplates);
    EXPECT_FALSE(broken);
    EXPECT_EQ(broken.error, file + ": not valid JSON at byte 11");
  }
  // Guards the loop above, which would pass without checking anything if the list were empty.
  EXPECT_EQ(ContentLoader::FileNames().size(), 6u) << "faces, stages, acts, guns, outfits, rewards";
}

// A field written twice in one object, which a JSON document would silently keep the last of, is a fault
// of the object in every file, however the key is spelt; the shipped text with one snippet changed.
TEST(ContentLoader, AFieldGivenTwiceInOneObjectIsAFaultInEveryFile) {
  const struct {
    const char* file;
    // Must match the shipped file exactly, spaces included. The first match is the one changed, so
    // it must lie in the object the error names.
    const char* shipped;
    const char* changed;
    const char* error;
  } cases[] = {
      {"faces.json", R"({"part": "eye",)", R"({"part": "eye", "part": "eye2",)",
       "faces.json: Face[0]: field \"part\" given twice"},
      {"stages.json", R"({"name": "StageA", "wall": [)", R"({"name": "StageA", "wall": [], "wall": [)",
       "stages.json: Stages[0]: field \"wall\" given twice"},
      {"stages.json", R"({"name": "DecoSofa", "parts": [)",
       R"({"name": "DecoSofa", "n\u0061me": "X", "parts": [)",
       "stages.json: Decorations[0]: field \"name\" given twice"},
      {"acts.json", R"("Reward": 600,)", R"("Reward": 600, "Reward": 700,)",
       "acts.json: acts[0]: field \"Reward\" given twice"},
      {"acts.json", "{\n  \"FrontPalatte\"", "{\n  \"InfiniteAct\": {}, \"FrontPalatte\"",
       "acts.json: field \"InfiniteAct\" given twice"},
      {"guns.json", R"({"Name": "Uzi",)", R"({"Name": "Uzi", "Name": "Uzi2",)",
       "guns.json: Guns[2]: field \"Name\" given twice"},
      {"outfits.json", R"({"Prefab": "Outfit_Hoodie"})",
       R"({"Prefab": "Outfit_Hoodie", "Prefab": "Outfit_Hoodie"})",
       "outfits.json: Outfits[1]: field \"Prefab\" given twice"},
      {"rewards.json", R"("GunId": 1})", R"("GunId": 1, "GunId": 2})",
       "rewards.json: DailyRewardSets[0].DailyReward[6]: field \"GunId\" given twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    ContentLoader::Files files = EmbeddedContentFiles();
    // A reference into the map, so the edit below reaches the loader; at() throws on a wrong file
    // name instead of adding an empty file.
    std::string& text = files.at(c.file);
    const size_t at = text.find(c.shipped);
    // Ends the test when the shipped text has changed, since replace() would throw on a position
    // that was not found.
    ASSERT_NE(at, std::string::npos) << c.shipped;
    text.replace(at, std::string(c.shipped).size(), c.changed);
    const ContentLoader::Result result = ContentLoader::Load(files, GameScene::RegisterTemplates);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, c.error);
  }
}

TEST(ContentLoader, ReadsValuesAndDefaults) {
  json tower = Tower();
  // The first spawn uses the short form and shows the defaults; the second sets each of the fields
  // to something other than its default.
  L(tower, 0)
  ["stages"][0]["Spawns"] = {
      "EnemyWalker",
      {{"prfEnemy", "EnemyWalkerHelmet"}, {"FinishDelay", 2.5}, {"WaitForDead", true}, {"Direction", -1}}};
  L(tower, 0)["stages"][1]["Height"] = 4.5;
  tower["FrontPalatte"][0] = "#FF000080";
  const ContentLoader::Result result = Load(tower);
  ASSERT_TRUE(result) << result.error;
  const TowerContent& t = result.content->tower;
  // This level overrides its floors' waves, yet the floor's own Spawns are still read and kept.
  const auto& spawns = t.acts[0].levels[0].stages[0].Spawns;
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_EQ(spawns[0].prfEnemy, "EnemyWalker");
  EXPECT_EQ(spawns[0].FinishDelay, 1.0f);
  EXPECT_FALSE(spawns[0].WaitForDead);
  EXPECT_EQ(spawns[0].Direction, 0);
  EXPECT_EQ(spawns[1].prfEnemy, "EnemyWalkerHelmet");
  EXPECT_EQ(spawns[1].FinishDelay, 2.5f);
  EXPECT_TRUE(spawns[1].WaitForDead);
  EXPECT_EQ(spawns[1].Direction, -1);
  // A floor without a Height stays without one, so it can be told apart from a floor that sets a
  // value.
  EXPECT_FALSE(t.acts[0].levels[0].stages[0].Height.has_value());
  EXPECT_EQ(t.acts[0].levels[0].stages[1].Height.value_or(0), 4.5f);
  // The last two hex digits are alpha: 80 is 128 of 255, about half opaque. A colour of six digits
  // has no such part.
  EXPECT_EQ(t.FrontPalatte[0], Color(1, 0, 0, 128 / 255.0f));
  EXPECT_TRUE(t.acts[0].levels[0].OverrideStageSettings);
  EXPECT_TRUE(t.InfiniteAct.levels[0].isInfinite);
}

TEST(ContentLoader, TheShippedContentLoadsWithTheGamesTemplates) {
  // Goes through the scene's own Load, which returns the template registry along with the content,
  // so both can be checked.
  const GameScene::Loaded loaded = GameScene::Load("");
  ASSERT_TRUE(loaded) << loaded.error;
  EXPECT_EQ(loaded.content->tower.acts.size(), 6u);
  EXPECT_FALSE(loaded.content->tower.InfiniteAct.levels.empty());
  for (const char* name : {"StageA", "StageB", "StageC", "DecoSofa", "DecoFan", "BossF6", "Player"})
    EXPECT_TRUE(loaded.registry->Contains(name)) << name;
}

TEST(ContentLoader, ADirectoryOfFilesLoadsLikeTheEmbeddedCopy) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "floorshot-content-test";
  // Clears what an interrupted run may have left, so stray files cannot affect the result.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Each stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the directory is loaded.
  for (const auto& [name, text] : EmbeddedContentFiles()) std::ofstream(dir / name) << text;
  std::ofstream(dir / "acts.json") << Tower().dump(2);
  std::ofstream(dir / "notes.txt") << "not content";
  const ContentLoader::Result result =
      ContentLoader::LoadDirectory(dir.string(), GameScene::RegisterTemplates);
  EXPECT_TRUE(result) << result.error;
  // A plain check rather than an ASSERT, which would leave the test before the directory is
  // removed.
  if (result) {
    EXPECT_EQ(result.content->files.count("notes.txt"), 0u);
  }

  // Valid JSON of the wrong type: it passes the parser and fails on the shape, so the error names
  // the file with no field path.
  std::ofstream(dir / "acts.json") << "[]";
  EXPECT_EQ(ContentLoader::LoadDirectory(dir.string(), GameScene::RegisterTemplates).error,
            "acts.json: expected an object");
  std::filesystem::remove_all(dir);
  // The directory is gone by now, so the error starts with its path and not with a file's name.
  EXPECT_EQ(ContentLoader::LoadDirectory(dir.string(), GameScene::RegisterTemplates).error,
            dir.string() + ": not a readable directory");
}

}  // namespace
