#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"
#include "player/GunItem.h"

class Template;

// The gun catalogue: the player's guns (gun id = index in Guns), the gunmen's guns (index = the gunman's
// GunId) and the two templates every gun shares, the laser sight and the spent shell. The lists are
// authored and never change in size, so a GunItem* into them stays valid for the scene's life.
class CommonGun : public Component, public SingleInstance<CommonGun> {
 public:
  CommonGun() = default;
  // The lists are given before the component is created, so they are there when it initialises them.
  CommonGun(std::vector<GunItem> guns, std::vector<GunItem> enemyGuns, const Template* laser,
            const Template* shell)
      : prfLaser(laser), prfShell(shell), Guns(std::move(guns)), EnemyGuns(std::move(enemyGuns)) {}

  // An object with a line-drawing child whose second point is the far end of the sight.
  const Template* prfLaser = nullptr;
  // Thrown out for every bullet; has a dynamic physics body.
  const Template* prfShell = nullptr;
  std::vector<GunItem> Guns;
  // Fire with their authored stats: never initialised, never upgraded.
  std::vector<GunItem> EnemyGuns;

  // Guns[gunId], or null (with an error line) for an id outside the list.
  GunItem* FindGun(int gunId);
  GunItem* FindEnemyGun(int gunId);

 protected:
  // Registers the instance and initialises every player gun, in list order.
  void Awake() override;
  void OnDestroy() override;
};
