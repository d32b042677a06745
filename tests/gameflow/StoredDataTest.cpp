/*
 * Checks what the game keeps between runs: the default read for a key that was never written, the
 * exact spelling of the keys, and when the first-open and first-play flags turn off. Tests that
 * need the running game build a LaunchedGame on a GameDataDir, and launching twice on one
 * directory carries the stored values over. The others use a TestScene and write straight to
 * PlayerPrefs or through the owning class. Several values are written by one route and read back
 * by another, so a wrong key shows up even when setter and getter agree with each other.
 */
#include <gtest/gtest.h>

#include "gameflow/CommonPlayerSettings.h"
#include "gameflow/PointController.h"
#include "gameflow/SecurePlayerPref.h"
#include "gameflow/Statistics.h"
#include "gameflow/StoredKeys.h"
#include "levels/MainLevelManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/LaunchedGame.h"

namespace {

// The main panel's high-score label, as the player reads it.
std::string MainScore(LaunchedGame& g) {
  // Find can come back null, so a missing panel is handed on as a null label instead of being
  // dereferenced.
  GameObject* panel = g.Find("Menu_Main");
  return g.TextOf(panel ? panel->FindInChildren("txtScore") : nullptr);
}

TEST(StoredData, FreshInstallationStartsFromTheDefaults) {
  GameDataDir dir("fresh");
  LaunchedGame g(dir);
  const PointController& points = *PointController::instance;
  // The field and the getter are checked separately, so a balance loaded into one but not seen
  // through the other would show.
  EXPECT_EQ(points.Gold, 0);
  EXPECT_EQ(points.GetGold(), 0);
  EXPECT_EQ(points.GetHighScore(), 0);
  EXPECT_EQ(MainScore(g), "SCORE:0");
  EXPECT_EQ(MainLevelManager::instance->GetLastLevel(), 0);
  EXPECT_EQ(CommonPlayerSettings::GetPlayerGunId(), 0);
  EXPECT_EQ(CommonPlayerSettings::GetPlayerOutfitId(), 0);
  EXPECT_TRUE(Statistics::isFirstOpen());
}

TEST(StoredData, AnEmptyStoreReadsTheDocumentedDefaultOfEveryKey) {
  TestScene t;  // a fresh store, before any part of the game has written to it
  // The keys whose readers belong to other parts of the game: the documented defaults.
  const std::vector<std::pair<std::string_view, int>> intDefaults = {
      {"PREF_GOLD", 0},
      {"PREF_HIGHSCORE", 0},
      {"LAST_LEVEL", 0},
      {"DEADLIST_REWARD_ACT", -1},
      {"SELECTED_GUN", 0},
      {"PREF_PLAYER_OUTFIT", 0},
      {"LAST_DAILY_REWARD_SET", 0},
      {"LAST_DAILY_REWARD_ID", 0},
      {"AUTO_LOG_IN", 0},
      {"PREF_SOUND", 1},
      {"PREF_MUSIC", 1},
      {"PREF_REDUCED_MOTION", 0},
      {"PREF_HAPTICS", 1},
      {"PREF_IS_FIRST_OPEN", 1},
      {"PREF_IS_FIRST_PLAY", 1},
  };
  for (const auto& [key, value] : intDefaults) {
    const StoredKeys::Entry* entry = StoredKeys::Find(key);
    // Stops the test here, since the lines below dereference the entry.
    ASSERT_NE(entry, nullptr) << key;
    EXPECT_EQ(entry->type, StoredKeys::eType::INT) << key;
    // The fallback passed in is the table's own default. With nothing stored, that is what comes
    // back, so this compares the table with the list above.
    EXPECT_EQ(PlayerPrefs::GetInt(key, entry->intDefault), value) << key;
  }
  const StoredKeys::Entry* time = StoredKeys::Find("LAST_DAILY_REWARD_TIME");
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->type, StoredKeys::eType::STRING);
  EXPECT_EQ(PlayerPrefs::GetString(time->key, time->textDefault), "");
  // The extra one is LAST_DAILY_REWARD_TIME, the text key checked apart from the list: 15 + 1 =
  // 16. A fixed key added without a row here fails on this count.
  EXPECT_EQ(StoredKeys::Fixed().size(), intDefaults.size() + 1);
  EXPECT_EQ(StoredKeys::Find("PREF_gold"), nullptr);  // keys are case-sensitive

