/*
 * Reads the tower document into acts, levels, floors and enemy waves, then checks the result
 * against the registered templates. The readers nest as the data does, from ReadTower through
 * ReadAct and ReadLevel to ReadStage and ReadSpawn, and settle whatever can be judged from the
 * file alone. TemplateCheck later walks the same tree with the registry, because whether a spawn
 * is a boss shows only on its template. It relies on what the readers ensured, such as each level
 * having at least one floor, and on the paths stored in the records.
 */
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "enemies/BaseEnemy.h"
#include "enemies/Boss.h"
#include "levels/StageController.h"
#include "platform/core/Template.h"
#include "scenes/TemplateRegistry.h"
#include "scenes/content/Content.h"
#include "scenes/content/ContentFields.h"
#include "scenes/content/ContentReaders.h"

namespace {

using namespace content_fields;

TowerContent::Spawn ReadSpawn(const json& j, const std::string& path) {
  TowerContent::Spawn spawn;
  spawn.path = path;
  // The short form: a bare string names the enemy and leaves the other fields at their defaults, a
  // delay of 1, no waiting and a random side.
  if (j.is_string()) {
    spawn.prfEnemy = ReadName(j, path);
    return spawn;
  }
  ExpectObject(j, path, {"prfEnemy", "FinishDelay", "WaitForDead", "Direction"});
  spawn.prfEnemy = ReadName(Required(j, "prfEnemy", path), Join(path, "prfEnemy"));
  if (const json* f = Optional(j, "FinishDelay"))
    spawn.FinishDelay = ReadNonNegative(*f, Join(path, "FinishDelay"));
  if (const json* f = Optional(j, "WaitForDead")) spawn.WaitForDead = ReadBool(*f, Join(path, "WaitForDead"));
  // No range is checked, since only the sign counts: 5 means the same as 1, and 0 means a random
  // side.
  if (const json* f = Optional(j, "Direction")) spawn.Direction = ReadInt(*f, Join(path, "Direction"));
  return spawn;
}

// Shared by floors, spawn sets and growth steps. An empty list is accepted, so a wave may have no
// spawns.
std::vector<TowerContent::Spawn> ReadSpawns(const json& j, const std::string& path) {
  std::vector<TowerContent::Spawn> spawns;
  for (size_t i = 0; i < ReadArray(j, path).size(); ++i) spawns.push_back(ReadSpawn(j[i], Index(path, i)));
  return spawns;
}

// All fields are optional here; ReadLevel decides whether the level needs spawn sets, and
// TemplateCheck whether it needs a boss.
TowerContent::StageSettings ReadStageSettings(const json& j, const std::string& path) {
  TowerContent::StageSettings settings;
  settings.path = path;
  ExpectObject(j, path, {"FinishDelay", "BossComeStage", "prfBoss", "SpawnSets"});
  if (const json* f = Optional(j, "FinishDelay"))
    settings.FinishDelay = ReadNonNegative(*f, Join(path, "FinishDelay"));
  // The default 0 places no boss: TemplateCheck compares this number only with floors 1 and up.
  if (const json* f = Optional(j, "BossComeStage")) {
    settings.BossComeStage = ReadInt(*f, Join(path, "BossComeStage"));
    if (settings.BossComeStage < 0) Fail(Join(path, "BossComeStage"), "must not be negative");
  }
  if (const json* f = Optional(j, "prfBoss")) settings.prfBoss = ReadName(*f, Join(path, "prfBoss"));
  if (const json* f = Optional(j, "SpawnSets")) {
    const std::string setsPath = Join(path, "SpawnSets");
    // ReadArray in the loop condition confirms the type before (*f)[i] is used.
    for (size_t i = 0; i < ReadArray(*f, setsPath).size(); ++i) {
      const std::string setPath = Index(setsPath, i);
      ExpectObject((*f)[i], setPath, {"Spawns"});
      settings.SpawnSets.push_back(ReadSpawns(Required((*f)[i], "Spawns", setPath), Join(setPath, "Spawns")));
    }
  }
  return settings;
}

// FloorsPerStep and Steps are required; the delays and the floor score default to 0.
TowerContent::Growth ReadGrowth(const json& j, const std::string& path) {
  TowerContent::Growth growth;
  growth.path = path;
  ExpectObject(j, path, {"FloorsPerStep", "Steps", "FinishDelayPerStep", "MinFinishDelay", "FloorScore"});
  growth.FloorsPerStep = ReadInt(Required(j, "FloorsPerStep", path), Join(path, "FloorsPerStep"));
  if (growth.FloorsPerStep < 1) Fail(Join(path, "FloorsPerStep"), "must be 1 or more");
  const std::string stepsPath = Join(path, "Steps");
  const json& steps = ReadArray(Required(j, "Steps", path), stepsPath);
  for (size_t i = 0; i < steps.size(); ++i) {
    const std::string stepPath = Index(stepsPath, i);
    ExpectObject(steps[i], stepPath, {"Spawns"});
    growth.Steps.push_back(ReadSpawns(Required(steps[i], "Spawns", stepPath), Join(stepPath, "Spawns")));
  }
  // Growth with no step at all is refused, though a single step may hold an empty Spawns list.
  if (growth.Steps.empty()) Fail(stepsPath, "empty");
  if (const json* f = Optional(j, "FinishDelayPerStep"))
    growth.FinishDelayPerStep = ReadNonNegative(*f, Join(path, "FinishDelayPerStep"));
  if (const json* f = Optional(j, "MinFinishDelay"))
    growth.MinFinishDelay = ReadNonNegative(*f, Join(path, "MinFinishDelay"));
  if (const json* f = Optional(j, "FloorScore")) {
    growth.FloorScore = ReadInt(*f, Join(path, "FloorScore"));
    if (growth.FloorScore < 0) Fail(Join(path, "FloorScore"), "must not be negative");
  }
  return growth;
}

TowerContent::Stage ReadStage(const json& j, const std::string& path) {
  TowerContent::Stage stage;
  stage.path = path;
  ExpectObject(j, path, {"template", "Height", "Spawns"});
  stage.templateName = ReadName(Required(j, "template", path), Join(path, "template"));
  // Height stays unset when absent, which is how a floor asks for its template's own height; 0 is
  // therefore refused rather than read as "none".
  if (const json* f = Optional(j, "Height")) {
    stage.Height = ReadNumber(*f, Join(path, "Height"));
    if (*stage.Height <= 0) Fail(Join(path, "Height"), "must be above 0");
  }
  if (const json* f = Optional(j, "Spawns")) stage.Spawns = ReadSpawns(*f, Join(path, "Spawns"));
  return stage;
}

// Reads one level and applies the rules that need several of its fields together. Rules that
// depend on templates wait for TemplateCheck::Level.
TowerContent::Level ReadLevel(const json& j, const std::string& path) {
  TowerContent::Level level;
  level.path = path;
  ExpectObject(j, path,
               {"isInfinite", "OverrideStageSettings", "StageSettings", "Growth", "prfStages", "stages"});
  // Must be read before Growth, which is refused unless the level is infinite.
  if (const json* f = Optional(j, "isInfinite")) level.isInfinite = ReadBool(*f, Join(path, "isInfinite"));
  if (const json* f = Optional(j, "Growth")) {
    if (!level.isInfinite) Fail(Join(path, "Growth"), "only the endless level grows as it climbs");
    level.growth = ReadGrowth(*f, Join(path, "Growth"));
  }
  if (const json* f = Optional(j, "OverrideStageSettings"))
    level.OverrideStageSettings = ReadBool(*f, Join(path, "OverrideStageSettings"));
  // Set before the field is looked up, so that a level without StageSettings still has a path for
  // the messages below and in TemplateCheck.
  level.settings.path = Join(path, "StageSettings");
  if (const json* f = Optional(j, "StageSettings"))
    level.settings = ReadStageSettings(*f, Join(path, "StageSettings"));
  if (const json* f = Optional(j, "prfStages")) level.prfStages = ReadNames(*f, Join(path, "prfStages"));

  const std::string stagesPath = Join(path, "stages");
  const json& stages = ReadArray(Required(j, "stages", path), stagesPath);
  for (size_t i = 0; i < stages.size(); ++i)
    level.stages.push_back(ReadStage(stages[i], Index(stagesPath, i)));
  if (level.stages.empty()) Fail(stagesPath, "empty");

  // Every floor but the lowest draws its wave from the shared sets.
  if (level.OverrideStageSettings && level.stages.size() > 1) {
    // Asks the JSON again because level.settings holds defaults either way and cannot show whether
    // the field was there. A level of one floor skips both tests, as its lowest floor uses its own
    // spawns.
    if (!Optional(j, "StageSettings"))
      Fail(level.settings.path, "missing (the level overrides its floors' waves)");
    if (level.settings.SpawnSets.empty()) Fail(Join(level.settings.path, "SpawnSets"), "empty");
  }
  return level;
}

// Reads an ordinary act and the endless one alike; the flag endless changes only how many levels
// are required.
TowerContent::Act ReadAct(const json& j, const std::string& path, bool endless) {
  TowerContent::Act act;
  act.path = path;
  ExpectObject(j, path,
               {"Name", "Reward", "Palatte", "ColorBodyPalette", "ColorHeadPalette", "Set", "levels"});
  act.Name = ReadName(Required(j, "Name", path), Join(path, "Name"));
  act.Reward = ReadInt(Required(j, "Reward", path), Join(path, "Reward"));
  if (act.Reward < 0) Fail(Join(path, "Reward"), "must not be negative");
  act.Palatte = ReadColor(Required(j, "Palatte", path), Join(path, "Palatte"));
  act.ColorBodyPalette = ReadColors(Required(j, "ColorBodyPalette", path), Join(path, "ColorBodyPalette"));
  act.ColorHeadPalette = ReadColors(Required(j, "ColorHeadPalette", path), Join(path, "ColorHeadPalette"));

  // The three names lists must be present, but may be empty here. TemplateCheck::Act refuses an
  // empty one when a level of the act has floors to decorate.
  const std::string setPath = Join(path, "Set");
  const json& set = Required(j, "Set", path);
  ExpectObject(set, setPath, {"prfBottom", "prfMidItems", "prfTopItems"});
  act.Set.prfBottom = ReadNames(Required(set, "prfBottom", setPath), Join(setPath, "prfBottom"));
  act.Set.prfMidItems = ReadNames(Required(set, "prfMidItems", setPath), Join(setPath, "prfMidItems"));
  act.Set.prfTopItems = ReadNames(Required(set, "prfTopItems", setPath), Join(setPath, "prfTopItems"));

  const std::string levelsPath = Join(path, "levels");
  const json& levels = ReadArray(Required(j, "levels", path), levelsPath);
  for (size_t i = 0; i < levels.size(); ++i) act.levels.push_back(ReadLevel(levels[i], Index(levelsPath, i)));
  // The endless act needs one level or more, an ordinary act exactly LevelsPerAct, so 5 or 7
  // levels fail there.
  if (endless && act.levels.empty()) Fail(levelsPath, "empty (the endless level is its first level)");
  if (!endless && act.levels.size() != size_t(TowerContent::LevelsPerAct))
    Fail(levelsPath, std::to_string(act.levels.size()) + " levels, an act holds exactly " +
                         std::to_string(TowerContent::LevelsPerAct));
  return act;
}

TowerContent ReadTower(const json& j) {
  TowerContent tower;
  ExpectObject(j, "", {"FrontPalatte", "acts", "InfiniteAct"});
  const std::vector<Color> front = ReadColors(Required(j, "FrontPalatte", ""), "FrontPalatte");
  if (front.size() != size_t(TowerContent::FrontColors))
    Fail("FrontPalatte",
         std::to_string(front.size()) + " colours, expected " + std::to_string(TowerContent::FrontColors));
  // The count was checked just above: the target is a fixed array of FrontColors entries, and a
  // longer list would write past its end.
  std::copy(front.begin(), front.end(), tower.FrontPalatte.begin());

  const json& acts = ReadArray(Required(j, "acts", ""), "acts");
  for (size_t i = 0; i < acts.size(); ++i) tower.acts.push_back(ReadAct(acts[i], Index("acts", i), false));
  if (tower.acts.empty()) Fail("acts", "empty");
  // Kept apart from acts, so the number of ordinary acts does not include it.
  tower.InfiniteAct = ReadAct(Required(j, "InfiniteAct", ""), "InfiniteAct", true);
  return tower;
}

// The checks that need the registered templates: names exist, kinds fit (floor, enemy, boss), and the
// rules of boss floors and stacking hold on the floors each level ends up with.
class TemplateCheck {
 public:
  // Holds a reference only, so the registry must outlive the object; CheckActs uses it as a
  // temporary within one call.
  explicit TemplateCheck(const TemplateRegistry& registry) : registry_(registry) {}

