#pragma once

#include <optional>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

class GameObject;

// A picture of a world object tree for the UI (a gun or an outfit in a market tile): every
// SpriteRenderer below `source` that is switched on (prototypes are never in a scene) becomes an
// Image child with the same sprite, colour and shape, placed as the tree places it relative to its root
// and layered in the world's draw order (far to near). The whole picture is scaled to fit `box` canvas
// units and centred on `at`. `flat`, when given, replaces every colour (alpha multiplied): a dark
// silhouette of the same shape.
class UIFigure {
 public:
  static GameObject* Build(GameObject& parent, std::string name, const GameObject& source, Vector2 at,
                           Vector2 box, std::optional<Color> flat = std::nullopt);
};
