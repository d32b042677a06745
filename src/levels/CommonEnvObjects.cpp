/*
 * Registers the single instance on Awake and clears it on OnDestroy.
 */
#include "levels/CommonEnvObjects.h"

void CommonEnvObjects::Awake() {
  RegisterInstance();
}

void CommonEnvObjects::OnDestroy() {
  ClearInstance();
}
