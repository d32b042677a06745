/*
 * Builds a spawn entry and reads from the template's prototype whether its enemy is a boss, so the
 * check needs no spawned enemy.
 */
#include "levels/EnemySpawn.h"

#include "enemies/BaseEnemy.h"
#include "platform/core/Template.h"

EnemySpawn::EnemySpawn(const Template* prfEnemy, float finishDelay, bool waitForDead, int direction)
    : prfEnemy(prfEnemy), FinishDelay(finishDelay), WaitForDead(waitForDead), Direction(direction) {}

bool EnemySpawn::isBoss() const {
  if (!prfEnemy) return false;
  const BaseEnemy* enemy = prfEnemy->Proto<BaseEnemy>();
  return enemy && enemy->isBoss;
}
