/*
 * Runs a level as a climb through a list of floors. Initialize collects the floors and their
 * waves, SetUp records the authored tower once, and ActivateLevel starts floor 0. A cleared floor
 * or a fleeing boss then goes through StepToNextStage, which moves ActiveStageNumb and
 * ActiveStageScript on, and IChangeStage, which walks the player up and starts the new floor.
 * StackStage extends the tower from LastStagePosY, while Reset cuts it back to StartStageCount
 * floors. The wall colours follow ActiveStageNumb in a sequence of their own.
 */
#include "levels/LevelController.h"

#include <algorithm>

#include "enemies/BaseEnemy.h"
#include "enemies/Boss.h"
#include "enemies/CommonVariables.h"
#include "gameflow/GameStateManager.h"
#include "gameflow/PointController.h"
#include "levels/ActController.h"
#include "levels/BaseSpawnController.h"
#include "levels/MainLevelManager.h"
#include "levels/StageController.h"
#include "levels/StageCustumizer.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "player/AmmoCreator.h"
#include "player/GameMenuControl.h"
#include "player/PlayerAnimatorControl.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "player/PlayerMotionControl.h"

namespace {
constexpr std::string_view kSelf = "LevelController";

// Climb speed and sideways walking speed of the stage change, world units per second.
constexpr float kClimbSpeed = 3.0f;
constexpr float kWalkSpeed = 2.5f;
// Depth of the player for the whole climb.
constexpr float kClimbDepth = 25.0f;
// Fraction of the remaining colour difference closed per second while the walls glide.
constexpr float kColorGlide = 7.5f;

// True when a boss stands anywhere in the wave, whereas SetUp checks only the first spawn for
// BossStageNumb.
bool IsBossStage(const Ref<StageController>& stage) {
  return stage && stage->mySpawnManager && stage->mySpawnManager->isBossCreateStage();
}

void SetWalk(PlayerMain* player, bool state) {
  if (!player) return;
  if (auto* animator = player->GetComponent<PlayerAnimatorControl>()) animator->SetWalk(state);
}

void Face(PlayerMain* player, float direction) {
  if (!player) return;
  if (auto* motion = player->GetComponent<PlayerMotionControl>()) motion->SetScaleXDirection(direction);
}

}  // namespace

void LevelController::Initialize() {
  // SetUp sets this flag, not Initialize, so a second call before SetUp gets past it; the test for
  // empty Stages then keeps floors from being collected twice.
  if (isInitialized) return;
  myActController = gameObject()->GetComponentInParent<ActController>();
  if (Stages.empty()) {
    const int boss = myGeneralStageSettings.BossComeStage;
    const auto& sets = myGeneralStageSettings.SpawnSets;
    int i = 0;
    // Only children with a StageController advance i, so BossComeStage is an index into Stages,
    // not into the children.
    for (const auto& child : gameObject()->children()) {
      StageController* stage = child->GetComponent<StageController>();
      if (!stage) continue;
      BaseSpawnController* spawner = stage->mySpawnManager.get();
      // The lowest floor always keeps its own list.
      if (OverrideStageSettings && !Stages.empty() && spawner) {
        // With BossComeStage 4 and some sets to draw from, floors 1 to 3 take a whole set, floor 4
        // the boss alone, and floors from 5 up the first two spawns of a set.
        if (i == boss) {
          spawner->Spawns->clear();
          spawner->Spawns->emplace_back(myGeneralStageSettings.prfBoss, 1.0f, false, 0);
        } else if (!sets.empty()) {
          const EnemySpawnSet& set = sets[size_t(Random::RangeInclusive(0, int(sets.size()) - 1))];
          spawner->Spawns->clear();
          if (i < boss) {
            spawner->Spawns = set.Spawns;
          } else {
            // Copied rather than shared, because the resize below would otherwise shorten the
            // set's list for every floor that uses it.
            spawner->Spawns->assign(set.Spawns->begin(), set.Spawns->end());
            if (spawner->Spawns->size() > 2) spawner->Spawns->resize(2);
          }
        }
      }
      stage->Reset();
      Stages.push_back(stage);
      ++i;
    }
  }
  SetColorsDirect();
}

