#include "player/PlayerMain.h"

PlayerMain::PlayerMain() = default;
