#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

// The player's selected gun and outfit, stored as positions in the gun and outfit lists.
// The ids are not checked against the lists; callers only pass ids taken from them.
class CommonPlayerSettings : public Component, public SingleInstance<CommonPlayerSettings> {
 public:
  static constexpr std::string_view SELECTED_GUN = "SELECTED_GUN";
  static constexpr std::string_view PREF_PLAYER_OUTFIT = "PREF_PLAYER_OUTFIT";

  static int GetPlayerGunId();
  static void SetPlayerGunId(int id);
  static int GetPlayerOutfitId();
  static void SetPlayerOutfitId(int id);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