void LevelController::Start() {
  SetUp();
}

// Reached from Start or from ActivateLevel, whichever comes first; the flag makes the later call
// do nothing.
void LevelController::SetUp() {
  if (isInitialized) return;
  // Must be taken before anything is stacked: Reset and PutAwayFarStages destroy floors at or
  // above this index, and StackStage copies waves only from those below it.
  StartStageCount = int(Stages.size());
  if (!Stages.empty() && Stages.back())
    LastStagePosY = StartLastStagePosY = Stages.back()->transform().position().y;
  for (size_t k = 0; k < Stages.size(); ++k) {
    StageController* stage = Stages[k].get();
    if (!stage) continue;
    if (BaseSpawnController* spawner = stage->mySpawnManager.get())
      if (spawner->Spawns && !spawner->Spawns->empty() && spawner->Spawns->front().isBoss())
        BossStageNumb = int(k);
    // The lowest floor is skipped, so no decoration is drawn for it here.
    if (k > 0)
      if (StageCustumizer* customizer =
              stage->myCustomizer ? stage->myCustomizer.get() : stage->GetComponent<StageCustumizer>())
        customizer->Custumize();
  }
  LevelState = eLevelState::ON_STAGE;
  if (MainLevelManager* manager = MainLevelManager::Require(kSelf))
    if (SpriteRenderer* ground = manager->MainBottomRenderer.get())
      if (ActController* act = myActController.get()) ground->color = act->Palatte[0];
  isInitialized = true;
}

void LevelController::Reset() {
  // Sequences stop first, so that no climb or colour glide goes on working with the old floor
  // while the state is put back.
  StopAllSequences();
  ShowSleepingStages();
  LevelState = eLevelState::ON_STAGE;
  ActiveStageNumb = 0;
  LastStagePosY = StartLastStagePosY;
  // Needs ActiveStageNumb back at 0, since the colours are laid out around that floor.
  SetColorsDirect();
  // Before SetUp has run the count is 0, and without the first test every authored floor would be
  // destroyed.
  if (StartStageCount > 0 && int(Stages.size()) > StartStageCount) {
    for (size_t k = size_t(StartStageCount); k < Stages.size(); ++k)
      if (StageController* stage = Stages[k].get()) Destroy(stage->gameObject());
    Stages.resize(size_t(StartStageCount));
  }
  for (const auto& stage : Stages)
    if (stage) stage->Reset();
}

void LevelController::FillStagesFromChildren() {
  for (const auto& child : gameObject()->children())
    if (StageController* stage = child->GetComponent<StageController>()) Stages.push_back(stage);
}

void LevelController::ActivateLevel() {
  // A level can be activated before its Start has run; the set-up must come first because the HUD
  // call below reads BossStageNumb.
  if (!isInitialized) SetUp();
  if (Stages.empty()) FillStagesFromChildren();
  if (Stages.empty() || !Stages[0]) {
    Log::Error("LevelController: " + gameObject()->name + " has no floors");
    return;
  }
  ActiveStageNumb = 0;
  ActiveStageScript = Stages[0];
  Stages[0]->ActivateStage();
  if (!isInfinite)
    if (GameMenuControl* hud = GameMenuControl::Require(kSelf)) hud->CreateStageStatuses(BossStageNumb);
  // The glide never ends by itself, so an earlier one is stopped; two at once would move the
  // colours twice per frame.
  StopSequence("ISetColors");
  StartSequence("ISetColors", ISetColors());
}

StageController* LevelController::CreateStage() {
  return StackStage(false);
}

StageController* LevelController::CreateStageWithBoss() {
  return StackStage(true);
}

