/*
 * Builds a small tower as JSON, loads it through the game's own content loader and runs the
 * scene's build steps, so level tests play in the real scene with simple enemies. The constructor
 * sets static and stored state first, then loads, builds, looks up the managers and steps one
 * frame. The other methods go through those manager pointers and static instances, so they need a
 * load that succeeded. Methods that read the scene step no frames; those that wait hand a
 * condition to the TestScene with a frame limit.
 */
#include "TowerWorld.h"

#include <gtest/gtest.h>

#include "enemies/BaseEnemy.h"
#include "enemies/Boss.h"
#include "enemies/EnemyCreator.h"
#include "gameflow/GameStateManager.h"
#include "levels/ActController.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "player/GameBossComes.h"
#include "player/GameMenuControl.h"
#include "player/LevelStatus.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "scenes/EffectTemplates.h"
#include "scenes/GameScene.h"
#include "scenes/HudPanel.h"
#include "scenes/LevelTemplates.h"
#include "scenes/PlayerTemplates.h"
#include "scenes/TemplateRegistry.h"
#include "scenes/content/ContentLoader.h"

using nlohmann::json;

namespace {

// The content is the same whatever act and level are passed, so a test that needs a special level
// edits the returned JSON.
json Level(int act, int level) {
  (void)act;
  (void)level;
  json floors = json::array();
  for (int i = 0; i < 4; ++i) floors.push_back({{"template", "StageA"}, {"Spawns", json::array()}});
  // Floor 0 alone gets a list of its own; floors 1 to 3 keep the empty one.
  floors[0]["Spawns"] = {"EnemyWalker", "EnemyWalker"};
  // The JSON library turns a braced list into an object if each element is a pair starting with a
  // string, and into an array otherwise. So each {{"Spawns", ...}} is an object, while the list
  // around the two of them is an array.
  return {{"isInfinite", false},
          {"OverrideStageSettings", true},
          {"StageSettings",
           {{"FinishDelay", 0.5},
            {"BossComeStage", 2},
            {"prfBoss", "BossA"},
            {"SpawnSets",
             {{{"Spawns", {"EnemyWalker", "EnemyWalker", "EnemyWalker"}}}, {{"Spawns", {"EnemyWalker"}}}}}}},
          {"prfStages", {"StageA", "StageB"}},
          {"stages", floors}};
}

// `levels` is a count. TestTower() asks for 6 in the story act and for 1 in the endless act, whose
// single level it then edits.
json Act(const char* name, int levels) {
  json list = json::array();
  for (int j = 0; j < levels; ++j) list.push_back(Level(0, j));
  return {{"Name", name},
          {"Reward", 100},
          {"Palatte", "#a8433a"},
          {"ColorBodyPalette", {"#c0392b"}},
          {"ColorHeadPalette", {"#f1c27d", "#8d5524"}},
          {"Set",
           {{"prfBottom", {"DecoSofa", "DecoPlant"}},
            {"prfMidItems", {"DecoClock"}},
            {"prfTopItems", {"DecoLamp"}}}},
          {"levels", list}};
}

// With the feet 0.6 below the root, an enemy placed with its feet at height 0 has its root at y =
// 0.6, which the spawner tests check.
std::unique_ptr<GameObject> BuildEnemy(const std::string& name, bool boss, const std::string& bossName) {
  auto root = std::make_unique<GameObject>(name);
  auto* enemy = root->AddComponent<BaseEnemy>();
  enemy->isBoss = boss;
  GameObject* feet = root->CreateChild("LowestPoint");
  feet->transform().localPosition = {0, -0.6f, 0};
  enemy->LowestPoint = feet;
  if (boss) root->AddComponent<Boss>(bossName);
  return root;
}

}  // namespace

json TestTower() {
  json endless = Act("Endless", 1);
  // A reference into `endless`, so the edits below change the act that is returned.
  json& level = endless["levels"][0];
  level["isInfinite"] = true;
  // 99 lies far beyond the two floors set below, and the boss template is erased as well, so this
  // level names no boss.
  level["StageSettings"]["BossComeStage"] = 99;
  level["StageSettings"].erase("prfBoss");
  level["StageSettings"]["SpawnSets"] = {{{"Spawns", {"EnemyWalker"}}}};
  level["stages"] = {{{"template", "StageA"}, {"Spawns", {"EnemyWalker"}}}, {{"template", "StageA"}}};
  return {{"FrontPalatte", {"#101010", "#202020", "#303030", "#404040", "#505050"}},
          {"acts", {Act("Testers", 6)}},
          {"InfiniteAct", endless}};
}

