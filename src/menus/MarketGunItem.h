#pragma once

#include <cstdint>

#include "menus/GunStatBars.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GunItem;
class Image;
class Text;

// One gun tile of the gun market: the gun's picture, its name, "LEVEL n" and its stat bars, with a
// locked look (the gun's outline in slate under a padlock) for a gun not owned and an equipped look
// with the info badge.
class MarketGunItem : public Component {
 public:
  Ref<Image> imgIcon;       // the gun's icon; the picture's details are drawn over it
  Ref<GameObject> objIcon;  // where the picture is built (the tile's icon box)
  Ref<Text> txtName;
  Ref<Text> txtLevel;
  Ref<GameObject> objUnbuyed;    // the locked look
  Ref<GameObject> objSelected;   // the equipped look
  Ref<GameObject> objInfo;       // the info badge, shown with the equipped look
  GunStatBars statBars;          // damage, bullets, reload: the gun's current stats
  GunItem* myGunItem = nullptr;  // into CommonGun::Guns, which never changes in size
  int32_t myPageId = 0;

  void Initialize(GunItem* gun, int pageId);
  // "LEVEL n", the stat bars and the look for ownership and the equipped gun.
  void Refresh();
  void SetUnbuyed();
  void SetSelected(bool isSelected);
  // The tile's button: equips the gun; a tap on the equipped gun opens the info panel.
  void OnClick();

  bool isUnlocked() const;
  // The gun becomes owned (stored).
  void Unlock();
};
