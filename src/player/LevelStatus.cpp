/*
 * Switches one pip's lit face by activating its object, whose active flag is the only state; an
 * unset face reads unlit.
 */
#include "player/LevelStatus.h"

#include "platform/ui/Image.h"

void LevelStatus::Activate() {
  if (Image* front = imgFront.get()) front->gameObject()->SetActive(true);
}

void LevelStatus::Deactivate() {
  if (Image* front = imgFront.get()) front->gameObject()->SetActive(false);
}

bool LevelStatus::isLit() const {
  const Image* front = imgFront.get();
  return front && front->gameObject()->activeSelf();
}
