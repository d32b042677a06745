#include "menus/MarketMenu.h"

#include <string>

#include "menus/MenuTransition.h"
#include "platform/ui/Text.h"
#include "player/CameraFollow.h"

namespace {
constexpr std::string_view kSelf = "MarketMenu";
}  // namespace

void MarketMenu::Awake() {
  (market_ == eMarket::GUN ? gunMarket_ : outfitMarket_) = this;
}

void MarketMenu::OnDestroy() {
  MarketMenu*& slot = market_ == eMarket::GUN ? gunMarket_ : outfitMarket_;
  if (slot == this) slot = nullptr;
}

void MarketMenu::SetGoldText(int gold) {
  shownGold_ = gold;
  ++goldTextCount_;
  if (Text* t = txtGold.get()) t->text = std::to_string(gold);
}

void MarketMenu::OnClick_Back() {
  StartSequence("IStartMain", IStartMain());
}

Sequence MarketMenu::IStartMain() {
  if (CameraFollow* camera = CameraFollow::Require(kSelf)) camera->SetMainMenu();
  if (MenuTransition* menus = MenuTransition::Require(kSelf)) menus->Activate(nullptr);
  co_await WaitForSeconds(kBackSeconds);
  if (MenuTransition* menus = MenuTransition::Require(kSelf)) menus->Activate(menus->Menu_Main);
  co_await NextFrame();
}
