/*
 * Makes enemy copies at depth 0 and records them in one list, which Reset walks to destroy them.
 * The pointer overload only adds a null check before passing on to the reference one.
 */
#include "enemies/EnemyCreator.h"

#include "platform/core/Log.h"
#include "platform/core/RefList.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"

void EnemyCreator::Awake() {
  RegisterInstance();
}

void EnemyCreator::OnDestroy() {
  ClearInstance();
}

GameObject* EnemyCreator::CreateEnemy(const Template& templ, Vector2 position) {
  GameObject* enemy = Instantiate(templ, Vector3{position.x, position.y, 0}, 0);
  if (enemy) AppendKeepingLive(CreatedEnemies, enemy);
  return enemy;
}

GameObject* EnemyCreator::CreateEnemy(const Template* templ, Vector2 position) {
  if (templ == nullptr) {
    Log::Error("EnemyCreator: no enemy template to create");
    return nullptr;
  }
  return CreateEnemy(*templ, position);
}

void EnemyCreator::Reset() {
  // An enemy that is already gone reads as null here and is skipped.
  for (const Ref<GameObject>& enemy : CreatedEnemies)
    if (GameObject* object = enemy.get()) Destroy(object);
  CreatedEnemies.clear();
}
