#include "platform/services/WindowVisibility.h"

#include "platform/core/ProcessState.h"

// In class scope, so it reaches the private flag. Set by the application every frame.
const bool WindowVisibility::kStateRegistered = ProcessState::Register(
    "WindowVisibility shown", ProcessState::Lifetime::Run, [] { shown_ = true; }, [] { return shown_; });
