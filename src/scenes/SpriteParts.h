#pragma once

#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vector3.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/content/LookContent.h"

// Small builders shared by the object templates: the figures, guns, outfits and floors are all made of
// tinted library sprites. Sizes and positions are in world units; the pivot is the fraction of the size
// that sits on the object's origin.
namespace sprite_parts {

// A library sprite drawn by the object itself.
SpriteRenderer* AddSprite(GameObject& object, std::string_view sprite, Color color, Vector2 size,
                          Vector2 pivot = {0.5f, 0.5f});
// A new child named `name` at a local position, drawing one library sprite.
SpriteRenderer* AddPart(GameObject& parent, const std::string& name, std::string_view sprite, Color color,
                        Vector2 size, Vector3 at, Vector2 pivot = {0.5f, 0.5f});

// A new child named `name` drawing one part of a look in `color`, at the part's offset and the given
// depth; offset and size are multiplied by `scale` (a face's parts are in head radii).
SpriteRenderer* AddLookPart(GameObject& parent, const std::string& name, const LookContent::Part& part,
                            Color color, float depth, float scale = 1);
// Every part of a row of fixed colours, each at its own depth.
void AddLookParts(GameObject& parent, const LookContent::Parts& parts);

}  // namespace sprite_parts
