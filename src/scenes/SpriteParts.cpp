/*
 * Creates the sprite drawers that figures and other templates are composed of. The helpers that
 * add a child place it first, then leave the drawing to AddSprite, so size, colour and pivot are
 * set in one place.
 */
#include "scenes/SpriteParts.h"

#include "platform/render/SpriteLibrary.h"

namespace sprite_parts {

SpriteRenderer* AddSprite(GameObject& object, std::string_view sprite, Color color, Vector2 size,
                          Vector2 pivot) {
  auto* r = object.AddComponent<SpriteRenderer>(SpriteLibrary::Get(sprite), color, size);
  r->pivot = pivot;
  return r;
}

SpriteRenderer* AddPart(GameObject& parent, const std::string& name, std::string_view sprite, Color color,
                        Vector2 size, Vector3 at, Vector2 pivot) {
  GameObject* part = parent.CreateChild(name);
  part->transform().localPosition = at;
  return AddSprite(*part, sprite, color, size, pivot);
}

SpriteRenderer* AddLookPart(GameObject& parent, const std::string& name, const LookContent::Part& part,
                            Color color, float depth, float scale) {
  GameObject* child = parent.CreateChild(name);
  // Only x and y are scaled, as depth just orders the layers: an offset of 0.5 at scale 0.2 lands
  // at 0.1.
  child->transform().localPosition = {part.offset.x * scale, part.offset.y * scale, depth};
  child->transform().localRotation = part.rotation;
  return AddSprite(*child, part.sprite, color, {part.size.x * scale, part.size.y * scale}, part.pivot);
}

// Uses the default scale of 1, so these parts are in world units.
void AddLookParts(GameObject& parent, const LookContent::Parts& parts) {
  for (const LookContent::Part& part : parts)
    AddLookPart(parent, part.part, part, part.color.color, part.depth);
}

}  // namespace sprite_parts
