/*
 * Turns a card's type into gold. Refresh and GetReward both take the sum from Amount, so the shown
 * and the paid gold agree, and a sum of 0 stops both early.
 */
#include "menus/RewardItem.h"

#include <string>
#include <utility>

#include "gameflow/PointController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

int RewardItem::Amount() const {
  switch (Type) {
    case eType::GOLD_50:
      return 50;
    case eType::GOLD_100:
      return 100;
    // Also covers GOLD_200, which has the same value; a case of its own would be a duplicate label
    // and not compile.
    case eType::GOLD_150:
      return 150;
    default:
      return 0;
  }
}

void RewardItem::Refresh(Sprite* goldIcon) {
  Image* icon = imgIcon.get();
  if (icon) icon->transform().localRotation = 0;
  const int amount = Amount();
  if (amount == 0) return;
  if (Text* t = txtVal.get()) {
    std::string label = "+";
    label += std::to_string(amount);
    t->text = std::move(label);
  }
  if (icon) icon->sprite = goldIcon;
}

void RewardItem::GetReward() const {
  const int amount = Amount();
  if (amount == 0) return;
  if (PointController* points = PointController::Require("RewardItem")) points->AddRewardGold(amount);
}
