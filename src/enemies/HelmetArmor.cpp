/*
 * Fixes the armour type to HEAD and hands the hit count to BaseArmor.
 */
#include "enemies/HelmetArmor.h"

HelmetArmor::HelmetArmor(int hitCount) : BaseArmor(eType::HEAD, hitCount) {}
