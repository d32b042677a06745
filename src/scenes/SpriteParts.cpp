/*
 * Adds tinted library sprites to objects for the template builders. AddPart makes and places a
 * child, then leaves the drawing to AddSprite, so both set up a renderer alike; the renderer is
 * returned for further changes.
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

}  // namespace sprite_parts
