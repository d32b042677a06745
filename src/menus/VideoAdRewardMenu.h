#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"

// The small dialog that confirms the gold of a rewarded video watched to the end.
class VideoAdRewardMenu : public Component, public SingleInstance<VideoAdRewardMenu> {
 public:
  // The reward dialog, hidden until a reward is granted.
  Ref<GameObject> dlgRewarded;

  // Plays DeadListFinish at its own volume and shows the dialog.
  void ShowRewarded();
  // The dialog's close button.
  void OnClick_Close();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
