/*
 * Puts the gold amount into the reward dialog, plays the sound and opens the dialog, which stays
 * until OnClick_Close hides it.
 */
#include "menus/VideoAdRewardMenu.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "services/InGameAudioControl.h"

namespace {
constexpr std::string_view kSelf = "VideoAdRewardMenu";
}  // namespace

void VideoAdRewardMenu::Awake() {
  RegisterInstance();
}

void VideoAdRewardMenu::OnDestroy() {
  ClearInstance();
}

void VideoAdRewardMenu::ShowRewarded(int added) {
  // A missing label, sound player or dialog skips just its own step. The label is written before
  // the dialog opens, so the last reward's amount does not show.
  if (Text* amount = txtAmount.get()) {
    std::string label = "+";
    label += std::to_string(added);
    amount->text = std::move(label);
  }
  if (InGameAudioControl* audio = InGameAudioControl::Require(kSelf))
    audio->PlayAudio(audio->DeadListFinish, 0);
  if (GameObject* dialog = dlgRewarded.get()) dialog->SetActive(true);
}

void VideoAdRewardMenu::OnClick_Close() {
  if (GameObject* dialog = dlgRewarded.get()) dialog->SetActive(false);
}
