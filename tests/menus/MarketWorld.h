#pragma once

// The game scene as GameScene wires it, with the store written before the first frame (gold, owned
// items), and what the market tests press and read. Header-only, for the market tests.

#include <map>
#include <string>
#include <string_view>

#include "gameflow/PointController.h"
#include "menus/MarketGunMenu.h"
#include "menus/MarketOutfitMenu.h"
#include "menus/MenuTransition.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "player/CommonGun.h"
#include "scenes/MarketPanels.h"
#include "scenes/MenuPanels.h"
#include "services/InGameAudioControl.h"
#include "support/GameSceneWorld.h"

class MarketWorld : public GameSceneWorld {
 public:
  // `gold` is stored before the first frame; `owned` gun names are stored as owned.
  explicit MarketWorld(int gold = 0, std::initializer_list<const char*> ownedGuns = {},
                       std::map<std::string, std::string> replaced = {}, uint64_t seed = 1)
      : GameSceneWorld(std::move(replaced), seed) {
    PlayerPrefs::SetInt(PointController::PREF_GOLD, gold);
    for (const char* name : ownedGuns) PlayerPrefs::SetInt(std::string("GUN_") + name + "IS_UNLOCKED", 1);
    t.StepFrames(2);
    gunMarket = MarketGunMenu::instance;
    outfitMarket = MarketOutfitMenu::instance;
  }

  void OpenGunMarket() {
    Click(MenuPanels::kMarketGun);
    t.StepSeconds(0.6f);
  }
  void OpenOutfitMarket() {
    Click(MenuPanels::kMarketOutfit);
    t.StepSeconds(0.6f);
  }
  int Gold() const { return PointController::instance->Gold; }
  int StoredGold() const { return PlayerPrefs::GetInt(PointController::PREF_GOLD, 0); }
  bool Owns(std::string_view gun) const {
    return PlayerPrefs::GetInt("GUN_" + std::string(gun) + "IS_UNLOCKED", 0) == 1;
  }
  // Whether one of the effect players is playing the clip now.
  static bool Playing(const AudioClipRef& clip) {
    for (const Ref<AudioSource>& slot : InGameAudioControl::instance->source)
      if (const AudioSource* s = slot.get(); s && s->clip == clip && s->isPlaying()) return true;
    return false;
  }
  // A pointer drag across the page view: down at its centre, moved by dx canvas units in steps, up.
  void Drag(float dx) {
    const float y = -92;
    ui().PointerDownCanvas(1, {0, y});
    t.StepFrames(1);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
      ui().PointerMoveCanvas(1, {dx * static_cast<float>(i) / steps, y});
      t.StepFrames(1);
    }
    ui().PointerUpCanvas(1, {dx, y});
    t.StepFrames(1);
  }
  // Whether the tile of gun id k shows the lit (selected) look.
  bool Lit(int k) const {
    const MarketGunItem* tile = gunMarket->Guns[k].get();
    return tile->objSelected->activeSelf();
  }
  bool LockedLook(int k) const { return gunMarket->Guns[k]->objUnbuyed->activeSelf(); }

  MarketGunMenu* gunMarket = nullptr;
  MarketOutfitMenu* outfitMarket = nullptr;
};