// Puts a random floor template on top of the tower, gives it a wave and decorates it. Returns
// null, with the tower and LastStagePosY unchanged, when there is no template, no top floor or no
// StageController on the copy.
StageController* LevelController::StackStage(bool withBoss) {
  if (prfStages.empty() || Stages.empty() || !Stages.back()) {
    Log::Error("LevelController: " + gameObject()->name + " cannot stack a floor (no floor templates)");
    return nullptr;
  }
  const Template* templ = prfStages[size_t(Random::RangeInclusive(0, int(prfStages.size()) - 1))];
  // The spacing comes from the floor below: with the top at y 20 and its Height 5, the new floor
  // stands at 25.
  const float h = Stages.back()->Height;
  GameObject* copy = templ ? Instantiate(*templ, Vector3{0, LastStagePosY + h, 0}, 0, gameObject()) : nullptr;
  StageController* stage = copy ? copy->GetComponent<StageController>() : nullptr;
  if (!stage) {
    Log::Error("LevelController: floor template has no StageController");
    if (copy) Destroy(copy);
    return nullptr;
  }

  // The wave of a random authored floor that is not a boss floor.
  const int authored = std::min(StartStageCount, int(Stages.size()));
  // Stacked floors are left out as sources, because their waves may already be grown or cut and
  // their entries may be empty.
  const bool anyOrdinary = std::any_of(Stages.begin(), Stages.begin() + authored,
                                       [](const Ref<StageController>& s) { return s && !IsBossStage(s); });
  std::shared_ptr<EnemySpawnList> source;
  if (anyOrdinary) {
    int r;
    // Draws again until an ordinary floor comes up; anyOrdinary guarantees there is one, so the
    // loop ends. A sleeping floor may be drawn too, as its wave can still be read.
    do {
      r = Random::RangeInclusive(0, authored - 1);
    } while (!Stages[size_t(r)] || IsBossStage(Stages[size_t(r)]));
    if (BaseSpawnController* from = Stages[size_t(r)]->mySpawnManager.get()) source = from->Spawns;
  } else {
    Log::Error("LevelController: " + gameObject()->name + " has no ordinary floor to copy a wave from");
  }
  if (BaseSpawnController* spawner = stage->mySpawnManager.get()) {
    if (!source) {
      // Replaces whatever list the template brought with an empty one.
      spawner->Spawns = std::make_shared<EnemySpawnList>();
    } else if (!withBoss && isInfinite && Growth.grows()) {
      // The endless level climbs: a floor at a later growth step meets more enemies, sooner.
      const int index = int(Stages.size());
      // The index is the place the new floor will take, as it joins Stages only at the end. WaveAt
      // returns a new list, so the authored floor keeps its own wave.
      auto wave = std::make_shared<EnemySpawnList>(Growth.WaveAt(*source, index));
      // When the level overrides its floors, the spawns' own delays are not read, so the grown
      // delay goes on the spawner; otherwise it is written into each spawn of the copy.
      if (OverrideStageSettings)
        spawner->GrownFinishDelay = Growth.FinishDelayAt(myGeneralStageSettings.FinishDelay, index);
      else
        for (EnemySpawn& spawn : *wave) spawn.FinishDelay = Growth.FinishDelayAt(spawn.FinishDelay, index);
      spawner->Spawns = std::move(wave);
    } else if (!withBoss) {
      spawner->Spawns = source;
    } else {
      // A floor added for a fleeing boss gets at most two ordinary spawns, or one if the source
      // has only one; copying leaves the source whole.
      const size_t n = std::min<size_t>(2, source->size());
      spawner->Spawns = std::make_shared<EnemySpawnList>(source->begin(), source->begin() + long(n));
    }
  }
  // Raised only once the floor exists, so a failed attempt leaves no gap in the tower.
  LastStagePosY += h;
  if (StageCustumizer* customizer =
          stage->myCustomizer ? stage->myCustomizer.get() : stage->GetComponent<StageCustumizer>())
    customizer->Custumize();
  Stages.push_back(stage);
  return stage;
}

