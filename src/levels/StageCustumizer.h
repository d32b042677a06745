#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Template;

// Places a few decorations from the act's set on a floor: one of seven patterns over three rows, at
// random x slots. Decorations stay until their floor is destroyed.
class StageCustumizer : public Component {
 public:
  // Parent of the decoration copies; positions below are local to it.
  Ref<GameObject> EnvParent;
  static constexpr float InstZ = 9.9f;               // local depth of every decoration
  std::vector<float> Vertical{0.0f, 1.25f, 2.462f};  // rows: [0] bottom, [1] middle, [2] top
  std::vector<float> HorizontalLeft{-1.5f, -1.75f, -2.0f, -2.25f};
  std::vector<float> HorizontalRight{1.5f, 1.75f, 2.0f, 2.25f};
  // Slots on both halves; filled from the two halves on first use when empty.
  std::vector<float> Horizontal;

  void Custumize();
  // A copy of `templ` under EnvParent at (x, yPos, InstZ), x a random entry of Horizontal (of the left
  // or right half for the other two). The copy keeps the template's rotation and scale.
  GameObject* InstatiateObjectHorizontalRandom(const Template* templ, float yPos);
  GameObject* InstatiateObjectHorizontalLeftRandom(const Template* templ, float yPos);
  GameObject* InstatiateObjectHorizontalRightRandom(const Template* templ, float yPos);

 private:
  GameObject* Place(const Template* templ, const std::vector<float>& slots, float yPos);
};
