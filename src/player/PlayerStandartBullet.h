#pragma once

#include "player/BaseBullet.h"

// A bullet of the player's guns; its template is tagged "PlayerAmmo", which the enemy hit zones take.
class PlayerStandartBullet : public BaseBullet {};
