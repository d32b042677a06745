#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Vector2.h"

class Template;

// The enemy factory: the wave spawners make every enemy through it, and it owns them until the end of the
// run, when Reset destroys whatever is left.
class EnemyCreator : public Component, public SingleInstance<EnemyCreator> {
 public:
  // Every enemy object made since the last Reset (entries of enemies already gone read as empty).
  std::vector<Ref<GameObject>> CreatedEnemies;

  // Copies the template at (x, y, 0) with no rotation, as a root of the scene, and returns the copy
  // (whose root carries its BaseEnemy). A null template makes nothing and returns null.
  GameObject* CreateEnemy(const Template& templ, Vector2 position);
  GameObject* CreateEnemy(const Template* templ, Vector2 position);
  GameObject* CreateEnemy(const Template* templ, float x, float y) {
    return CreateEnemy(templ, Vector2{x, y});
  }
  // Destroys every enemy still there and forgets them.
  void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
