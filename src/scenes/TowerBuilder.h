#pragma once

#include <vector>

#include "scenes/content/TowerContent.h"

class ActController;
class GameObject;
class MainLevelManager;
class Scene;
class SpriteRenderer;
class TemplateRegistry;

// Turns the checked tower content into scene objects: a root "Tower" holding one object per act
// (ActController), its levels as hidden children (LevelController) and their floors copied from the
// floor templates, bottom to top, each `Height` above the one below; plus the ground below the building.
// The registry must outlive the scene: levels and spawn lists keep pointers to its templates.
class TowerBuilder {
 public:
  struct Tower {
    GameObject* root = nullptr;
    std::vector<ActController*> acts;
    ActController* infinite = nullptr;
    SpriteRenderer* ground = nullptr;
  };

  static Tower Build(Scene& scene, const TowerContent& content, const TemplateRegistry& registry);
  // Hands the tower to a MainLevelManager that has not been created in the scene yet: it initialises
  // the acts when it is created.
  static void Attach(MainLevelManager& manager, const Tower& tower, const TowerContent& content);
};
