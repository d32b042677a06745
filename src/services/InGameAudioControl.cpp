#include "services/InGameAudioControl.h"

void InGameAudioControl::Awake() {
  instance = this;
}

void InGameAudioControl::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void InGameAudioControl::StartMusicGame() {
  ++musicGameCount_;
}