void RegisterTestTemplates(TemplateRegistry& registry) {
  for (const char* name : {"EnemyWalker", "EnemyWalkerHelmet"})
    registry.Register(name, [n = std::string(name)] { return BuildEnemy(n, false, ""); });
  const char* bosses[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"};
  for (int i = 0; i < 6; ++i) {
    std::string name = std::string("Boss") + char('A' + i);
    // Both strings are captured by value because the factory can run after `name` has gone out of
    // scope. For i = 2 it registers "BossC", a boss named "Charlie".
    registry.Register(name, [name, boss = std::string(bosses[i])] { return BuildEnemy(name, true, boss); });
  }
}

TowerWorld::TowerWorld(const json& tower, uint64_t seed, int storedLastLevel) : t(seed, "TowerWorld") {
  // Statics outlive a world, so what an earlier test left is cleared first. The stored level must
  // be set before the frame at the end, which shows its backdrop.
  MainLevelManager::LastLevelNumb = 0;
  MainLevelManager::LastActNumb = 0;
  GameStateManager::GAME_STATE = GameState::MENU;
  PlayerPrefs::SetInt("LAST_LEVEL", storedLastLevel);
  t.PastTheFirstRun();
  t.CalmFeel();
  // The shipped files with this tower, the shipped floors and the player, and test enemies.
  ContentLoader::Files files = EmbeddedContentFiles();
  files[ContentLoader::ActsFile] = tower.dump();
  // Registration happens inside the load because the level templates take their looks from the
  // parsed content.
  ContentLoader::Result loaded =
      ContentLoader::Load(files, [](TemplateRegistry& templates, const Content& c) {
        RegisterLevelTemplates(templates, c.looks);
        RegisterTestTemplates(templates);
        RegisterPlayerTemplates(templates);
        RegisterEffectTemplates(templates);
      });
  // A failed load marks the test as failed and leaves levels, game and hud null.
  EXPECT_EQ(loaded.error, "");
  if (!loaded) return;
  GameScene::Loaded shared = GameScene::Loaded::From(std::move(loaded));
  registry = shared.registry;
  content = shared.content;
  auto build = GameScene::NewBuild(shared);
  for (const GameScene::BuildStep& step : GameScene::Steps(build)) step.run(t.scene());
  levels = MainLevelManager::instance;
  game = GameStateManager::instance;
  hud = GameMenuControl::instance;
  t.StepFrames(1);
}

// The body runs before the members are destroyed, so the scene is torn down in the MENU state.
TowerWorld::~TowerWorld() {
  GameStateManager::GAME_STATE = GameState::MENU;
}

PlayerMain* TowerWorld::player() const {
  return PlayerCreator::ActivePlayerMain.get();
}

// Counts six levels to an act. With one act, 5 gives Acts[0] level 5, while 6 and anything above
// give the endless level.
LevelController* TowerWorld::Level(int globalIndex) const {
  const int a = levels->NumberOfActs();
  if (globalIndex >= a * 6) return levels->InfiniteActController->myLevels[0].get();
  return levels->Acts[size_t(globalIndex / 6)]->myLevels[size_t(globalIndex % 6)].get();
}

LevelController* TowerWorld::active() const {
  return MainLevelManager::ActiveLevel();
}

StageController* TowerWorld::Floor(int k) const {
  return active()->Stages[size_t(k)].get();
}

// Skips objects already destroyed and enemies that are dead. The pointers are not owned, so take a
// new list after stepping frames.
std::vector<BaseEnemy*> TowerWorld::Enemies() const {
  std::vector<BaseEnemy*> out;
  if (!EnemyCreator::instance) return out;
  for (const auto& object : EnemyCreator::instance->CreatedEnemies)
    if (GameObject* g = object.get())
      if (auto* enemy = g->GetComponent<BaseEnemy>(); enemy && !enemy->isDead) out.push_back(enemy);
  return out;
}

void TowerWorld::KillAll() {
  // Enemies() returns its own vector, so a death that changes the factory's list does not disturb
  // this loop.
  for (BaseEnemy* enemy : Enemies()) enemy->DieDirect();
}

void TowerWorld::Start(int globalIndex) {
  game->StartGame(globalIndex);
}

namespace {
std::vector<const LevelStatus*> ShownPips(const TestScene& t) {
  std::vector<const LevelStatus*> out;
  if (GameObject* row = t.Find("StatusParent"))
    for (const auto& child : row->children())
      if (const LevelStatus* pip = child->GetComponent<LevelStatus>(); pip) out.push_back(pip);
  return out;
}
}  // namespace

int TowerWorld::Pips() const {
  return int(ShownPips(t).size());
}

// Gives the highest lit position and ignores gaps: lit, unlit, lit gives 2.
int TowerWorld::LastLitPip() const {
  int last = -1;
  const std::vector<const LevelStatus*> pips = ShownPips(t);
  for (size_t k = 0; k < pips.size(); ++k)
    if (pips[k]->isLit()) last = int(k);
  return last;
}

bool TowerWorld::BossBannerShown() const {
  GameObject* banner = t.Find(HudPanel::kBossBanner);
  return banner && banner->activeSelf();
}

bool TowerWorld::BossBannerFlying() const {
  GameObject* banner = t.Find(HudPanel::kBossBanner);
  const GameBossComes* comes = banner ? banner->GetComponent<GameBossComes>() : nullptr;
  return comes && banner->activeSelf() && comes->flying();
}

// A missing label yields a readable text, so a comparison fails with a clear message instead of
// dereferencing null.
std::string TowerWorld::BossBannerName() const {
  GameObject* label = t.Find("txtBossName");
  const Text* text = label ? label->GetComponent<Text>() : nullptr;
  return text ? text->text : "<no boss name label>";
}

bool TowerWorld::StepUntilEnemies(size_t count, int maxFrames) {
  return t.StepUntil([&] { return Enemies().size() >= count; }, maxFrames);
}

bool TowerWorld::ClimbTo(int k, int maxFrames) {
  return t.StepUntil(
      [&] {
        LevelController* level = active();
        // Arrival is tested before the killing, so the enemies of floor k are still alive when
        // this returns true.
        if (level->ActiveStageNumb == k && level->LevelState == LevelController::eLevelState::ON_STAGE)
          return true;
        // Between floors nothing is killed; the level has to be back ON_STAGE first.
        if (level->LevelState == LevelController::eLevelState::ON_STAGE) KillAll();
        return false;
      },
      maxFrames);
}
