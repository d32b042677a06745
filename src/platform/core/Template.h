#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Vector3.h"

// An object template: a name and a builder that makes a fresh object tree.
// Copies are named "<name> (Clone)"; the template keeps its own name, which stored keys use.
// The prototype is one tree built on first use, never added to a scene and never started: it exists
// to read authored values (a boss's name, the height of a lowest point, an outfit's parts).
class Template {
 public:
  using Builder = std::function<std::unique_ptr<GameObject>()>;

  Template(std::string name, Builder builder);
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;
  ~Template();

  const std::string& name() const { return name_; }
  // A new detached tree whose root is named after the template.
  std::unique_ptr<GameObject> Build() const;
  const GameObject& prototype() const;
  template <typename T>
  const T* Proto() const {
    return prototype().GetComponent<T>();
  }

 private:
  std::string name_;
  Builder builder_;
  mutable std::unique_ptr<GameObject> prototype_;
};

// Copies a template into the scene of parent (or the current scene) at a world position and rotation
// (degrees), under parent. The copy is named "<template name> (Clone)". Awake and OnEnable of its
// active components run inside the call, once the whole tree is in the scene and placed; Start runs
// in the next Start step. No scene: returns null with a log line.
GameObject* Instantiate(const Template& original, Vector3 position, float rotation = 0,
                        GameObject* parent = nullptr);
// Copies a template under parent (or as a root), keeping the template's own local placement.
GameObject* Instantiate(const Template& original, GameObject* parent = nullptr);
