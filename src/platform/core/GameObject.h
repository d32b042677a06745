#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

class Component;
class Scene;

// A node of the scene tree. It owns its children and its components.
// An object outside a scene (a template's fresh tree, a prototype) runs no callbacks until added.
class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // see Layers

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Takes ownership of a detached tree and puts it last among the children.
  GameObject* AddChild(std::unique_ptr<GameObject> child);
  // A new empty child, last among the children.
  GameObject* CreateChild(std::string childName);
  // Moves this object under newParent (null: a root of its scene), last among its children, keeping
  // the world placement if asked. Refused (with a log line) when it would make a cycle or cross
  // between scenes or detached trees; a detached object cannot become a root of nothing.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  // This object first, then its children depth first. Without includeInactive, objects that are not
  // active in the hierarchy (and everything below them) are skipped.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then its parents (active or not).
  template <typename T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Delivers an operation by name to every component of this object that handles it (enabled or not,
  // in the order they were added). Returns whether any did.
  bool SendMessage(std::string_view operation, const std::any& value = {});

  // The first object of the current scene with this name that is active in the hierarchy.
  static GameObject* Find(std::string_view objectName);
  // The first object in this subtree (this one included) with this name, active or not.
  GameObject* FindInChildren(std::string_view objectName);

 private:
  friend class Scene;
  friend class Component;
  void AttachComponent(Component* c);
  // Binds the whole tree to the scene first, then delivers Awake/OnEnable, so an Awake already sees
  // every object of the tree in the scene.
  void EnterScene(Scene* s, bool parentActive);
  void BindTree(Scene* s, bool parentActive, std::vector<GameObject*>& order);
  void RefreshActive(bool parentActive);
  void ActivateComponents();
  void DeactivateComponents();
  void ActivateComponent(Component* c);
  void DeactivateComponent(Component* c);
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  Transform transform_{*this};
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  bool freeing_ = false;  // notified in the current destroy batch; freed with it
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = owned.get();
  components_.push_back(std::move(owned));
  AttachComponent(raw);
  return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->destroyed_)
      if (auto* t = ComponentCast<T>(c.get())) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->destroyed_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  return out;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* t = ComponentCast<T>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (const auto& child : children_) {
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (T* t = g->GetComponent<T>()) return t;
  return nullptr;
}
