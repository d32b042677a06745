#include "player/PlayerStandartBullet.h"
