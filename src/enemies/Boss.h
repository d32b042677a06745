#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Sprite;
class SpriteRenderer;

// The identity of a boss, on the boss template's root: the name shown when it is announced and on the
// dead list, and the head and body pictures the dead list shows. The pictures are the sprites of the
// children named "head" and "body" of the boss object's first child.
class Boss : public Component {
 public:
  Boss() = default;
  explicit Boss(std::string name) : Name(std::move(name)) {}

  std::string Name;
  Sprite* Icon = nullptr;  // not read by the game
  SpriteRenderer* HeadRenderer = nullptr;
  SpriteRenderer* BodyRenderer = nullptr;

  // Null when the first child has no child of that name (or no sprite drawer on it). Works on a
  // template's prototype as well as on a copy in play.
  Sprite* GetHeadSprite();
  Sprite* GetBodySprite();
  // The drawers of the head and the body themselves (their colours, sizes and the parts on them), for
  // pictures of the boss; null as above.
  const SpriteRenderer* HeadPart() const { return FindPart("head"); }
  const SpriteRenderer* BodyPart() const { return FindPart("body"); }

 private:
  SpriteRenderer* FindPart(const char* partName) const;
};
