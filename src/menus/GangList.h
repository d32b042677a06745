#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ActController;
class DeadlistItem;

// One gang of the dead list: the tiles of its act's bosses, tile k for level k of the act.
class GangList : public Component {
 public:
  std::vector<Ref<DeadlistItem>> Bosses;

  // Fills tile k from the boss of level k of `act` (a level without a boss leaves its tile as built).
  void Initialize(const ActController& act);
  void Refresh(int itemIndex, bool isDead);
};
