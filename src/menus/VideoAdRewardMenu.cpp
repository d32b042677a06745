/*
 * Plays a sound and opens the reward dialog, which stays until OnClick_Close hides it. The sound
 * player and the dialog are checked separately, so either one works without the other.
 */
#include "menus/VideoAdRewardMenu.h"

#include "platform/core/GameObject.h"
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

void VideoAdRewardMenu::ShowRewarded() {
  if (InGameAudioControl* audio = InGameAudioControl::Require(kSelf))
    audio->PlayAudio(audio->DeadListFinish, 0);
  if (GameObject* dialog = dlgRewarded.get()) dialog->SetActive(true);
}

void VideoAdRewardMenu::OnClick_Close() {
  if (GameObject* dialog = dlgRewarded.get()) dialog->SetActive(false);
}
