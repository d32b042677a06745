#include "menus/DailyRewardMenuItem.h"

#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"

namespace {
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

void DailyRewardMenuItem::SetText(int reward, int dayId) {
  if (Text* t = txtReward.get()) t->text = std::to_string(reward);
  if (Text* t = txtDay.get()) t->text = "DAY " + std::to_string(dayId);
}

void DailyRewardMenuItem::SetState(bool isTaken) {
  SetShown(TakenReward, isTaken);
  SetShown(CurrentReward, false);
  SetShown(FutureReward, !isTaken);
}

void DailyRewardMenuItem::ShowGun(Sprite* gunIcon) {
  Image* icon = Icon.get();
  if (!icon || !gunIcon) return;
  icon->sprite = gunIcon;
  icon->color = Color::white();
  // The coin's ring goes with the coin.
  if (Transform* ring = icon->transform().Find("Ring")) ring->gameObject().SetActive(false);
  // Guns are wide: the picture takes the room of two coins, to the left of the amount.
  if (auto* rect = icon->gameObject()->GetComponent<UIElement>()) rect->size = {150, 64};
  icon->transform().localPosition.x -= 40;
}

void DailyRewardMenuItem::GetReward() {
  StartSequence("IGetReward", IGetReward());
}

Sequence DailyRewardMenuItem::IGetReward() {
  // Off and on again, so today's look starts its animation from the beginning. The look of a day to
  // come keeps the state the tile was built with.
  SetShown(TakenReward, false);
  SetShown(CurrentReward, false);
  SetShown(CurrentReward, true);
  co_await NextFrame();
}
