/*
 * Switches the elevator light between its two colours, if a renderer is set.
 */
#include "levels/Elevator.h"

#include "platform/render/SpriteRenderer.h"

void Elevator::SetLight(bool state) {
  if (SpriteRenderer* light = Light.get()) light->color = state ? OnLight : OffLight;
}
