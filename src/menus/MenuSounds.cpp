#include "menus/MenuSounds.h"

#include "services/InGameAudioControl.h"

namespace {
constexpr std::string_view kSelf = "MenuSounds";
}  // namespace

void MenuSounds::PlayClick() {
  // Volume 0 plays the clip at its own volume.
  if (InGameAudioControl* audio = InGameAudioControl::Require(kSelf))
    audio->PlayAudio(audio->NormalButtonClick, 0);
}
