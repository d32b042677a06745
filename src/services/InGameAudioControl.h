#pragma once

#include "platform/core/Component.h"

// The sound and music player. For now it counts how often the music was moved to its game part.
class InGameAudioControl : public Component {
 public:
  static inline InGameAudioControl* instance = nullptr;

  // Moves the music on to its in-game part.
  void StartMusicGame();

  int musicGameCount() const { return musicGameCount_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int musicGameCount_ = 0;
};
