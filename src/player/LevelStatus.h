#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;

// One pip of the HUD's stage-progress row: lit once its floor is cleared (the last pip is the boss).
class LevelStatus : public Component {
 public:
  // The lit face of the pip, shown over its dark base.
  Ref<Image> imgFront;

  void Activate();
  void Deactivate();
  bool isLit() const;
};