const Boss* LevelController::GetBossOfLevel() const {
  for (const auto& stage : Stages) {
    // This test also rules out a null stage, spawner or list, which lets the lines below use them
    // directly.
    if (!IsBossStage(stage)) continue;
    const auto& spawns = stage->mySpawnManager->Spawns;
    if (spawns->empty() || !spawns->front().prfEnemy) return nullptr;
    return spawns->front().prfEnemy->Proto<Boss>();
  }
  return nullptr;
}

void LevelController::OnAnEnemyHit(bool isHeadshot) {
  PointController* points = PointController::Require(kSelf);
  if (!points) return;
  if (isHeadshot)
    points->IncreaseHeadshotBonus();
  else
    points->ResetHeadshotBonus();
}

Ref<StageController> LevelController::StepToNextStage() {
  // Shared by a cleared floor and a fleeing boss: the old floor stops, the next one becomes active, and
  // the headshot streak ends without telling the HUD. Input is blocked until the climb arrives.
  Ref<StageController> oldStage = ActiveStageScript;
  LevelState = eLevelState::CHANGING_STAGE;
  if (oldStage) oldStage->Reset();
  ++ActiveStageNumb;
  // There is no range check here: both callers first make sure that a floor lies above the active
  // one.
  ActiveStageScript = Stages[size_t(ActiveStageNumb)];
  if (PlayerMain* player = PlayerCreator::ActivePlayerMain.get()) player->ResetForNewStage();
  if (PointController* points = PointController::Require(kSelf)) points->HeadshotBonus = 0;
  // Must follow the change of ActiveStageNumb, from which the distance is measured.
  PutAwayFarStages();
  return oldStage;
}

void LevelController::PutAwayFarStages() {
  // What the level still reads of a floor put away: the authored floors' waves (a stacked floor copies
  // one) and whether they are boss floors; stacked floors far below are never read again, and the
  // reset destroys the stacked floors and starts from the first floor, so numbering is unchanged.
  const int end = std::min(ActiveStageNumb - kFloorsKeptBelow, int(Stages.size()));
  // With floor 5 active, end is 2: floors 0 and 1 are put away and floor 2 stays. awayBelow_ keeps
  // its place between calls, so a floor is handled once per run.
  for (; awayBelow_ < end; ++awayBelow_) {
    StageController* stage = Stages[size_t(awayBelow_)].get();
    if (!stage) continue;
    if (awayBelow_ >= StartStageCount)
      Destroy(stage->gameObject());
    else
      stage->gameObject()->SetActive(false);
  }
}

void LevelController::ShowSleepingStages() {
  // Only authored floors can be woken, since stacked ones were destroyed: with 9 floors put away
  // and 7 authored, the first 7 are shown.
  const int authored = std::min(awayBelow_, StartStageCount);
  for (int k = 0; k < authored; ++k)
    if (StageController* stage = Stages[size_t(k)].get()) stage->gameObject()->SetActive(true);
  awayBelow_ = 0;
}

void LevelController::OnStageFinished() {
  if (GameStateManager::GAME_STATE != GameState::GAME) return;
  // On the top floor there is nowhere to climb, so only the log line is written.
  if (ActiveStageNumb < int(Stages.size()) - 1) {
    // This call raises ActiveStageNumb, and the lines below rely on the new value. With FloorScore
    // 10, clearing floor 2 makes it 3 and is worth 30 points; the HUD pip, at one less, is that of
    // the floor just left.
    Ref<StageController> oldStage = StepToNextStage();
    // The endless floor's points, after the stage change has cleared the headshot bonus (so x1).
    if (isInfinite && Growth.FloorScore > 0)
      if (PointController* points = PointController::Require(kSelf))
        points->AddScore(Growth.FloorScore * ActiveStageNumb);
    // One floor is added for each one cleared, so the endless tower does not run out above the
    // player.
    if (isInfinite)
      CreateStage();
    else if (GameMenuControl* hud = GameMenuControl::Require(kSelf))
      hud->SetStageStatus(ActiveStageNumb - 1);
    // Started after the step, because the sequence takes its target from ActiveStageScript.
    StartSequence("IChangeStage", IChangeStage(oldStage, nullptr));
  }
  Log::Info("Stage finished");
}