  void Tower(const TowerContent& tower) {
    for (const TowerContent::Act& act : tower.acts) Act(act);
    Act(tower.InfiniteAct);
  }

 private:
  // The base of the other lookups: it either returns a template or fails with the caller's path,
  // so Floor and Enemy can ask for components without a null test.
  const Template& Named(const std::string& name, const std::string& path) {
    const Template* templ = registry_.Find(name);
    if (!templ) Fail(path, "no template named \"" + name + "\"");
    return *templ;
  }

  void Floor(const std::string& name, const std::string& path) {
    if (!Named(name, path).Proto<StageController>()) Fail(path, "\"" + name + "\" is not a floor template");
  }

  // Whether the spawn's template is a boss; every enemy template must carry a BaseEnemy and every boss
  // its Boss (the name it is announced with).
  bool Enemy(const std::string& name, const std::string& path) {
    const Template& templ = Named(name, path);
    const BaseEnemy* enemy = templ.Proto<BaseEnemy>();
    if (!enemy) Fail(path, "\"" + name + "\" is not an enemy template");
    // The Boss component is required only when isBoss is set on the enemy; an ordinary enemy
    // passes without it.
    if (enemy->isBoss && !templ.Proto<Boss>()) Fail(path, "boss \"" + name + "\" has no Boss name");
    return enemy->isBoss;
  }

