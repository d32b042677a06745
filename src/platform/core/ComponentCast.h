#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Component.h"

// dynamic_cast<T*>(c) for components, answered from a small per-thread memory of which component
// classes are a T: GetComponent and the tree walks of every frame (layout, drawing, hit tests) ask the
// same few questions of the same few classes, and a failed dynamic_cast walks the class tree comparing
// type names. The answer depends only on the component's class, so a remembered one is the same as a
// fresh one; a slot taken by another class only costs a dynamic_cast again.
template <typename T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>) {
    struct Known {
      const std::type_info* type = nullptr;
      bool is = false;
    };
    constexpr uintptr_t kSlots = 32;
    thread_local Known known[kSlots];
    const std::type_info* type = &typeid(*c);
    Known& k = known[(reinterpret_cast<uintptr_t>(type) >> 4) % kSlots];
    if (k.type != type) k = {type, dynamic_cast<T*>(c) != nullptr};
    return k.is ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

template <typename T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<const T>(const_cast<Component*>(c));
}