void LevelController::OnStagePostponed(BaseEnemy* enemyToTransfer) {
  if (GameStateManager::GAME_STATE != GameState::GAME) return;
  if (ActiveStageNumb + 1 >= int(Stages.size())) {
    // The boss floor is the top floor: there is nowhere to flee to (the content forbids this).
    Log::Error("LevelController: the boss has no floor above it to flee to");
    return;
  }
  // The boss flees to the floor that already lies above, not to the one stacked below.
  Ref<StageController> oldStage = StepToNextStage();
  // A further floor on top, so the boss can flee again.
  CreateStageWithBoss();
  StartSequence("IChangeStage", IChangeStage(oldStage, enemyToTransfer));
  Log::Info("Stage postponed");
}

void LevelController::OnBossDamaged(BaseEnemy* enemyWillTransfer) {
  if (!isInfinite && enemyWillTransfer)
    if (GameMenuControl* hud = GameMenuControl::Require(kSelf))
      hud->SetBossHealthStatus(enemyWillTransfer->GetHealthPerct());
  // Only ON_STAGE is changed, so a late hit cannot take the level out of ENDING.
  if (LevelState == eLevelState::ON_STAGE) LevelState = eLevelState::CHANGING_STAGE;
}

void LevelController::OnLevelFinished(bool isWin) {
  // Set before the manager is told, so whatever it does next already finds the level ended.
  LevelState = eLevelState::ENDING;
  if (MainLevelManager* manager = MainLevelManager::Require(kSelf)) manager->OnLevelFinished(isWin);
}

void LevelController::OnBossWillArrive(const Boss* bossScript) {
  if (!isInfinite)
    if (GameMenuControl* hud = GameMenuControl::Require(kSelf))
      hud->StartBossComingUI(bossScript ? bossScript->Name : "");
  CommonVariables::SetBossComing();
}

