#pragma once

class Template;

// One entry of a floor's spawn list: which enemy comes, from which side, and how long the spawner
// waits after it.
struct EnemySpawn {
  const Template* prfEnemy = nullptr;  // its root carries a BaseEnemy; owned by the template registry
  float FinishDelay = 1;               // seconds after this spawn, unless the level overrides it
  bool WaitForDead = false;            // first wait until at most one enemy of the floor is left
  int Direction = 0;                   // 0: a random side; otherwise its sign, +1 right, -1 left

  EnemySpawn() = default;
  EnemySpawn(const Template* prfEnemy, float finishDelay, bool waitForDead, int direction);

  // Whether the template's BaseEnemy is a boss.
  bool isBoss() const;
};
