#pragma once

#include <cstdint>

// What ended the player's run, for the end panel's tip. A contact from the side the player did not face
// counts as UNSEEN_SIDE whatever dealt it; a boss counts as BOSS from either side.
enum class eDeathCause : int32_t { NONE = 0, MELEE = 1, BULLET = 2, BOSS = 3, UNSEEN_SIDE = 4 };
