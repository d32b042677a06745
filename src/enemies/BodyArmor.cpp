/*
 * Fixes the piece's type to BODY and hands the hit count to BaseArmor.
 */
#include "enemies/BodyArmor.h"

BodyArmor::BodyArmor(int hitCount) : BaseArmor(eType::BODY, hitCount) {}
