#include "app/AutoPlayer.h"

#include <box2d/b2_collision.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "enemies/BaseArmor.h"
#include "enemies/BaseEnemy.h"
#include "enemies/ColliderEventHandler.h"
#include "enemies/EnemyCreator.h"
#include "gameflow/GameStateManager.h"
#include "gameflow/PointController.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "menus/MenuTransition.h"
#include "menus/TutorialMenu.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ConvexShape.h"
#include "platform/services/ModalDialog.h"
#include "platform/ui/UISystem.h"
#include "player/BaseBullet.h"
#include "player/Gun.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "player/PlayerWeaponControl.h"
#include "scenes/DeadListPanel.h"
#include "scenes/HudPanel.h"
#include "scenes/MarketPanels.h"
#include "scenes/MenuPanels.h"
#include "scenes/RewardPanel.h"

namespace {

// Enemies farther than this above or below the player (world units) are on another floor.
constexpr float kSameFloor = 1.6f;
// Enemies farther out than this (world units) are not in sight yet: a bullet goes no further.
constexpr float kOnScreen = BaseBullet::kPlayAreaHalfWidth - 0.1f;
// The arm's sweep, degrees above level.
constexpr float kSweepLow = 0;
constexpr float kSweepHigh = PlayerWeaponControl::kSweepUpperLimit;

// A hit zone of an enemy (an object below it that relays contacts to it) and its world bounds.
struct Zone {
  HitData::eType type = HitData::eType::BODY;
  b2AABB bounds{};
};

std::vector<Zone> ZonesOf(const BaseEnemy& enemy) {
  std::vector<Zone> zones;
  b2Transform identity;
  identity.SetIdentity();
  for (const ColliderEventHandler* relay :
       enemy.gameObject()->GetComponentsInChildren<ColliderEventHandler>()) {
    const Collider2D* collider = relay->gameObject()->GetComponent<Collider2D>();
    ConvexShape shape;
    if (collider && collider->BuildShape(collider->transform().localToWorldMatrix(), shape))
      zones.push_back({relay->Type, shape.Bounds(identity)});
  }
  return zones;
}

bool Wears(const BaseEnemy& enemy, BaseArmor::eType type) {
  for (const Ref<BaseArmor>& slot : enemy.Armors)
    if (const BaseArmor* piece = slot.get(); piece && piece->Type == type) return true;
  return false;
}

// The bottom and top a line must pass between to hit the zone: `margin` inside its edges (at most a
// quarter of its height), so the spread of the bullets still hits.
std::pair<float, float> Band(const b2AABB& bounds, float margin) {
  const float m = std::min(margin, (bounds.upperBound.y - bounds.lowerBound.y) / 4);
  return {bounds.lowerBound.y + m, bounds.upperBound.y - m};
}

// The line of fire at any angle of the arm's sweep: the barrel keeps its offset from the shoulder
// pivot, so at `degrees` above level the line passes height
//   pivot.y + offset / cos(a) + X tan(a)   at X world units out on the facing side.
class FireLine {
 public:
  FireLine(Vector2 pivot, Vector2 muzzle, Vector2 direction)
      : pivot_(pivot), side_(Mathf::Sign(direction.x)) {
    const Vector2 arm = muzzle - pivot;
    offset_ = side_ * (direction.x * arm.y - direction.y * arm.x);
  }
  float HeightAt(float x, float degrees) const {
    const float a = degrees * Mathf::Deg2Rad;
    return pivot_.y + offset_ / std::cos(a) + (x - pivot_.x) * side_ * std::tan(a);
  }
  // Whether some angle of the sweep puts the line between bottom and top at x.
  bool Reaches(float x, std::pair<float, float> band) const {
    return HeightAt(x, kSweepLow) <= band.second && HeightAt(x, kSweepHigh) >= band.first;
  }

