/*
 * Builds a spawn entry and answers whether it is a boss from the BaseEnemy of its template; an
 * entry without a template counts as ordinary.
 */
#include "levels/EnemySpawn.h"

#include "enemies/BaseEnemy.h"
#include "platform/core/Template.h"

EnemySpawn::EnemySpawn(const Template* enemy, float finishDelay, bool waitForDead, int direction)
    : prfEnemy(enemy), FinishDelay(finishDelay), WaitForDead(waitForDead), Direction(direction) {}

bool EnemySpawn::isBoss() const {
  if (!prfEnemy) return false;
  const BaseEnemy* enemy = prfEnemy->Proto<BaseEnemy>();
  return enemy && enemy->isBoss;
}
