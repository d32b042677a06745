#pragma once

#include <memory>

// Base of everything a Ref<> can point at (scene objects and components).
// The life token is shared with every Ref; it is released when the object is destroyed.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  const std::shared_ptr<const bool>& lifeToken() const { return life_; }

 private:
  std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};
