/*
 * Builds object trees from a template's builder and puts copies into a scene. Both Instantiate
 * overloads go through Place, which builds a detached tree, names it, optionally converts a world
 * placement to local values, and hands ownership to Scene::Add.
 */
#include "platform/core/Template.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

Template::Template(std::string name, Builder builder)
    : name_(std::move(name)), builder_(std::move(builder)) {}

Template::~Template() = default;

std::unique_ptr<GameObject> Template::Build() const {
  // A missing builder, or one that returns null, yields an empty object, so callers never get
  // null.
  std::unique_ptr<GameObject> tree = builder_ ? builder_() : nullptr;
  if (!tree) tree = std::make_unique<GameObject>(name_);
  tree->name = name_;
  return tree;
}

const GameObject& Template::prototype() const {
  if (!prototype_) prototype_ = Build();
  return *prototype_;
}

namespace {
GameObject* Place(const Template& original, GameObject* parent, bool setWorld, Vector3 position,
                  float rotation) {
  // A parent that is in no scene falls back to the current scene.
  Scene* scene = parent && parent->scene() ? parent->scene() : Scene::current();
  std::unique_ptr<GameObject> tree = original.Build();
  tree->name = original.name() + " (Clone)";
  GameObject* raw = tree.get();
  if (setWorld) {
    // Place before entering the scene, so Awake already sees the final placement.
    Affine2 parentMap = parent ? parent->transform().localToWorldMatrix() : Affine2{};
    Vector2 local = parentMap.Inverse().Apply(position.xy());
    float parentZ = parent ? parent->transform().position().z : 0;
    float parentRot = parent ? parent->transform().rotation() : 0;
    float sign =
        parent && parent->transform().lossyScale().x * parent->transform().lossyScale().y < 0 ? -1 : 1;
    // Depth is outside the 2D map, so it is offset separately: world z 5 under a parent at z 2
    // gives local 3.
    raw->transform().localPosition = {local.x, local.y, position.z - parentZ};
    // A mirrored parent reverses rotation: for world 90 under a mirrored parent at 30, local is
    // (90 - 30) * -1 = -60.
    raw->transform().localRotation = (rotation - parentRot) * sign;
  }
  if (!scene) {
    Log::Warning("Instantiate of " + original.name() + " refused: no current scene");
    return nullptr;
  }
  return scene->Add(std::move(tree), parent);
}
}  // namespace

GameObject* Instantiate(const Template& original, Vector3 position, float rotation, GameObject* parent) {
  return Place(original, parent, true, position, rotation);
}

GameObject* Instantiate(const Template& original, GameObject* parent) {
  return Place(original, parent, false, {}, 0);
}
