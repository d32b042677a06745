#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

// Children and components go with the object; callbacks were delivered by the scene before this.
GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (scene_) {
    scene_->NoteStructureChanged();
    if (now)
      ActivateComponents();
    else
      DeactivateComponents();
  }
  // Index loop: a callback may add children.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void GameObject::BindTree(Scene* s, bool parentActive, std::vector<GameObject*>& order) {
  scene_ = s;
  s->NoteStructureChanged();
  activeInHierarchy_ = parentActive && activeSelf_;
  order.push_back(this);
  for (auto& child : children_) child->BindTree(s, activeInHierarchy_, order);
}

void GameObject::EnterScene(Scene* s, bool parentActive) {
  // The tree's objects in depth-first order, taken before any callback runs: an Awake may reparent,
  // hide or add objects, and every object that was part of the tree still wakes where it is active.
  // The list lives in the scene and is used as a stack: an Awake that copies another template appends
  // its own range after ours and removes it again before we go on.
  std::vector<GameObject*>& order = s->enterScratch_;
  const size_t begin = order.size();
  BindTree(s, parentActive, order);
  const size_t end = order.size();
  for (size_t i = begin; i < end; ++i) {
    GameObject* g = order[i];
    if (g->scene_ && g->activeInHierarchy_) g->ActivateComponents();
  }
  order.resize(begin);
}

void GameObject::ActivateComponents() {
  for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
    ActivateComponent(components_[i].get());
}

void GameObject::DeactivateComponents() {
  // Stops early if an OnDisable shows the object again.
  for (size_t i = 0; i < components_.size() && !activeInHierarchy_; ++i)
    DeactivateComponent(components_[i].get());
}

void GameObject::ActivateComponent(Component* c) {
  if (c->destroyed_ || !scene_ || !activeInHierarchy_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    scene_->Register(c);
    c->Awake();
  }
  if (c->enabled_ && !c->enableDelivered_ && activeInHierarchy_ && !c->destroyed_) {
    c->enableDelivered_ = true;
    if (c->started_) scene_->RefreshPasses(c);
    c->OnEnable();
    if (!c->started_) scene_->ScheduleStart(c);
  }
}

void GameObject::DeactivateComponent(Component* c) {
  if (c->enableDelivered_) {
    c->enableDelivered_ = false;
    if (scene_) scene_->RefreshPasses(c);
    c->OnDisable();
  }
  c->StopAllSequences();
}

void GameObject::AttachComponent(Component* c) {
  c->gameObject_ = this;
  if (scene_) scene_->NoteStructureChanged();
  if (scene_ && activeInHierarchy_) ActivateComponent(c);
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
  if (!child) return nullptr;
  GameObject* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  if (scene_)
    raw->EnterScene(scene_, activeInHierarchy_);
  else
    raw->RefreshActive(activeInHierarchy_);  // a detached tree: flags only, no callbacks
  return raw;
}

GameObject* GameObject::CreateChild(std::string childName) {
  return AddChild(std::make_unique<GameObject>(std::move(childName)));
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_) {
    if (p == this) {
      Log::Warning("SetParent refused: " + name + " cannot go under its own child " + newParent->name);
      return;
    }
  }
  if (!parent_ && !scene_) {
    Log::Warning("SetParent refused: " + name + " is the root of a detached tree; add it to a scene first");
    return;
  }
  if (newParent ? newParent->scene_ != scene_ : !scene_) {
    Log::Warning("SetParent refused: " + name + " and its new parent are not in the same scene");
    return;
  }
  Vector3 worldPos = transform_.position();
  float worldRot = transform_.rotation();
  Vector3 worldScale = transform_.lossyScale();

  // Take ownership out of the old place.
  std::unique_ptr<GameObject> self;
  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  for (auto it = from.begin(); it != from.end(); ++it) {
    if (it->get() == this) {
      self = std::move(*it);
      from.erase(it);
      break;
    }
  }
  if (!self) return;
  scene_->NoteStructureChanged();
  parent_ = newParent;
  if (newParent)
    newParent->children_.push_back(std::move(self));
  else
    scene_->roots_.push_back(std::move(self));

  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
    // Exact for parents without rotation under non-uniform scale; the closest affine fit otherwise.
    Vector3 parentScale = newParent ? newParent->transform_.lossyScale() : Vector3{1, 1, 1};
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_.localScale = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                             div(worldScale.z, parentScale.z)};
  }
  RefreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

int GameObject::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_ ? scene_->roots_ : children_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_ && !scene_) return;
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  int from = GetSiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (scene_) scene_->NoteStructureChanged();
  auto owned = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(owned));
}

bool GameObject::SendMessage(std::string_view operation, const std::any& value) {
  bool handled = false;
  // Index loop: a handler may add components (they receive the message too).
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->destroyed_ && c->HandleMessage(operation, value)) handled = true;
  }
  return handled;
}

GameObject* GameObject::Find(std::string_view objectName) {
  Scene* s = Scene::current();
  return s ? s->Find(objectName) : nullptr;
}

GameObject* GameObject::FindInChildren(std::string_view objectName) {
  if (name == objectName) return this;
  for (auto& child : children_)
    if (GameObject* found = child->FindInChildren(objectName)) return found;
  return nullptr;
}
