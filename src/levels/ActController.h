#pragma once

#include <array>
#include <string>
#include <vector>

#include "levels/CustimizationSet.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class LevelController;

// One act: a gang with six levels (its children), a reward for finishing its dead list, the
// decoration set of its floors and its colours.
class ActController : public Component {
 public:
  std::string Name;  // the gang, shown by the dead list
  int Reward = 0;    // gold paid when the act's dead list is finished
  CustimizationSet Set;
  // The act's levels in child order, filled by Initialize.
  std::vector<Ref<LevelController>> myLevels;
  std::vector<Color> ColorBodyPalette;  // enemy body colours
  std::vector<Color> ColorHeadPalette;  // enemy head colours
  // Back-wall shades of the floors: [0] authored (it also colours the ground), [1] to [5] derived
  // from its hue, darker and more saturated the higher they are.
  std::array<Color, 6> Palatte{};

  // Derives the palette and collects and initialises the levels.
  void Initialize();
  // Hides every level of the act.
  void DeactivateAllLevels();
  // Shows only level `index` and starts it.
  void ActivateLevel(int index);
};
