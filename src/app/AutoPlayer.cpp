#include "app/AutoPlayer.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_shape.h>

#include <cmath>
#include <vector>

#include "enemies/BaseArmor.h"
#include "enemies/BaseEnemy.h"
#include "enemies/ColliderEventHandler.h"
#include "enemies/EnemyCreator.h"
#include "gameflow/GameStateManager.h"
#include "levels/LevelController.h"
#include "levels/MainLevelManager.h"
#include "menus/MenuTransition.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ConvexShape.h"
#include "platform/ui/UISystem.h"
#include "player/Gun.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "player/PlayerWeaponControl.h"
#include "scenes/HudPanel.h"
#include "scenes/MenuPanels.h"

namespace {

// Enemies farther than this above or below the player (world units) are on another floor.
constexpr float kSameFloor = 1.6f;

struct Zone {
  const Collider2D* collider = nullptr;
  HitData::eType type = HitData::eType::BODY;
};

// The hit zones of an enemy: the objects below it that relay contacts to it, with their colliders.
std::vector<Zone> ZonesOf(const BaseEnemy& enemy) {
  std::vector<Zone> zones;
  for (const ColliderEventHandler* relay :
       enemy.gameObject()->GetComponentsInChildren<ColliderEventHandler>())
    if (const Collider2D* collider = relay->gameObject()->GetComponent<Collider2D>())
      zones.push_back({collider, relay->Type});
  return zones;
}

bool Wears(const BaseEnemy& enemy, BaseArmor::eType type) {
  for (const Ref<BaseArmor>& slot : enemy.Armors)
    if (const BaseArmor* piece = slot.get(); piece && piece->Type == type) return true;
  return false;
}

// Whether the ray from origin along the unit direction meets the collider's shape within reach (or
// starts inside it).
bool RayMeets(const Collider2D& collider, Vector2 origin, Vector2 direction, float reach) {
  ConvexShape shape;
  if (!collider.BuildShape(collider.transform().localToWorldMatrix(), shape) || !shape.shape()) return false;
  b2Transform identity;
  identity.SetIdentity();
  const b2Vec2 from(origin.x, origin.y);
  if (shape.shape()->TestPoint(identity, from)) return true;
  b2RayCastInput input;
  input.p1 = from;
  input.p2 = b2Vec2(origin.x + direction.x * reach, origin.y + direction.y * reach);
  input.maxFraction = 1;
  b2RayCastOutput output;
  return shape.shape()->RayCast(&output, input, identity, 0);
}

// The zone a shot at this enemy should meet: the head where no helmet covers it, else the body where
// no armour covers it, else the helmet (which comes off first).
HitData::eType BestZone(const BaseEnemy& enemy) {
  if (!Wears(enemy, BaseArmor::eType::HEAD)) return HitData::eType::HEAD;
  if (!Wears(enemy, BaseArmor::eType::BODY)) return HitData::eType::BODY;
  return HitData::eType::HEAD;
}

}  // namespace

AutoPlayer::AutoPlayer(Scene& scene) : scene_(scene) {}

void AutoPlayer::OnFrameBegin() {
  UISystem& ui = scene_.System<UISystem>();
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
    ui.Click(MenuPanels::kRewardOk);
    return;
  }
  const GameObject* shown = menus->VisibleMenu();
  if (shown == nullptr) return;  // the camera glides between two views
  if (shown == menus->Menu_Game.get()) {
    if (GameStateManager::GAME_STATE == GameState::GAME) Play(ui);
    return;
  }
  ReleaseAll(ui);
  if (shown == menus->Menu_Main.get()) {
    ui.Click(MenuPanels::kPlay);
  } else if (shown == menus->Menu_End.get()) {
    if (!ui.Click(MenuPanels::kContinue)) ui.Click(MenuPanels::kRestart);
  } else if (shown == menus->Menu_Pause.get()) {
    ui.Click(MenuPanels::kResume);
  } else if (shown == menus->Menu_Deadlist.get()) {
    ui.Click(MenuPanels::kDeadlistBack);
  } else if (shown == menus->Menu_Market.get()) {
    ui.Click(MenuPanels::kMarketGunBack);
  } else if (shown == menus->Menu_Outfit.get()) {
    ui.Click(MenuPanels::kMarketOutfitBack);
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

  // The nearest living enemy on the player's floor.
  const BaseEnemy* target = nullptr;
  float nearest = 0;
  if (const EnemyCreator* enemies = EnemyCreator::instance)
    for (const Ref<GameObject>& ref : enemies->CreatedEnemies) {
      const GameObject* object = ref.get();
      const BaseEnemy* enemy = object ? object->GetComponent<BaseEnemy>() : nullptr;
      if (enemy == nullptr || enemy->isDead || !object->activeInHierarchy()) continue;
      const Vector2 p = object->transform().position().xy();
      if (std::fabs(p.y - at.y) > kSameFloor) continue;
      const float d = std::fabs(p.x - at.x);
      if (target == nullptr || d < nearest) {
        target = enemy;
        nearest = d;
      }
    }
  if (target == nullptr) {
    // Nothing to shoot at: keep aiming on a floor (a release would waste the shot), let go on a climb,
    // where a release is dropped anyway.
    if (level->LevelState != LevelController::eLevelState::ON_STAGE) ReleaseAll(ui);
    return;
  }

  const float side = Mathf::Sign(target->transform().position().x - at.x);
  if (heldSide_ != side) Hold(ui, side);

  const PlayerWeaponControl* weapon = player->myWeaponControl.get();
  const Gun* gun = weapon ? weapon->myGun.get() : nullptr;
  if (gun == nullptr || !weapon->isReloaded || weapon->isFiring) return;
  if (level->LevelState != LevelController::eLevelState::ON_STAGE) return;
  // The arm turned down at the top of its sweep: the best zone was out of reach on the way up.
  if (weapon->RotationDirection < 0) sweptTop_ = true;

  const Vector2 muzzle = gun->MuzzlePosition().xy();
  const Vector2 direction = gun->FireDirection();
  const HitData::eType best = BestZone(*target);
  const bool anyZone = sweptTop_ || nearest < kCloseRange;
  for (const Zone& zone : ZonesOf(*target)) {
    if (zone.type != best && !anyZone) continue;
    if (RayMeets(*zone.collider, muzzle, direction, kShotReach)) {
      ReleaseAll(ui);  // the shot
      return;
    }
  }
}

void AutoPlayer::Hold(UISystem& ui, float side) {
  ReleaseAll(ui);
  if (ui.Press(side > 0 ? HudPanel::kRightShot : HudPanel::kLeftShot)) heldSide_ = side;
  sweptTop_ = false;
}

void AutoPlayer::ReleaseAll(UISystem& ui) {
  if (heldSide_ > 0) ui.Release(HudPanel::kRightShot);
  if (heldSide_ < 0) ui.Release(HudPanel::kLeftShot);
  heldSide_ = 0;
}