  // First play reads true once, and that read clears it.
  EXPECT_TRUE(Statistics::isFirstPlay());
  EXPECT_FALSE(Statistics::isFirstPlay());
}

TEST(StoredData, TheOwnersUseTheDocumentedKeyNames) {
  EXPECT_EQ(PointController::PREF_GOLD, "PREF_GOLD");
  EXPECT_EQ(PointController::PREF_HIGHSCORE, "PREF_HIGHSCORE");
  EXPECT_EQ(MainLevelManager::LAST_LEVEL, "LAST_LEVEL");
  EXPECT_EQ(CommonPlayerSettings::SELECTED_GUN, "SELECTED_GUN");
  EXPECT_EQ(CommonPlayerSettings::PREF_PLAYER_OUTFIT, "PREF_PLAYER_OUTFIT");
  EXPECT_EQ(Statistics::PREF_IS_FIRST_OPEN, "PREF_IS_FIRST_OPEN");
  EXPECT_EQ(Statistics::PREF_IS_FIRST_PLAY, "PREF_IS_FIRST_PLAY");
  // A name can match its literal above and still have no entry in the table, so the lookup is
  // checked as well.
  for (std::string_view key :
       {PointController::PREF_GOLD, PointController::PREF_HIGHSCORE, MainLevelManager::LAST_LEVEL,
        CommonPlayerSettings::SELECTED_GUN, CommonPlayerSettings::PREF_PLAYER_OUTFIT,
        Statistics::PREF_IS_FIRST_OPEN, Statistics::PREF_IS_FIRST_PLAY})
    EXPECT_NE(StoredKeys::Find(key), nullptr) << key;
}

TEST(StoredData, FirstPlayTurnsOffWhenTheFirstRunStartsEvenIfItIsAbandoned) {
  GameDataDir dir("first_play");
  LaunchedGame g(dir);
  GameStateManager::instance->StartGame(0);
  // Reads the raw value, because isFirstPlay would itself clear the flag and hide whether
  // StartGame had done so. The fallback of -1 tells a stored 0 from a key never written.
  EXPECT_EQ(PlayerPrefs::GetInt("PREF_IS_FIRST_PLAY", -1), 0);
  GameStateManager::instance->GameOverDirect();
  EXPECT_FALSE(Statistics::isFirstPlay());
}

TEST(StoredData, FirstOpenHoldsUntilTheApplicationQuitsForTheFirstTime) {
  // All three launches share this directory. The inner braces end one launch before the next one
  // starts on the same data.
  GameDataDir dir("first_open");
  {
    LaunchedGame launch(dir);
    EXPECT_TRUE(Statistics::isFirstOpen());
  }
  // A launch that ended without a proper quit (killed) still counts as not yet quit.
  {
    LaunchedGame launch(dir);
    EXPECT_TRUE(Statistics::isFirstOpen());
    ASSERT_NE(Statistics::instance, nullptr);
    // The quit is reported by hand; the first launch above ended without it and left the flag on.
    Statistics::instance->OnApplicationQuit();
    EXPECT_EQ(PlayerPrefs::GetInt("PREF_IS_FIRST_OPEN", -1), 0);
  }
  LaunchedGame launch(dir);
  EXPECT_FALSE(Statistics::isFirstOpen());
}

TEST(StoredData, Int2BoolIsTrueForEveryNonZeroValue) {
  for (int v : {1, 2, -1, 1000}) EXPECT_TRUE(Statistics::int2bool(v)) << v;
  EXPECT_FALSE(Statistics::int2bool(0));
}

