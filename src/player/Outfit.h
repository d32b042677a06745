#pragma once

#include <string_view>

#include "platform/core/Component.h"

class Sprite;
class SpriteRenderer;

// The component of an outfit template. The template has direct children named "head" and "body", each
// with a sprite drawer; the player's helmet and body armour are placed on them.
class Outfit : public Component {
 public:
  // The sprite of the first direct child named exactly "body", or null when there is none.
  Sprite* GetBodySprite() const;
  SpriteRenderer* GetBodyRenderer() const;
  Sprite* GetHeadSprite() const;
  SpriteRenderer* GetHeadRenderer() const;

 private:
  SpriteRenderer* PartRenderer(std::string_view part) const;
};
