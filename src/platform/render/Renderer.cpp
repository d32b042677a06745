#include "platform/render/Renderer.h"

#include "platform/core/GameObject.h"

float Renderer::depth() const {
  return transform().position().z;
}
