/*
 * Looks up an outfit's parts by child name on each call and stores nothing; the sprite getters
 * read through the renderer getters and pass null on.
 */
#include "player/Outfit.h"

#include "platform/render/SpriteRenderer.h"

SpriteRenderer* Outfit::PartRenderer(std::string_view part) const {
  // The first name match decides: if it has no renderer the result is null, and later namesakes
  // are not tried.
  for (const auto& child : gameObject()->children())
    if (child->name == part) return child->GetComponent<SpriteRenderer>();
  return nullptr;
}

Sprite* Outfit::GetBodySprite() const {
  const SpriteRenderer* renderer = GetBodyRenderer();
  return renderer ? renderer->sprite : nullptr;
}

SpriteRenderer* Outfit::GetBodyRenderer() const {
  return PartRenderer("body");
}

Sprite* Outfit::GetHeadSprite() const {
  const SpriteRenderer* renderer = GetHeadRenderer();
  return renderer ? renderer->sprite : nullptr;
}

SpriteRenderer* Outfit::GetHeadRenderer() const {
  return PartRenderer("head");
}
