#pragma once

#include "platform/core/Component.h"

// The player character's main component: its state, death and contacts with enemies.
// For now only the object it sits on, which enemies face and walk toward.
class PlayerMain : public Component {
 public:
  PlayerMain();
};