TEST(StoredData, SelectionsAreStoredAsGivenWithoutRangeChecks) {
  TestScene t;
  // The outfit gets id + 1 so that the two keys hold different numbers, 3 and 4 in the first
  // round; a setter writing to the other's key would be caught.
  for (int id : {3, 0, 99, -1}) {
    CommonPlayerSettings::SetPlayerGunId(id);
    CommonPlayerSettings::SetPlayerOutfitId(id + 1);
    EXPECT_EQ(CommonPlayerSettings::GetPlayerGunId(), id);
    EXPECT_EQ(CommonPlayerSettings::GetPlayerOutfitId(), id + 1);
    // -7 is outside the values written, which run from -1 to 100, so a missing key cannot pass as
    // a stored one.
    EXPECT_EQ(PlayerPrefs::GetInt("SELECTED_GUN", -7), id);
    EXPECT_EQ(PlayerPrefs::GetInt("PREF_PLAYER_OUTFIT", -7), id + 1);
  }
}

TEST(StoredData, SecurePlayerPrefPassesKeyAndValueStraightThrough) {
  TestScene t;
  SecurePlayerPref::SetInt("ANY_Key", -12);
  EXPECT_EQ(PlayerPrefs::GetInt("ANY_Key", 0), -12);
  EXPECT_EQ(SecurePlayerPref::GetInt("ANY_Key", 0), -12);
  // The other spelling was never written, so the fallback 5 comes back and not -12.
  EXPECT_EQ(SecurePlayerPref::GetInt("any_key", 5), 5);
}

TEST(StoredData, ItemKeysAreConcatenationsOfTheNameWithNoSeparator) {
  struct Case {
    std::string_view name;
    std::string gunUnlocked, gunLevel, outfitUnlocked;
  };
  // The name goes in untouched, spaces included: "GUN_" + "Pistol" + "IS_UNLOCKED". The level key
  // has a suffix but no prefix, so an empty name leaves "_GUN_LEVEL".
  const std::vector<Case> cases = {
      {"Pistol", "GUN_PistolIS_UNLOCKED", "Pistol_GUN_LEVEL", "OUTFIT_PistolIS_UNLOCKED"},
      {"Desert Eagle", "GUN_Desert EagleIS_UNLOCKED", "Desert Eagle_GUN_LEVEL",
       "OUTFIT_Desert EagleIS_UNLOCKED"},
      {"", "GUN_IS_UNLOCKED", "_GUN_LEVEL", "OUTFIT_IS_UNLOCKED"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StoredKeys::GunUnlocked(c.name), c.gunUnlocked);
    EXPECT_EQ(StoredKeys::GunLevel(c.name), c.gunLevel);
    EXPECT_EQ(StoredKeys::OutfitUnlocked(c.name), c.outfitUnlocked);
  }
}

TEST(StoredData, TwoItemsWithTheSameNameShareTheirKeys) {
  TestScene t;
  // Gun "Uzi" at list position 2, and another "Uzi" at position 7: ownership and level go by name.
  PlayerPrefs::SetInt(StoredKeys::GunUnlocked("Uzi"), 1);
  // Ownership is under "GUN_UziIS_UNLOCKED" and the level under "Uzi_GUN_LEVEL", so writing 2 here
  // leaves the 1 above in place.
  PlayerPrefs::SetInt(StoredKeys::GunLevel("Uzi"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::GunUnlocked("Uzi"), 0), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::GunLevel("Uzi"), 0), 2);
  // Names differing only in case are different items.
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::GunUnlocked("uzi"), 0), 0);
  // A gun and an outfit of the same name do not share: the prefixes differ.
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::OutfitUnlocked("Uzi"), 0), 0);
  // The prefix is added even to a name that already begins with a similar word, giving
  // "OUTFIT_Outfit_CowboyIS_UNLOCKED".
  PlayerPrefs::SetInt(StoredKeys::OutfitUnlocked("Outfit_Cowboy"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::OutfitUnlocked("Outfit_Cowboy"), 0), 1);
}

}  // namespace
