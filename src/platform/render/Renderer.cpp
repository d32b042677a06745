/*
 * Base defaults: depth comes from the transform, and nothing is culled unless overridden.
 */
#include "platform/render/Renderer.h"

#include "platform/core/GameObject.h"

float Renderer::depth() const {
  return transform().depth();
}

bool Renderer::OutsideView(const Affine2&, float, float, float, float) const {
  return false;
}
