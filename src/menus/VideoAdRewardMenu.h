#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"

class Text;

// The small dialog that confirms the gold of a rewarded video watched to the end.
class VideoAdRewardMenu : public Component, public SingleInstance<VideoAdRewardMenu> {
 public:
  // The reward dialog, hidden until a reward is granted.
  Ref<GameObject> dlgRewarded;
  Ref<Text> txtAmount;  // "+<gold added>"

  // Plays DeadListFinish at its own volume and shows the dialog with the gold that was added (less than
  // the reward when the purse was near its top).
  void ShowRewarded(int added);
  // The dialog's close button.
  void OnClick_Close();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
