/*
 * Repaints the glow every frame from the button's state; no button counts as idle.
 */
#include "player/ShotButtonHint.h"

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

void ShotButtonHint::LateUpdate() {
  const Button* b = button.get();
  if (Graphic* g = glow.get()) g->color = b && b->isPressed() ? held : idle;
}
