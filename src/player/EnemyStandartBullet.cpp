#include "player/EnemyStandartBullet.h"
