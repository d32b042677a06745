#include "enemies/DestroyWhenEmpty.h"

#include "platform/core/Scene.h"

void DestroyWhenEmpty::Start() {
  hadChildren_ = !gameObject()->children().empty();
}

void DestroyWhenEmpty::LateUpdate() {
  // Children destroyed in a frame leave the list at that frame's end; this sees them gone a frame later.
  if (hadChildren_ && gameObject()->children().empty()) Destroy(gameObject());
}
