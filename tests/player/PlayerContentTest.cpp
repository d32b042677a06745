/*
 * Loads the game's content with small changes to guns.json and outfits.json and checks what the
 * loader accepts, fills in or refuses. Each test works on its own copy of the embedded files: the
 * JSON is parsed, edited, written back as text and passed to ContentLoader::Load with the game's
 * templates, so the loader takes the same path as for real content. A refused load gives one
 * message that names the file, the field and the reason, and the tests compare that text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "scenes/GameScene.h"
#include "scenes/TemplateRegistry.h"
#include "scenes/content/ContentLoader.h"
#include "support/TestScene.h"

namespace {

using json = nlohmann::json;

// One edit to one file and the whole message it must lead to. The edit gets the parsed document by
// reference and changes it in place.
struct BadCase {
  const char* file;
  std::function<void(json&)> change;
  const char* message;
};

class PlayerContentTest : public ::testing::Test {
 protected:
  // The authored files with one change, loaded as the game loads them.
  std::string LoadWith(const char* file, const std::function<void(json&)>& change) {
    // A fresh copy for each call, so the edit of one case never reaches the next.
    std::map<std::string, std::string> files = EmbeddedContentFiles();
    json document = json::parse(files.at(file));
    // If the edit throws, for example on a key it cannot reach, the test fails before anything is
    // loaded.
    change(document);
    // Turned back into text because the loader does its own parsing.
    files[file] = document.dump();
    return ContentLoader::Load(files, GameScene::RegisterTemplates).error;
  }

  // Not named in the tests, but alive during each of them, so every load runs with a scene
  // present.
  TestScene t;
};

TEST_F(PlayerContentTest, TheAuthoredCataloguesLoad) {
  ContentLoader::Result result = ContentLoader::Load(EmbeddedContentFiles(), GameScene::RegisterTemplates);
  // Stops here on a failed load, with the loader's message, since the content is read through the
  // result below.
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.content->player.Guns.size(), 18u);
  EXPECT_EQ(result.content->player.Outfits.size(), 18u);
  EXPECT_FALSE(result.content->player.EnemyGuns.empty());
  EXPECT_FLOAT_EQ(result.content->player.Guns[0].DistortionAngle, 4);
  // Two pages of nine items match the 18 guns and the 18 outfits above.
  EXPECT_EQ(result.content->player.GunPagePrices.size(), 2u);
  EXPECT_EQ(result.content->player.OutfitPagePrices.size(), 2u);
}

TEST_F(PlayerContentTest, OptionalFieldsTakeTheirDefaults) {
  std::map<std::string, std::string> files = EmbeddedContentFiles();
  json guns = json::parse(files.at("guns.json"));
  json& first = guns["Guns"][0];
  // Takes the keys out altogether; a field that is present with a wrong value is refused and does
  // not fall back to its default.
  for (const char* field : {"DistortionAngle", "PeriodOfFireTime", "MagazineAmmoCount"}) first.erase(field);
  files["guns.json"] = guns.dump();
  ContentLoader::Result result = ContentLoader::Load(files, GameScene::RegisterTemplates);
  ASSERT_TRUE(result) << result.error;
  // A gun without these fields turns its shots within 4 degrees, spaces the bullets of a burst
  // 0.06 s apart and has a magazine of 10.
  EXPECT_FLOAT_EQ(result.content->player.Guns[0].DistortionAngle, 4);
  EXPECT_FLOAT_EQ(result.content->player.Guns[0].PeriodOfFireTime, 0.06f);
  EXPECT_EQ(result.content->player.Guns[0].MagazineAmmoCount, 10);
}

TEST_F(PlayerContentTest, EachFaultIsNamedByFileAndField) {
  // Indices in the messages count from 0, as in the JSON arrays. Some edits break two rules at
  // once and so fix the order of the checks: an emptied list is reported as empty and not as 0
  // items for 2 pages, and a single page as too few pages and not as 18 items for 1. An erased
  // isDefault on the first outfit gets the same answer as a false one on the first gun, so a
  // missing flag counts as false.
  const BadCase cases[] = {
      {"guns.json", [](json& j) { j["Guns"][0]["isDefault"] = false; },
       "guns.json: Guns[0].isDefault: must be true: the first gun is carried on a fresh installation"},
      {"guns.json", [](json& j) { j["Guns"][3]["BulletCount"] = 0; },
       "guns.json: Guns[3].BulletCount: must be at least 1"},
      {"guns.json", [](json& j) { j["Guns"][2]["Damage"] = 1.5; },
       "guns.json: Guns[2].Damage: expected an integer"},
      {"guns.json", [](json& j) { j["Guns"][1]["Colour"] = "red"; },
       "guns.json: Guns[1].Colour: unknown field"},
      {"guns.json", [](json& j) { j["Guns"][4]["FirePeriod"] = -1; },
       "guns.json: Guns[4].FirePeriod: must be from 0.05 to 10"},
      {"guns.json", [](json& j) { j["Guns"][5]["DistortionAngle"] = 120; },
       "guns.json: Guns[5].DistortionAngle: must be from 0 to 90"},
      {"guns.json", [](json& j) { j["Guns"][6]["SetId"] = "SET_2"; },
       "guns.json: Guns[6].SetId: the only upgrade set is \"SET_1\""},
      {"guns.json", [](json& j) { j["Guns"][7].erase("Icon"); },
       "guns.json: Guns[7].Icon: missing (the gun market shows it)"},
      {"guns.json", [](json& j) { j["Guns"] = json::array(); }, "guns.json: Guns: empty"},
      {"guns.json", [](json& j) { j.erase("prfShell"); }, "guns.json: prfShell: missing"},
      {"guns.json", [](json& j) { j["Guns"][2]["prfGun"] = "Gun_Nope"; },
       "guns.json: Guns[2].prfGun: no template \"Gun_Nope\""},
      {"guns.json", [](json& j) { j["Guns"][2]["prfGun"] = "BulletPlayer"; },
       "guns.json: Guns[2].prfGun: template \"BulletPlayer\" carries no Gun"},
      {"guns.json", [](json& j) { j["Guns"][8]["prfAmmo"] = "BulletEnemy"; },
       "guns.json: Guns[8].prfAmmo: template \"BulletEnemy\" is tagged \"EnemyAmmo\"; bullets of player guns "
       "are "
       "tagged \"PlayerAmmo\""},
      {"guns.json", [](json& j) { j["EnemyGuns"][0]["prfAmmo"] = "BulletPlayer"; },
       "guns.json: EnemyGuns[0].prfAmmo: template \"BulletPlayer\" is tagged \"PlayerAmmo\"; bullets of "
       "enemy guns "
       "are tagged \"EnemyAmmo\""},
      {"guns.json", [](json& j) { j["Guns"][1]["prfAmmo"] = "Laser"; },
       "guns.json: Guns[1].prfAmmo: template \"Laser\" is not a bullet (a BaseBullet on a body)"},
      {"guns.json", [](json& j) { j["Guns"][1]["SoundEffectId"] = "Boom"; },
       "guns.json: Guns[1].SoundEffectId: no gun sound \"Boom\""},
      {"guns.json", [](json& j) { j["Guns"][1]["Icon"] = "NoSuchSprite"; },
       "guns.json: Guns[1].Icon: no sprite \"NoSuchSprite\""},
      {"guns.json", [](json& j) { j["prfLaser"] = "Shell"; },
       "guns.json: prfLaser: template \"Shell\" has no line of two points or more"},
      {"outfits.json", [](json& j) { j["Outfits"] = json::array(); }, "outfits.json: Outfits: empty"},
      {"outfits.json", [](json& j) { j["Outfits"][0].erase("isDefault"); },
       "outfits.json: Outfits[0].isDefault: must be true: the first outfit is worn on a fresh installation"},
      {"outfits.json", [](json& j) { j["Outfits"][1]["Prefab"] = "Laser"; },
       "outfits.json: Outfits[1].Prefab: template \"Laser\" carries no Outfit"},
      {"outfits.json", [](json& j) { j["Outfits"][2]["Prefab"] = ""; },
       "outfits.json: Outfits[2].Prefab: empty name"},
      // Market pages: nine items a page, two pages at least, a price above 0.
      {"guns.json", [](json& j) { j.erase("Pages"); }, "guns.json: Pages: missing"},
      {"guns.json", [](json& j) { j["Pages"].erase(1); },
       "guns.json: Pages: the market needs at least two pages"},
      {"guns.json", [](json& j) { j["Pages"][1]["Price"] = 0; },
       "guns.json: Pages[1].Price: must be at least 1"},
      {"guns.json", [](json& j) { j["Guns"].erase(17); },
       "guns.json: Guns: 17 items for 2 pages; every page shows exactly 9 (18 items)"},
      {"outfits.json",
       [](json& j) {
         // A third page with a valid price, so the only thing wrong is the count: three pages need
         // 27 outfits and there are 18.
         j["Pages"].push_back({{"Price", 2000}});
       },
       "outfits.json: Outfits: 18 items for 3 pages; every page shows exactly 9 (27 items)"},
      {"outfits.json", [](json& j) { j["Pages"][0]["Cost"] = 5; },
       "outfits.json: Pages[0].Cost: unknown field"},
      {"outfits.json", [](json& j) { j["Pages"][0]["Price"] = "cheap"; },
       "outfits.json: Pages[0].Price: expected an integer"},
  };
  // The comparison covers the full text, so a reworded message in the loader has to be changed in
  // the table as well. An edit that loads without a fault fails too, as its text does not match.
  for (const BadCase& c : cases) EXPECT_EQ(LoadWith(c.file, c.change), c.message);
}

TEST_F(PlayerContentTest, MissingAndBrokenFilesAreNamed) {
  std::map<std::string, std::string> files = EmbeddedContentFiles();
  // Removes the whole entry, which is reported differently from a file that is there but cannot be
  // parsed.
  files.erase("outfits.json");
  EXPECT_EQ(ContentLoader::Load(files, GameScene::RegisterTemplates).error, "outfits.json: missing file");
  // Puts the file back with text that breaks off inside an array, so this time the parser is what
  // fails.
  files["outfits.json"] = "{\"Outfits\": [";
  // Searching backwards from position 0 finds the text only at the very start, so this checks a
  // prefix. What follows, the byte position and anything after it, is left open.
  EXPECT_EQ(ContentLoader::Load(files, GameScene::RegisterTemplates)
                .error.rfind("outfits.json: not valid JSON at byte ", 0),
            0u);
}

}  // namespace
