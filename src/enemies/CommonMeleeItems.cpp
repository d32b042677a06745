/*
 * Registers the weapon list as the shared instance while its component exists.
 */
#include "enemies/CommonMeleeItems.h"

void CommonMeleeItems::Awake() {
  RegisterInstance();
}

void CommonMeleeItems::OnDestroy() {
  ClearInstance();
}
