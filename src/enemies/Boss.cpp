/*
 * Looks up a boss's head and body drawers by child name under the root's first child, and
 * remembers each drawer whose sprite was asked for.
 */
#include "enemies/Boss.h"

#include "platform/render/SpriteRenderer.h"

SpriteRenderer* Boss::FindPart(const char* partName) const {
  const GameObject* root = gameObject();
  if (root == nullptr || root->children().empty()) return nullptr;
  // Searches direct children only, and the first match decides: without a SpriteRenderer on it the
  // result is null.
  for (const auto& child : root->children().front()->children())
    if (child->name == partName) return child->GetComponent<SpriteRenderer>();
  return nullptr;
}

Sprite* Boss::GetHeadSprite() {
  HeadRenderer = FindPart("head");
  return HeadRenderer ? HeadRenderer->sprite : nullptr;
}

Sprite* Boss::GetBodySprite() {
  BodyRenderer = FindPart("body");
  return BodyRenderer ? BodyRenderer->sprite : nullptr;
}
