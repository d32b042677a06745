#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

class Boss;
class Image;
class Text;

// One boss tile of the dead list: the boss's name, a picture of its head and body, and the dead mark.
// The picture copies the boss figure's own parts: imgHead and imgBody take the head's and the body's
// sprites, colours and sizes, and what the boss wears on its head (hat, hair, glasses, beard; not its
// armour) is laid over the head, or behind it for a hood.
class DeadlistItem : public Component {
 public:
  Ref<Text> txtName;
  Ref<Image> imgIcon;  // not set by the game
  Ref<Image> imgHead;
  Ref<Image> imgBody;
  Ref<GameObject> objDead;
  // Canvas units per world unit of the figure, and where the figure's origin (its hip) sits in the
  // parent of imgHead and imgBody.
  float PortraitScale = 120;
  Vector2 PortraitOrigin{0, 0};

  void Initialize(const Boss& item);
  void SetStatus(bool isDead);
};