 private:
  Vector2 pivot_;
  float side_;
  float offset_ = 0;
};

// Whether the ray from origin along the unit direction, within reach, passes the bounds' centre line
// inside the band; a ray that starts inside the bounds counts.
bool Aimed(const b2AABB& bounds, std::pair<float, float> band, Vector2 origin, Vector2 direction,
           float reach) {
  const b2Vec2 c = bounds.GetCenter();
  const b2Vec2 half = bounds.GetExtents();
  if (std::fabs(origin.x - c.x) <= half.x && std::fabs(origin.y - c.y) <= half.y) return true;
  if (std::fabs(direction.x) < 1e-3f) return false;
  const float t = (c.x - origin.x) / direction.x;
  if (t < 0 || t > reach) return false;
  const float y = origin.y + direction.y * t;
  return y >= band.first && y <= band.second;
}

// How much a shot into this zone is worth: the bare head (double damage), the bare body, the helmet
// (which opens the head), the body armour.
int Preference(const BaseEnemy& enemy, HitData::eType type) {
  const bool head = type == HitData::eType::HEAD;
  const bool covered = Wears(enemy, head ? BaseArmor::eType::HEAD : BaseArmor::eType::BODY);
  return (covered ? 2 : 0) + (head ? 0 : 1);
}

// A boss takes no hits while it drops onto its floor (above it, turning).
bool Hittable(const BaseEnemy& enemy, float floorY) {
  if (!enemy.isBoss) return true;
  if (std::fabs(Mathf::DeltaAngle(enemy.transform().rotation(), 0)) > AutoPlayer::kUprightDegrees)
    return false;
  const GameObject* feet = enemy.LowestPoint.get();
  return feet == nullptr || feet->transform().position().y <= floorY + AutoPlayer::kOnFloor;
}

// The arm's angle (degrees, within the sweep) at which the line of fire passes height y at x: the
// line rises with the angle, so halving the sweep finds it; below the sweep's low end it is the low end.
float AngleFor(const FireLine& line, float x, float y) {
  float low = kSweepLow;
  float high = kSweepHigh;
  if (line.HeightAt(x, low) >= y) return low;
  if (line.HeightAt(x, high) <= y) return high;
  for (int i = 0; i < 20; ++i) {
    const float mid = (low + high) / 2;
    (line.HeightAt(x, mid) < y ? low : high) = mid;
  }
  return (low + high) / 2;
}

// Whether the enemy is living, shown, on the player's floor and in sight.
bool InSight(const BaseEnemy* enemy, Vector2 at) {
  if (enemy == nullptr || enemy->isDead || !enemy->gameObject()->activeInHierarchy()) return false;
  const Vector2 p = enemy->transform().position().xy();
  return std::fabs(p.y - at.y) <= kSameFloor && std::fabs(p.x) <= kOnScreen;
}

std::string Seconds(double seconds) {
  const long tenths = std::lround(seconds * 10);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

AutoPlayer::AutoPlayer(Scene& scene) : scene_(scene) {
  const App* app = App::instance();
  if (app && app->options().autoplayHuman) {
    // The hand's generator follows the run's seed, so a seeded run is the same run every time.
    const std::optional<uint64_t> seed = app->options().seed;
    hand_ = std::make_unique<HumanHand>(seed ? *seed : uint64_t(std::random_device{}()));
  }
}

AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::LogRunEnd() {
  const PointController* points = PointController::instance;
  const std::string gold = std::to_string(points ? points->Gold : 0);
  const LevelController* level = MainLevelManager::ActiveLevel();
  const MainLevelManager* levels = MainLevelManager::instance;
  std::string what;
  if (level && level->isInfinite) {
    what = "endless run ended on floor " + std::to_string(level->ActiveStageNumb + 1);
  } else {
    const int number = MainLevelManager::LastLevelNumb + 1;
    const bool won = levels && levels->GetLastLevel() >= number;
    what = "level " + std::to_string(number) + (won ? " won" : " lost");
  }
  Log::Info("autoplay: at " + Seconds(clock_) + " s " + what + ", gold " + gold);
}

void AutoPlayer::OnFrameBegin() {
  clock_ += Time::unscaledDeltaTime;
  UISystem& ui = scene_.System<UISystem>();
  // The bot also runs in the loading scene, which has no menus: it waits for the game scene.
  const MenuTransition* menus = MenuTransition::instance;
  if (menus == nullptr) return;
  // Overlays sit above the panels and close themselves with their one button.
  if (!overlaysFound_) {
    if (GameObject* canvas = menus->gameObject()->parent()) {
      daily_ = canvas->FindInChildren(MenuPanels::kDaily);
      reward_ = canvas->FindInChildren(MenuPanels::kReward);
    }
    overlaysFound_ = true;
  }
  if (const GameObject* daily = daily_.get(); daily && daily->activeInHierarchy()) {
    ReleaseAll(ui);
    ui.Click(MenuPanels::kDailyClose);
    return;
  }
  if (const GameObject* reward = reward_.get(); reward && reward->activeInHierarchy()) {
    ReleaseAll(ui);
    // The reward picker: a card first (OK shows once one is picked), then OK.
    if (!ui.Click(MenuPanels::kRewardOk)) ui.Click(RewardPanel::kFirstCard);
    return;
  }
  // The native dialog and the video's reward dialog close with their one button.
  if (ui.Click(ModalDialog::kButton) || ui.Click(MarketPanels::kRewardedClose)) {
    ReleaseAll(ui);
    return;
  }
  const GameObject* shown = menus->VisibleMenu();
  if (shown == nullptr) return;  // the camera glides between two views
  if (shown == menus->Menu_Game.get()) {
    runEndLogged_ = false;
    if (GameStateManager::GAME_STATE == GameState::GAME) hand_ ? PlayHuman(ui) : Play(ui);
    return;
  }
  ReleaseAll(ui);
  if (shown == menus->Menu_Main.get()) {
    if (!shopper_.OnMainPanel(ui)) ui.Click(MenuPanels::kPlay);
  } else if (shown == menus->Menu_End.get()) {
    if (!runEndLogged_) LogRunEnd();
    runEndLogged_ = true;
    // Shopping goes through the main panel; play from there starts the stored level, the next one
    // after a win and the same one after a loss, as continue and restart would.
    if (shopper_.WantsToShop())
      ui.Click(MenuPanels::kEndMainMenu);
    else if (!ui.Click(MenuPanels::kContinue))
      ui.Click(MenuPanels::kRestart);
  } else if (shown == menus->Menu_Pause.get()) {
    ui.Click(MenuPanels::kResume);
  } else if (shown == menus->Menu_Deadlist.get()) {
    // A finished list offers its gang's reward, the only way on; otherwise back.
    if (ui.Click(DeadListPanel::kGetReward))
      Log::Info("autoplay: at " + Seconds(clock_) + " s takes a gang's reward");
    else
      ui.Click(MenuPanels::kDeadlistBack);
  } else if (shown == menus->Menu_Market.get()) {
    shopper_.InGunMarket(ui);
  } else if (shown == menus->Menu_Outfit.get()) {
    shopper_.InOutfitMarket(ui);
  } else if (shown == menus->Menu_Settings.get()) {
    ui.Click(MenuPanels::kSettingsBack);
  }
}

void AutoPlayer::Play(UISystem& ui) {
  const PlayerMain* player = PlayerCreator::ActivePlayerMain.get();
  const LevelController* level = MainLevelManager::ActiveLevel();
  if (player == nullptr || player->isDead || level == nullptr) {
    ReleaseAll(ui);
    return;
  }
  const Vector2 at = player->transform().position().xy();

  // The nearest living enemy in sight on the player's floor.
  const BaseEnemy* target = nullptr;
  float nearest = 0;
  if (const EnemyCreator* enemies = EnemyCreator::Require("AutoPlayer"))
    for (const Ref<GameObject>& ref : enemies->CreatedEnemies) {
      const GameObject* object = ref.get();
      const BaseEnemy* enemy = object ? object->GetComponent<BaseEnemy>() : nullptr;
      if (!InSight(enemy, at)) continue;
      const float d = std::fabs(object->transform().position().x - at.x);
      if (target == nullptr || d < nearest) {
        target = enemy;
        nearest = d;
      }
    }
  if (target == nullptr) {
    // Nothing in sight and a tutorial hint waiting for its answer: tap the hinted button, as a
    // newcomer reading the hint would (held one frame, let go the next).
    const TutorialMenu* tutorial = TutorialMenu::instance;  // absent in scenes without the overlay
    const int hinted = tutorial ? tutorial->AwaitedSide() : 0;
    if (hinted != 0 && heldSide_ == 0) {
      Hold(ui, float(hinted));
      return;
    }
    // Nothing in sight: the arm rests, so the next sweep starts level and comes up through the body to
    // the head.
    ReleaseAll(ui);
    return;
  }
  const PlayerWeaponControl* weapon = player->myWeaponControl.get();
  const Gun* gun = weapon ? weapon->myGun.get() : nullptr;
  const GameObject* pivot = weapon ? weapon->WeaponParents.get() : nullptr;
  if (gun == nullptr || pivot == nullptr) return;
  // While the gun reloads the arm goes back to rest, so that the next sweep starts level.
  if (!weapon->isReloaded || weapon->isFiring) {
    ReleaseAll(ui);
    return;
  }
  // A boss dropping onto its floor takes no hits: the sweep starts when it has landed.
  const float floorY = at.y - PlayerCreator::kStartPosition.y;
  if (!Hittable(*target, floorY)) {
    ReleaseAll(ui);
    return;
  }
  const float side = Mathf::Sign(target->transform().position().x - at.x);
  if (heldSide_ != side) Hold(ui, side);
  if (level->LevelState != LevelController::eLevelState::ON_STAGE) return;

  // The zone to shoot: the most worth among those the sweep reaches; any zone at all once the enemy is
  // upon the player.
  const Vector2 muzzle = gun->MuzzlePosition().xy();
  const Vector2 direction = gun->FireDirection();
  const FireLine line(pivot->transform().position().xy(), muzzle, direction);
  const bool close = nearest < kCloseRange;
  const float margin = close ? 0.0f : kAimMargin;
  const Zone* chosen = nullptr;
  int chosenWorth = 0;
  const std::vector<Zone> zones = ZonesOf(*target);
  for (const Zone& zone : zones) {
    const int worth = Preference(*target, zone.type);
    if (line.Reaches(zone.bounds.GetCenter().x, Band(zone.bounds, margin)) &&
        (!chosen || worth < chosenWorth)) {
      chosen = &zone;
      chosenWorth = worth;
    }
  }
  // The arm rose past the zone: it would come back to it only after the top of its sweep. A shot now
  // (wherever it goes) brings the arm back to rest sooner, for the next sweep to start level.
  if (chosen && !close && weapon->RotationDirection > 0 &&
      line.HeightAt(chosen->bounds.GetCenter().x, weapon->AimAngle()) > Band(chosen->bounds, margin).second) {
    ReleaseAll(ui);
    return;
  }
  for (const Zone& zone : zones) {
    if (!close && &zone != chosen) continue;
    if (Aimed(zone.bounds, Band(zone.bounds, margin), muzzle, direction, kShotReach)) {
      ReleaseAll(ui);  // the shot
      return;
    }
  }
}

void AutoPlayer::PlayHuman(UISystem& ui) {
  const PlayerMain* player = PlayerCreator::ActivePlayerMain.get();
  const LevelController* level = MainLevelManager::ActiveLevel();
  const EnemyCreator* enemies = EnemyCreator::Require("AutoPlayer");
  if (player == nullptr || player->isDead || level == nullptr || enemies == nullptr) {
    ReleaseAll(ui);
    humanTarget_ = nullptr;
    return;
  }
  const Vector2 at = player->transform().position().xy();
  const float floorY = at.y - PlayerCreator::kStartPosition.y;

  // The nearest enemy on each side that can be shot (a boss dropping onto its floor is not yet there).
  Ref<GameObject> nearest[2];
  float distance[2] = {0, 0};
  for (const Ref<GameObject>& ref : enemies->CreatedEnemies) {
    const GameObject* object = ref.get();
    const BaseEnemy* enemy = object ? object->GetComponent<BaseEnemy>() : nullptr;
    if (!InSight(enemy, at) || !Hittable(*enemy, floorY)) continue;
    const float dx = object->transform().position().x - at.x;
    const int k = dx < 0 ? 0 : 1;
    if (!nearest[k] || std::fabs(dx) < distance[k]) {
      nearest[k] = ref;
      distance[k] = std::fabs(dx);
    }
  }
  // One side at a time: the other side is seen once the watched one is clear.
  const int watched = watchedSide_ < 0 ? 0 : 1;
  int k = watched;
  if (watchedSide_ == 0 || !nearest[watched]) k = nearest[1] ? 1 : 0;
  const Ref<GameObject>& target = nearest[k];
  if (!target) {
    humanTarget_ = nullptr;
    // A tutorial hint waiting for its answer: the hinted button is tapped after a reaction, held one
    // frame and let go the next.
    const TutorialMenu* tutorial = TutorialMenu::instance;  // absent in scenes without the overlay
    const int hinted = tutorial ? tutorial->AwaitedSide() : 0;
    if (hinted == 0 || heldSide_ != 0) {
      ReleaseAll(ui);
      hintSeen_ = false;
      return;
    }
    if (!hintSeen_) {
      hintSeen_ = true;
      pressAt_ = clock_ + hand_->ReactionSeconds();
    }
    if (clock_ >= pressAt_) Hold(ui, float(hinted));
    return;
  }
  hintSeen_ = false;
  watchedSide_ = k == 0 ? -1.0f : 1.0f;
  if (!(humanTarget_ == target.get())) {
    // A new enemy to shoot: a reaction before the press. A hold on the last one lets go (and fires).
    ReleaseAll(ui);
    humanTarget_ = target;
    pressAt_ = clock_ + hand_->ReactionSeconds();
    return;
  }

  const PlayerWeaponControl* weapon = player->myWeaponControl.get();
  const Gun* gun = weapon ? weapon->myGun.get() : nullptr;
  const GameObject* pivot = weapon ? weapon->WeaponParents.get() : nullptr;
  if (gun == nullptr || pivot == nullptr) return;
  // The next press waits for the gun to be ready and for the eye to see it is.
  const bool ready = weapon->isReloaded && !weapon->isFiring;
  if (ready && !wasReady_) pressAt_ = std::max(pressAt_, clock_ + hand_->RepressSeconds());
  wasReady_ = ready;
  if (heldSide_ == 0) {
    if (!ready || clock_ < pressAt_ || level->LevelState != LevelController::eLevelState::ON_STAGE) return;
    Hold(ui, watchedSide_);
    holdOffset_ = hand_->AimOffsetDegrees();
    const float shortHold = hand_->ShortHoldSeconds();
    holdEndsAt_ = shortHold < 0 ? -1 : clock_ + shortHold;
    return;
  }
  if (!ready) return;  // the arm waits, as does the thumb

  // Let go when the arm reaches the head's angle plus this hold's offset, or when a short hold ends,
  // or when the arm has turned down from the top of its sweep.
  const BaseEnemy* enemy = target->GetComponent<BaseEnemy>();
  const std::vector<Zone> zones = ZonesOf(*enemy);
  const Zone* aim = nullptr;
  for (const Zone& zone : zones)
    if (aim == nullptr || zone.type == HitData::eType::HEAD) aim = &zone;
  if (aim == nullptr) return;
  const FireLine line(pivot->transform().position().xy(), gun->MuzzlePosition().xy(), gun->FireDirection());
  const b2Vec2 head = aim->bounds.GetCenter();
  const float wanted = std::min(AngleFor(line, head.x, head.y) + holdOffset_, kSweepHigh - 0.5f);
  const bool shortOver = holdEndsAt_ >= 0 && clock_ >= holdEndsAt_;
  if (shortOver || weapon->AimAngle() >= wanted || weapon->RotationDirection < 0) ReleaseAll(ui);
}

void AutoPlayer::Hold(UISystem& ui, float side) {
  ReleaseAll(ui);
  if (ui.Press(side > 0 ? HudPanel::kRightShot : HudPanel::kLeftShot)) heldSide_ = side;
}

void AutoPlayer::ReleaseAll(UISystem& ui) {
  if (heldSide_ > 0) ui.Release(HudPanel::kRightShot);
  if (heldSide_ < 0) ui.Release(HudPanel::kLeftShot);
  heldSide_ = 0;
}