// Moves the player from the old floor to the stand position of the new one in two legs: sideways
// along the stairs up to half the height, then back toward x = 0. A boss floor is activated before
// the climb and any other floor after it. The player is fetched again after each wait, because it
// may have gone in the meantime.
Sequence LevelController::IChangeStage(Ref<StageController> oldStage, Ref<BaseEnemy> enemyToTransfer) {
  Ref<StageController> next = ActiveStageScript;
  const bool bossStage = IsBossStage(next);
  PlayerMain* player = PlayerCreator::ActivePlayerMain.get();
  Vector3 stand{};
  if (next && next->PlayerStandPosition)
    stand = next->PlayerStandPosition->transform().position();
  else if (next)
    stand = next->transform().position();
  Vector3 start = stand;
  if (player) {
    start = player->transform().position();
    // Only the depth changes here; the final placement at the stand position restores it.
    player->transform().SetPosition({start.x, start.y, kClimbDepth});
  }
  if (!isInfinite)
    if (GameMenuControl* hud = GameMenuControl::Require(kSelf)) hud->ResetForStageChange();
  if (AmmoCreator* ammo = AmmoCreator::Require(kSelf)) ammo->ResetForStageChange();
  const float dy = stand.y - start.y;
  if (bossStage) {
    // The boss is announced while the player climbs.
    next->ActivateStage();
    co_await WaitForSeconds(0.75f);
  }

  player = PlayerCreator::ActivePlayerMain.get();
  SetWalk(player, true);
  // The old floor's stairs decide the first direction, and with no old floor it is to the right.
  const float s1 = Mathf::Sign(oldStage ? float(oldStage->StairDirection) : 1.0f);
  const float s2 = -s1;
  float w = s1;
  Face(player, s1);
  while ((player = PlayerCreator::ActivePlayerMain.get())) {
    Vector3 p = player->transform().position();
    if (!(p.y < stand.y)) break;
    p.y += kClimbSpeed * Time::deltaTime;
    // Climbing from y 0 to 4, the player turns once above 2; the test on w makes the turn happen
    // only once.
    if (w == s1 && p.y > start.y + dy * 0.5f) {
      // Past half of the climb: back toward the centre.
      w = s2;
      Face(player, s2);
    }
    const float d = w * kWalkSpeed * Time::deltaTime;
    if (w == s1) {
      p.x += d;
    } else if ((p.x < 0 && p.x + d < 0) || (p.x > 0 && p.x + d > 0)) {
      // Walks on while the step stays on the same side of x = 0. From x 0.03 a step of -0.04 would
      // cross it, so the player is put on the stand position instead, even if some height was
      // left.
      p.x += d;
    } else {
      p = stand;  // the climb ends on the next frame
    }
    player->transform().SetPosition(p);
    co_await NextFrame();
  }

  if (player) {
    SetWalk(player, false);
    // Removes any overshoot of the last step and brings the player back from the climbing depth.
    player->transform().SetPosition(stand);
  }
  // A boss floor is already running and must not be started twice. If the fleeing boss was
  // destroyed during the climb its reference is empty, and the floor starts with its own wave
  // alone.
  if (next && !bossStage) {
    if (BaseEnemy* enemy = enemyToTransfer.get())
      next->ActivateStage(enemy);
    else
      next->ActivateStage();
  }
  // Comes after the activation, so the player can aim and fire only once the new floor has been
  // started.
  LevelState = eLevelState::ON_STAGE;
  co_await NextFrame();
}

void LevelController::SetColorsDirect() {
  ApplyColors(1, true);
}

Sequence LevelController::ISetColors() {
  while (true) {
    // At 0.02 seconds a frame this closes 15 percent of the remaining difference; the clamp keeps
    // a frame longer than about 0.13 seconds from overshooting the target.
    ApplyColors(Mathf::Clamp01(kColorGlide * Time::deltaTime), false);
    co_await NextFrame();
  }
}

// With direct set, the target colour is assigned and t is not used.
void LevelController::ApplyColors(float t, bool direct) {
  MainLevelManager* manager = MainLevelManager::Require(kSelf);
  ActController* act = myActController.get();
  const int a = ActiveStageNumb;
  // Gives null for an index outside the tower or a floor already released, so the ranges below may
  // reach past either end.
  auto renderer = [&](int index, bool front) -> SpriteRenderer* {
    if (index < 0 || index >= int(Stages.size()) || !Stages[size_t(index)]) return nullptr;
    return front ? Stages[size_t(index)]->myFront.get() : Stages[size_t(index)]->myBack.get();
  };
  auto paint = [&](SpriteRenderer* wall, const Color& target) {
    if (wall) wall->color = direct ? target : Color::Lerp(wall->color, target, t);
  };
  // Fronts from the active floor to four floors up, then backs from two floors below to three up.
  if (manager)
    for (int k = 0; k < int(manager->FrontPalatte.size()); ++k)
      paint(renderer(a + k, true), manager->FrontPalatte[size_t(k)]);
  // With floor 5 active the six shades go to the backs of floors 3 to 8, which puts Palatte[2] on
  // the active floor; at floor 0 the first two shades have no wall to colour.
  if (act)
    for (int k = 0; k < int(act->Palatte.size()); ++k)
      paint(renderer(a - 2 + k, false), act->Palatte[size_t(k)]);
}
