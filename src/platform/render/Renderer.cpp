/*
 * Supplies the base-class defaults: depth from world z, and no culling.
 */
#include "platform/render/Renderer.h"

#include "platform/core/GameObject.h"

float Renderer::depth() const {
  return transform().position().z;
}

bool Renderer::OutsideView(const Affine2&, float, float, float, float) const {
  return false;
}
