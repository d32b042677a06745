#pragma once

#include "platform/core/Component.h"
#include "platform/core/SingleInstance.h"

// A manager kept for the scene's layout: it registers itself and offers nothing the decoration uses.
class CommonEnvObjects : public Component, public SingleInstance<CommonEnvObjects> {
 public:
  // Does nothing: floors draw their decorations from their act's set (StageCustumizer).
  void GetRandomEnv() {}

 protected:
  void Awake() override;
  void OnDestroy() override;
};
