#pragma once

// The game scene after its first frame (GameUi) with handles on the game's own player, its gun and the
// bullet factory: what the player tests look at.

#include <vector>

#include "platform/core/GameObject.h"
#include "player/AmmoCreator.h"
#include "player/CommonGun.h"
#include "player/Gun.h"
#include "player/PlayerCreator.h"
#include "player/PlayerMain.h"
#include "player/PlayerWeaponControl.h"
#include "support/GameUi.h"

struct ArmedGame : GameUi {
  using GameUi::GameUi;

  static PlayerMain* player() { return PlayerCreator::ActivePlayerMain.get(); }
  static PlayerWeaponControl& weapon() { return *player()->myWeaponControl; }
  static Gun* gun() { return weapon().myGun.get(); }
  void Step(int frames = 1) { t.StepFrames(frames); }
  // Bullets the factory made that still exist.
  std::vector<GameObject*> LiveBullets() const {
    std::vector<GameObject*> out;
    for (const Ref<GameObject>& bullet : ammo->CreatedArrows)
      if (bullet) out.push_back(bullet.get());
    return out;
  }
  AmmoCreator* ammo = AmmoCreator::instance;
  CommonGun* guns = CommonGun::instance;
};
