#pragma once

#include <string>
#include <string_view>

#include "platform/core/Log.h"

// The single instance of a manager class, or null with an error line naming the missing manager.
// The game scene holds every manager once; a scene built without one must not crash the caller.
template <typename T>
T* RequireInstance(std::string_view caller, std::string_view managerName) {
  if (T::instance == nullptr)
    Log::Error(std::string(caller) + ": no " + std::string(managerName) + " in the scene");
  return T::instance;
}
