#include "menus/MenuSounds.h"

#include "services/InGameAudioControl.h"

void MenuSounds::PlayClick() {
  // Volume 0 plays the clip at its own volume.
  if (InGameAudioControl* audio = InGameAudioControl::instance) audio->PlayAudio(audio->NormalButtonClick, 0);
}
