#pragma once

#include <vector>

#include "menus/RewardItem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Sprite;

// A small gold-gift panel: a row of face-down cards and an OK button that closes it. The player picks
// one card: it turns over, shows its amount and pays it, the other cards can no longer be picked, and
// the OK button appears. Each time the panel is shown its selection sequence starts over (it waits a
// frame) and the cards are face down again.
class RewardMenu : public Component {
 public:
  std::vector<RewardItem> RewardItems;
  Ref<GameObject> objBtnOk;
  Sprite* GoldIcon = nullptr;
  Sprite* CardBackIcon = nullptr;  // what a face-down card shows, tilted

  // The card at `index` is picked (only the first pick of a showing counts).
  void OnClick_Card(int index);
  // Hides the OK button and the panel.
  void OnClick_Ok();

  // The card picked in this showing, or -1.
  int picked() const { return picked_; }
  int selectStarts() const { return selectStarts_; }

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  Sequence ISelectReward();

  int picked_ = -1;
  int selectStarts_ = 0;
};
