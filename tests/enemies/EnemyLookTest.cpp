/*
 * Checks the colours and width an enemy gets when it is made, and the parts its template must
 * carry. The customizer tests start the game's UI, one of them with an edited acts file and a
 * running act, and make walkers through the enemy factory. The template tests need no scene: they
 * fill a registry with RegisterEnemyTemplates and read the prototypes directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "enemies/BaseArmor.h"
#include "enemies/Boss.h"
#include "enemies/ColliderEventHandler.h"
#include "enemies/EnemyCustomizer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/TemplateRegistry.h"
#include "scenes/content/ContentLoader.h"
#include "support/GameUi.h"

namespace {
// The same values stand as text in ActsWithPalettes. Change both together, or rightly coloured
// enemies are no longer found in these lists.
const std::vector<Color> kBodies{Color::FromHex(0x802020), Color::FromHex(0x208020),
                                 Color::FromHex(0x202080)};
const std::vector<Color> kHeads{Color::FromHex(0xf0c090), Color::FromHex(0x906040)};

bool In(const std::vector<Color>& palette, Color c) {
  // The comparison is exact, so a colour must reach the renderer without being tinted or blended
  // on the way.
  return std::find(palette.begin(), palette.end(), c) != palette.end();
}

// The shipped acts with the first act's colours replaced by these palettes and its first level cut to
// an empty ground floor (then the boss floor and one above it), so the copies a test makes are the only
// enemies there.
std::string ActsWithPalettes() {
  // Broken JSON throws here and fails the test before a world is built from it.
  nlohmann::json acts = nlohmann::json::parse(GameSceneWorld::ShippedFile("acts.json"));
  // A reference into `acts`, so the edits below show up in the dump; a copy would leave the
  // shipped act as it was.
  nlohmann::json& first = acts["acts"][0];
  first["ColorBodyPalette"] = {"#802020", "#208020", "#202080"};
  first["ColorHeadPalette"] = {"#f0c090", "#906040"};
  // The whole level is replaced, so keys not listed here are gone. The floor without enemies names
  // json::array() outright because empty braces would not make an array.
  first["levels"][0] = nlohmann::json{{"OverrideStageSettings", false},
                                      {"prfStages", {"StageA"}},
                                      {"stages",
                                       {{{"template", "StageA"}, {"Spawns", nlohmann::json::array()}},
                                        {{"template", "StageA"}, {"Spawns", {"BossA"}}},
                                        {{"template", "StageC"}, {"Spawns", {"EnemyWalker"}}}}}};
  return acts.dump();
}

// A walker made by the game's own enemy factory, far off the player's side, after its first frame.
BaseEnemy* SpawnWalker(GameUi& g) {
  GameObject* enemy = EnemyCreator::instance->CreateEnemy(g.build->registry->Find("EnemyWalker"), {-8, 0});
  g.t.StepFrames(1);
  // If the factory makes nothing, the caller gets null and has to assert on it before reading the
  // look.
  return enemy ? enemy->GetComponent<BaseEnemy>() : nullptr;
}

TEST(EnemyCustomizerTest, ActColoursAndAVariedWidth) {
  GameUi g({{"acts.json", ActsWithPalettes()}});
  ASSERT_EQ(g.error, "");
  // An act must be running for its palettes to apply; the next test shows what happens without
  // one.
  ASSERT_TRUE(g.StartRun(0, true));

  // Sets keep distinct values only, so their sizes tell how much the 24 copies differ.
  std::set<float> widths;
  std::set<uint32_t> bodiesSeen;
  for (int i = 0; i < 24; ++i) {
    BaseEnemy* enemy = SpawnWalker(g);
    ASSERT_NE(enemy, nullptr);
    const auto* look = enemy->GetComponent<EnemyCustomizer>();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(In(kBodies, look->Body->color));
    EXPECT_TRUE(In(kHeads, look->Head->color));
    const float x = look->Body->transform().localScale.x;
    // The width varies by a fifth either way around 1; the small margin absorbs float rounding.
    EXPECT_GE(x, 0.8f - 1e-5f);
    EXPECT_LE(x, 1.2f + 1e-5f);
    EXPECT_FLOAT_EQ(look->Body->transform().localScale.y, 1) << "only the width varies";
    widths.insert(x);
    // Packs red, green and blue into one integer that a set can order. Cutting off the fraction
    // does no harm, as equal colours still give equal numbers and the three palette entries stay
    // apart.
    bodiesSeen.insert(static_cast<uint32_t>(look->Body->color.r * 255) << 16 |
                      static_cast<uint32_t>(look->Body->color.g * 255) << 8 |
                      static_cast<uint32_t>(look->Body->color.b * 255));
  }
  // At least 21 different widths among 24 copies, which leaves room for three repeats.
  EXPECT_GT(widths.size(), 20u) << "copies of one template differ";
  // With even draws, the chance that 24 picks miss one of three colours is below 3 * (2/3)^24,
  // about 0.0002.
  EXPECT_EQ(bodiesSeen.size(), 3u) << "every palette entry can come up";
}

// Before the first run no act is being played: an enemy made then keeps the template's colours.
TEST(EnemyCustomizerTest, WithoutAnActTheTemplateColoursStay) {
  GameUi g;
  ASSERT_EQ(g.levels->ActiveActScript.get(), nullptr);
  // Read from the template itself, so the test holds whatever colour the template is given.
  const Color authored = g.build->registry->Find("EnemyWalker")->Proto<EnemyCustomizer>()->Body->color;
  BaseEnemy* enemy = SpawnWalker(g);
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->GetComponent<EnemyCustomizer>()->Body->color, authored);
}

// The faces as shipped, read by the content loader's first pass.
std::shared_ptr<const LookContent> ShippedLooks() {
  // The parse result is a temporary; the returned shared pointer keeps the looks alive after it is
  // gone.
  return ContentLoader::Parse(EmbeddedContentFiles()).content->looks;
}

TEST(EnemyTemplatesTest, EveryNameTheContentUsesIsAnEnemyOfTheRightKind) {
  TemplateRegistry registry;
  RegisterEnemyTemplates(registry, ShippedLooks());
  for (const char* name : {"EnemyWalker", "EnemyWalkerHelmet", "EnemyWalkerArmored", "EnemyJumper",
                           "EnemyJumperHelmet", "EnemyGunman", "EnemyGunmanSmg", "EnemyGunmanShotgun"}) {
    const Template* t = registry.Find(name);
    ASSERT_NE(t, nullptr) << name;
    const BaseEnemy* enemy = t->Proto<BaseEnemy>();
    ASSERT_NE(enemy, nullptr) << name;
    EXPECT_FALSE(enemy->isBoss);
    // The isBoss flag and the Boss component must agree: neither here, both for the bosses below.
    EXPECT_EQ(t->Proto<Boss>(), nullptr);
  }
  std::set<std::string> bossNames;
  for (const char* name : EnemyTemplateNames::kBosses) {
    const Template* t = registry.Find(name);
    ASSERT_NE(t, nullptr) << name;
    const BaseEnemy* enemy = t->Proto<BaseEnemy>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->isBoss) << name;
    const Boss* boss = t->Proto<Boss>();
    ASSERT_NE(boss, nullptr) << name;
    EXPECT_FALSE(boss->Name.empty());
    // Two bosses with the same name would count once and make the total at the end too small.
    bossNames.insert(boss->Name);
    EXPECT_GE(enemy->Health, 10) << "a boss takes many hits";
    // The dead list shows the boss's head and body.
    auto* readable = const_cast<Boss*>(boss);
    EXPECT_NE(readable->GetHeadSprite(), nullptr) << name;
    EXPECT_NE(readable->GetBodySprite(), nullptr) << name;
    EXPECT_EQ(readable->HeadRenderer->gameObject()->name, "head");
  }
  EXPECT_EQ(bossNames.size(), 6u);
}

TEST(EnemyTemplatesTest, TheTreeOfAnEnemy) {
  TemplateRegistry registry;
  RegisterEnemyTemplates(registry, ShippedLooks());
  // A reference into the registry's template, so the registry must outlive it.
  const GameObject& root = registry.Find("EnemyWalkerArmored")->prototype();
  const BaseEnemy* enemy = root.GetComponent<BaseEnemy>();
  ASSERT_TRUE(enemy->LowestPoint);
  // The lowest point is at the root's height or below it, never above.
  EXPECT_LE(enemy->LowestPoint->transform().localPosition.y, 0);
  EXPECT_EQ(root.GetComponent<Rigidbody2D>(), nullptr) << "a living enemy has no body of its own";
  ASSERT_NE(root.GetComponent<Animator>(), nullptr);

  const int enemyLayer = Layers::NameToLayer("Enemy");
  int heads = 0, bodies = 0, tagged = 0;
  for (const ColliderEventHandler* relay : root.GetComponentsInChildren<ColliderEventHandler>(true)) {
    // Each zone passes its hits on to the root, where the BaseEnemy sits; a relay aimed at another
    // object would lose them.
    EXPECT_EQ(relay->ObjToSendEvent.get(), &root);
    const GameObject* zone = relay->gameObject();
    const Collider2D* shape = zone->GetComponent<Collider2D>();
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(shape->isTrigger);
    EXPECT_EQ(zone->layer, enemyLayer);
    (relay->Type == HitData::eType::HEAD ? heads : bodies)++;
    if (zone->CompareTag("Enemy")) ++tagged;
  }
  // Whatever is not HEAD was counted as a body, so a zone of a further kind would break the body
  // count below.
  EXPECT_EQ(heads, 1);
  EXPECT_EQ(bodies, 1);
  EXPECT_EQ(tagged, 1) << "the body zone is the contact area the player touches";

  // The index has a fixed meaning: 0 is the body piece and 1 the head piece.
  ASSERT_EQ(enemy->Armors.size(), 2u);
  ASSERT_TRUE(enemy->Armors[0] && enemy->Armors[1]);
  EXPECT_EQ(enemy->Armors[0]->Type, BaseArmor::eType::BODY);
  EXPECT_EQ(enemy->Armors[1]->Type, BaseArmor::eType::HEAD);
  for (const Ref<BaseArmor>& piece : enemy->Armors)
    EXPECT_TRUE(piece->GetComponent<Rigidbody2D>()->isKinematic()) << "kinematic while worn";

  const BaseEnemy* bare = registry.Find("EnemyWalker")->Proto<BaseEnemy>();
  ASSERT_EQ(bare->Armors.size(), 2u) << "the slots exist without pieces";
  // The list keeps its length of two when nothing is worn, so code may index it but must test the
  // entry for null.
  EXPECT_FALSE(bare->Armors[0] || bare->Armors[1]);
  const BaseEnemy* helmetOnly = registry.Find("EnemyWalkerHelmet")->Proto<BaseEnemy>();
  // A helmet alone stays at index 1 and does not move up into the empty body slot.
  EXPECT_FALSE(helmetOnly->Armors[0]);
  EXPECT_TRUE(helmetOnly->Armors[1]);
}
}  // namespace
