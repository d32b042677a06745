#include "levels/CommonEnvObjects.h"

void CommonEnvObjects::Awake() {
  instance = this;
}

void CommonEnvObjects::OnDestroy() {
  if (instance == this) instance = nullptr;
}
