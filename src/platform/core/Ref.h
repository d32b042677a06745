#pragma once

#include <memory>

#include "platform/core/Object.h"

// A weak handle to a scene object or component: reads as empty once its target is destroyed.
// Use it for every reference that can outlive its target (an enemy's target, a spawned bullet, ...).
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}             // NOLINT: lets "ref = nullptr" read naturally
  Ref(T* target) { Reset(target); }  // NOLINT: implicit from the raw pointer the engine hands out

  template <typename U>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), token_(other.token_) {}  // NOLINT: upcast

  void Reset(T* target = nullptr) {
    ptr_ = target;
    token_.reset();
    if (target) token_ = static_cast<const Object*>(target)->lifeToken();
  }

  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  template <typename U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::weak_ptr<const bool> token_;
};
