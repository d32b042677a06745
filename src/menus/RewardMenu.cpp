/*
 * Runs one pick per showing. OnEnable turns the cards face down and clears picked_, OnClick_Card
 * turns and pays one card, and OnClick_Ok hides the panel. Once set, picked_ blocks further picks
 * until the next OnEnable.
 */
#include "menus/RewardMenu.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// The look of a card not picked yet: the card-back icon tilted, a question mark for its amount.
constexpr float kFaceDownTurn = 18;
}  // namespace

void RewardMenu::Start() {
  if (GameObject* ok = objBtnOk.get()) ok->SetActive(false);
}

void RewardMenu::OnEnable() {
  picked_ = -1;
  for (RewardItem& card : RewardItems) {
    if (Image* icon = card.imgIcon.get()) {
      icon->transform().localRotation = kFaceDownTurn;
      if (CardBackIcon) icon->sprite = CardBackIcon;
    }
    if (Text* t = card.txtVal.get()) t->text.assign(1, '?');
  }
  StopAllSequences();
  StartSequence("ISelectReward", ISelectReward());
}

// Only counts its start and waits a frame; the picking itself is driven by OnClick_Card.
Sequence RewardMenu::ISelectReward() {
  ++selectStarts_;
  co_await NextFrame();
}

void RewardMenu::OnClick_Card(int index) {
  // This check and the assignment below come before the payout, so a second tap pays nothing. With
  // three cards, only indexes 0 to 2 pass.
  if (picked_ >= 0 || index < 0 || index >= int(RewardItems.size())) return;
  picked_ = index;
  RewardItem& card = RewardItems[size_t(index)];
  card.Refresh(GoldIcon);
  card.GetReward();
  if (GameObject* ok = objBtnOk.get()) ok->SetActive(true);
}

void RewardMenu::OnClick_Ok() {
  if (GameObject* ok = objBtnOk.get()) ok->SetActive(false);
  gameObject()->SetActive(false);
}
