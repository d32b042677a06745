/*
 * Checks that the look data in faces.json and stages.json is refused with exact error texts when
 * faulty, and built into template prototypes when sound. Two of the tests edit parsed copies of
 * the embedded files and load them through ContentLoader; they then compare the error or walk the
 * children of the prototypes in the returned registry. The third loads through GameScene::Load to
 * see the looks of the shipped figures. Row indexes in the expected errors follow the row order of
 * the shipped files, so moving rows there changes what these tests must expect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "levels/StageController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/GameScene.h"
#include "scenes/TemplateRegistry.h"
#include "scenes/content/ContentLoader.h"
#include "support/TestScene.h"

namespace {

using nlohmann::json;

// The shipped files with some of them changed, loaded as the game loads them.
ContentLoader::Result LoadWith(const std::map<std::string, std::function<void(json&)>>& changes) {
  // This is a copy of the file set, so the damage done for one case does not reach the next load.
  ContentLoader::Files files = EmbeddedContentFiles();
  for (const auto& [file, change] : changes) {
    // at() throws for a file name that is not in the set, so a misspelt key ends the test instead
    // of quietly adding a file nobody reads.
    json document = json::parse(files.at(file));
    change(document);
    files[file] = document.dump();
  }
  return ContentLoader::Load(files, GameScene::RegisterTemplates);
}

// The gear row of faces.json named `name`.
json& GearRow(json& faces, const std::string& name) {
  // The result refers into `faces` itself, so writing through it changes the document that is
  // loaded later. Adding or erasing Gear rows can leave such a reference dangling; use it at once,
  // as the callers here do.
  for (json& row : faces["Gear"])
    if (row["name"] == name) return row;
  // With a row renamed in the data, the exception fails the test and says which name was looked
  // for.
  throw std::runtime_error("no gear " + name);
}

// One faulty edit and the complete error it must give. `file` has to be a key of the embedded
// files, since it is looked up there before `spoil` runs on the parsed document.
struct BadLook {
  const char* file;
  std::function<void(json&)> spoil;
  const char* error;
};

// Each fault stops the load with the file, the row and the field, in the format pass or, for names of
// sprites, in the check against the library.
TEST(LookContent, AFaultNamesTheFileTheRowAndTheField) {
  // Indexes count from 0 and go down to the single faulty value: Gear[4].parts[1].size[1] is the
  // second number of the size of the second part in the fifth row. A name used twice is reported
  // at its later row: calling the first stage DecoSofa puts the error at Decorations[0], so stages
  // and decorations share one set of names.
  const BadLook cases[] = {
      {"faces.json", [](json& j) { j["Gear"][4]["parts"][1]["size"][1] = 0; },
       "faces.json: Gear[4].parts[1].size[1]: must be above 0"},
      {"faces.json", [](json& j) { j["Face"][0]["sprite"] = "nose"; },
       "faces.json: Face[0].sprite: no sprite \"nose\""},
      {"faces.json", [](json& j) { j["Gear"][1]["parts"][0]["color"] = "skin"; },
       "faces.json: Gear[1].parts[0].color: expected \"gear\", \"hair\", {\"from\", \"toward\", \"by\"} or a "
       "colour"},
      {"faces.json", [](json& j) { GearRow(j, "Beanie")["parts"][1]["color"]["by"] = 2; },
       "faces.json: Gear[5].parts[1].color.by: must be from 0 to 1"},
      {"faces.json", [](json& j) { j["Gear"][1]["parts"][0]["alpha"] = 0.5; },
       "faces.json: Gear[1].parts[0].alpha: only a fixed colour takes an alpha"},
      {"faces.json", [](json& j) { j["Gear"][2]["name"] = "Headband"; },
       "faces.json: Gear[2].name: a second row named \"Headband\""},
      {"faces.json",
       [](json& j) {
         // size() is read again on each pass, so the loop still ends correctly after the erase.
         // The row that slides into the freed place is not looked at, which does no harm because a
         // name may stand in only one row.
         json& gears = j["Gear"];
         for (size_t i = 0; i < gears.size(); ++i)
           if (gears[i]["name"] == "Hat") gears.erase(i);
       },
       "faces.json: Gear: no row named \"Hat\" (the enemy \"BossA\" wears it)"},
      {"faces.json", [](json& j) { j["Beard"][0]["offset"] = {0.3}; },
       "faces.json: Beard[0].offset: expected a list of two numbers [x, y]"},
      {"stages.json", [](json& j) { j["Stages"][1]["wall"][2]["colour"] = "#ffffff"; },
       "stages.json: Stages[1].wall[2].colour: unknown field"},
      {"stages.json", [](json& j) { j["Roof"][0]["color"] = "gear"; },
       "stages.json: Roof[0].color: expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b]"},
      {"stages.json", [](json& j) { j["Stages"][0]["wall"][0]["alpha"] = 1.5; },
       "stages.json: Stages[0].wall[0].alpha: must be from 0 to 1"},
      {"stages.json",
       [](json& j) {
         // The first number, 0.5, is within the range, so the error has to point at pivot[1] and
         // not at the pivot as a whole.
         j["Elevator"][1]["pivot"] = {0.5, 2};
       },
       "stages.json: Elevator[1].pivot[1]: must be from 0 to 1"},
      {"stages.json", [](json& j) { j["Decorations"][0]["parts"][3]["depth"] = 1; },
       "stages.json: Decorations[0].parts[3].depth: unknown field"},
      {"stages.json", [](json& j) { j["Stages"][0]["name"] = "DecoSofa"; },
       "stages.json: Decorations[0].name: a second row named \"DecoSofa\""},
      {"stages.json", [](json& j) { j["Stair"][0]["sprite"] = "tread"; },
       "stages.json: Stair[0].sprite: no sprite \"tread\""},
      {"stages.json", [](json& j) { j["Stages"] = json::array(); }, "stages.json: Stages: empty"},
  };
  for (const BadLook& c : cases) {
    // The cases share the assertions below; the trace tells which of them failed.
    SCOPED_TRACE(c.error);
    const ContentLoader::Result result = LoadWith({{c.file, c.spoil}});
    EXPECT_FALSE(result);
    // The whole text is compared, so a change of wording in the loader must be repeated in the
    // table.
    EXPECT_EQ(result.error, c.error);
  }
  // A floor the acts name but stages.json no longer has: the acts' check names the first place.
  const std::string error = LoadWith({{"stages.json", [](json& j) { j["Stages"].erase(2); }}}).error;
  // rfind with position 0 can match only at the start, which makes this a test for the prefix.
  // What follows "acts[" is left open, so the check holds wherever the acts first name the floor.
  EXPECT_EQ(error.rfind("acts.json: acts[", 0), 0u) << error;
  EXPECT_NE(error.find(": no template named \"StageC\""), std::string::npos) << error;
}

// Returns the names of the parts below the child "head", in child order and with repeats kept;
// without a head the list is empty. The template must be registered and have at least one child,
// as neither is checked. The helmet hangs on the head too, but is left out so that the list holds
// the face alone.
std::vector<std::string> FaceParts(const TemplateRegistry& registry, const std::string& templ) {
  std::vector<std::string> names;
  // The figure's visual is taken by position: it has to stay the first child of the prototype.
  const GameObject* visual = registry.Find(templ)->prototype().children().front().get();
  for (const auto& child : visual->children())
    if (child->name == "head")
      for (const auto& part : child->children())
        if (part->name != "Armor_Helmet") names.push_back(part->name);
  return names;
}

// A figure's face is the face rows, its gear's rows, the beard and the dark glasses (not twice under
// the glasses gear), in that order.
TEST(LookContent, EachFigureWearsTheRowsOfItsGear) {
  // Declared before the loaded templates, so it is destroyed after them.
  TestScene t;
  const GameScene::Loaded loaded = GameScene::Load("");
  ASSERT_TRUE(loaded) << loaded.error;
  // Order and repeats both count. BossC4 has its shades before the beard because they come from
  // the gear rows, whereas BossF4 has them last because there the dark glasses are added after the
  // crown and the beard. EnemyWalker shows the bare face rows.
  const struct {
    const char* templ;
    std::vector<std::string> parts;
  } cases[] = {
      {"EnemyWalker", {"eye", "brow"}},
      {"EnemyJumper", {"eye", "brow", "headband", "headband_knot"}},
      {"EnemyGunmanShotgun", {"eye", "brow", "cap", "cap_peak"}},
      {"BossA", {"eye", "brow", "hat_brim", "hat_crown", "hat_band"}},  // Big Tony
      {"BossB", {"eye", "brow", "mohawk", "mohawk_spike", "mohawk_spike", "mohawk_spike", "shades"}},
      {"BossC", {"eye", "brow", "bandana", "beard"}},  // Mad Dog
      {"BossC4", {"eye", "brow", "shades", "beard"}},  // Baron Bling: glasses gear and a beard
      {"BossF4",
       {"eye", "brow", "crown", "crown_point", "crown_point", "crown_point", "crown_jewel", "beard",
        "shades"}},  // King Midas
  };
  for (const auto& c : cases) EXPECT_EQ(FaceParts(*loaded.registry, c.templ), c.parts) << c.templ;
}

// Searches the direct children only and takes the first one of that name. The result is nullptr if
// there is none, so callers assert on it before reading fields.
const SpriteRenderer* Part(const GameObject& root, const std::string& name) {
  for (const auto& child : root.children())
    if (child->name == name) return child->GetComponent<SpriteRenderer>();
  return nullptr;
}

// A new floor, a new decoration and a restyled hat are changes of data alone: the acts can name the
// new templates, which are built from their rows.
TEST(LookContent, ANewFloorDecorationOrGearLookIsADataChange) {
  TestScene t;
  const ContentLoader::Result result = LoadWith({
      {"stages.json",
       [](json& j) {
         // Assigning json copies the whole row, so the new name and the extra wall part leave
         // StageB as it was. The new name is needed, because a second row with the same name is
         // refused.
         json floor = j["Stages"][1];
         floor["name"] = "StageD";
         floor["wall"].push_back(json::parse(R"({"part": "Sign", "sprite": "soft", "color": [1, 0.5, 0],
             "offset": [0, 2.4], "depth": 39.7, "size": [1.2, 0.3], "rotation": 5})"));
         j["Stages"].push_back(floor);
         j["Decorations"].push_back(json::parse(R"({"name": "DecoBin", "parts": [
             {"sprite": "pot", "color": "#3a5a40", "offset": [0, 0], "size": [0.3, 0.4], "pivot": [0.5, 0]}]})"));
       }},
      {"faces.json",
       [](json& j) {
         // Replaces the complete parts list: brim, crown and band are gone, and each wearer of the
         // hat gets the single new part.
         GearRow(j, "Hat")["parts"] = json::parse(R"([{"part": "top_hat", "sprite": "square", "color": "gear",
             "offset": [0, 1], "depth": -0.003, "size": [1.4, 1.2]}])");
       }},
      {"acts.json",
       [](json& j) {
         // The load checks the names in the acts against the templates, so its success already
         // shows that StageD and DecoBin were registered.
         j["acts"][0]["levels"][0]["stages"][1]["template"] = "StageD";
         j["acts"][0]["Set"]["prfBottom"].push_back("DecoBin");
       }},
  });
  ASSERT_TRUE(result) << result.error;
  const TemplateRegistry& registry = *result.registry;

  // The prototype belongs to the registry held by `result`, which therefore has to live until the
  // last check.
  const GameObject& floor = registry.Find("StageD")->prototype();
  EXPECT_NE(floor.GetComponent<StageController>(), nullptr);
  const SpriteRenderer* sign = Part(floor, "Sign");
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->sprite->name(), "soft");
  EXPECT_EQ(sign->color, Color(1, 0.5f, 0));
  EXPECT_EQ(sign->size, Vector2(1.2f, 0.3f));
  // The two offset numbers become x and y and the depth becomes z: [0, 2.4] with 39.7 gives (0,
  // 2.4, 39.7).
  EXPECT_EQ(sign->transform().localPosition, Vector3(0, 2.4f, 39.7f));
  EXPECT_EQ(sign->transform().localRotation, 5);
  EXPECT_NE(Part(floor, "Pillar"), nullptr) << "the rows copied from StageB";

  // The row gives its part no "part" name, so the child is called after the template with "_part"
  // added.
  const SpriteRenderer* bin = Part(registry.Find("DecoBin")->prototype(), "DecoBin_part");
  ASSERT_NE(bin, nullptr);
  EXPECT_EQ(bin->pivot, Vector2(0.5f, 0));

  // In the shipped data this boss wears three hat parts here; one changed row replaces them all.
  EXPECT_EQ(FaceParts(registry, "BossA"), (std::vector<std::string>{"eye", "brow", "top_hat"}));
  EXPECT_EQ(FaceParts(registry, "BossB4"), (std::vector<std::string>{"eye", "brow", "top_hat", "shades"}))
      << "Duke wears a hat and glasses";
}

}  // namespace
