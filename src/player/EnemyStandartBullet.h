#pragma once

#include "player/BaseBullet.h"

// A bullet of the gunmen's guns; its template is tagged "EnemyAmmo", which the player reacts to.
class EnemyStandartBullet : public BaseBullet {};