  // Tests existence alone. Decorations have no component that would mark their kind, so a floor's
  // name would pass here as well.
  void Names(const std::vector<std::string>& names, const std::string& path) {
    for (size_t i = 0; i < names.size(); ++i) Named(names[i], Index(path, i));
  }

  void Act(const TowerContent::Act& act) {
    const std::string set = Join(act.path, "Set");
    Names(act.Set.prfBottom, Join(set, "prfBottom"));
    Names(act.Set.prfMidItems, Join(set, "prfMidItems"));
    Names(act.Set.prfTopItems, Join(set, "prfTopItems"));
    bool decorated = false;
    // The call stands on the left of || on purpose. The other way round, the first decorated level
    // would short-circuit the rest and leave them unchecked.
    for (const TowerContent::Level& level : act.levels) decorated = Level(level) || decorated;
    // Every floor but the lowest draws one item of each row, so each row needs a template.
    if (decorated) {
      if (act.Set.prfBottom.empty()) Fail(Join(set, "prfBottom"), "empty");
      if (act.Set.prfMidItems.empty()) Fail(Join(set, "prfMidItems"), "empty");
      if (act.Set.prfTopItems.empty()) Fail(Join(set, "prfTopItems"), "empty");
    }
  }

  // Returns whether the level has floors to decorate.
  bool Level(const TowerContent::Level& level) {
    const std::string stagesPath = Join(level.path, "stages");
    // Floors are checked by kind first, both the authored ones and those in prfStages that get
    // stacked.
    for (const TowerContent::Stage& stage : level.stages)
      Floor(stage.templateName, Join(stage.path, "template"));
    for (size_t i = 0; i < level.prfStages.size(); ++i)
      Floor(level.prfStages[i], Index(Join(level.path, "prfStages"), i));

    const TowerContent::StageSettings& settings = level.settings;
    // Stays false when the level names no boss. That is no fault yet; it becomes one below if
    // BossComeStage falls on one of the level's floors.
    bool bossTemplate = false;
    if (!settings.prfBoss.empty()) {
      bossTemplate = Enemy(settings.prfBoss, Join(settings.path, "prfBoss"));
      if (!bossTemplate) Fail(Join(settings.path, "prfBoss"), "\"" + settings.prfBoss + "\" is not a boss");
    }
    // Enemy is called for its checks as much as for its answer: it also fails on unknown names and
    // on templates that are no enemies.
    for (size_t k = 0; k < settings.SpawnSets.size(); ++k)
      for (const TowerContent::Spawn& spawn : settings.SpawnSets[k])
        if (Enemy(spawn.prfEnemy, Join(spawn.path, "prfEnemy")))
          Fail(Join(spawn.path, "prfEnemy"),
               "a boss in a spawn set (the level places its boss with prfBoss)");

    if (level.growth)
      for (const std::vector<TowerContent::Spawn>& step : level.growth->Steps)
        for (const TowerContent::Spawn& spawn : step)
          if (Enemy(spawn.prfEnemy, Join(spawn.path, "prfEnemy")))
            Fail(Join(spawn.path, "prfEnemy"), "a boss in the endless level's growth");

    // The floors the level ends up with once the override is applied.
    const int count = int(level.stages.size());
    // The index of the one boss floor, or -1 while none is found.
    int bossFloor = -1;
    for (int i = 0; i < count; ++i) {
      const TowerContent::Stage& stage = level.stages[size_t(i)];
      bool boss = false;
      // With the override on, floor 0 keeps its own spawns and each floor above is judged by
      // BossComeStage. For 5 floors and BossComeStage 3, floor 3 becomes the boss floor and
      // passes, as floor 4 is above it. BossComeStage 4 fails as the top floor, and 5 is never
      // reached, so the level counts as having no boss.
      if (level.OverrideStageSettings && i >= 1) {
        if (i == settings.BossComeStage) {
          if (!bossTemplate)
            Fail(Join(settings.path, "prfBoss"),
                 "missing (the level places its boss on floor " + std::to_string(i) + ")");
          boss = true;
        }
      } else {
        // A floor with its own wave must be all bosses or all ordinary enemies. The first ordinary
        // spawn is remembered because a boss may follow later in the list, and the message should
        // point at the ordinary one.
        bool ordinary = false;
        std::string firstOrdinary;
        for (const TowerContent::Spawn& spawn : stage.Spawns) {
          if (Enemy(spawn.prfEnemy, Join(spawn.path, "prfEnemy"))) {
            boss = true;
          } else if (!ordinary) {
            ordinary = true;
            firstOrdinary = spawn.path;
          }
        }
        if (boss && ordinary)
          Fail(Join(firstOrdinary, "prfEnemy"),
               "not a boss on a boss floor (each spawn there is announced as a boss)");
      }
      // Only boss floors go on from here; a second one fails and the first is stored.
      if (!boss) continue;
      if (bossFloor >= 0)
        Fail(stage.path, "a second boss floor (the fleeing boss is carried over the floors above the first)");
      bossFloor = i;
    }
    // The back of stages exists because ReadLevel refuses an empty list. A level with a single
    // floor that holds a boss fails here too, its only floor being the top one.
    if (bossFloor >= 0 && bossFloor == count - 1)
      Fail(level.stages.back().path,
           "the boss floor is the top floor (the boss's first escape needs a floor above)");
    // The endless level may go without a boss.
    if (!level.isInfinite && bossFloor < 0)
      Fail(stagesPath, "no boss floor (a level is won by killing its boss)");

    // Floors are stacked on the endless level and whenever the boss flees. Stacked floors copy the wave
    // of an authored floor without a boss, which the rules above leave on every such level.
    const bool stacks = level.isInfinite || bossFloor >= 0;
    // Ordinary levels have a boss floor by this point, so they need prfStages just as the endless
    // level does.
    if (stacks && level.prfStages.empty())
      Fail(Join(level.path, "prfStages"), "empty (floors are stacked on this level)");
    // True also for a single authored floor when others will be stacked on it, since those need
    // decorations as well.
    return count > 1 || stacks;
  }

  const TemplateRegistry& registry_;
};

}  // namespace

namespace content_readers {

// ReadTower returns by value, so a fault leaves content.tower untouched.
void ReadActs(const json& document, Content& content) {
  content.tower = ReadTower(document);
}

// Needs the tower that ReadActs stored and a registry that already holds the templates it names.
void CheckActs(const Content& content, const TemplateRegistry& registry) {
  TemplateCheck(registry).Tower(content.tower);
}

}  // namespace content_readers
