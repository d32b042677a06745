#pragma once

#include <map>
#include <memory>
#include <string>

#include "scenes/content/LookContent.h"
#include "scenes/content/PlayerContent.h"
#include "scenes/content/RewardContent.h"
#include "scenes/content/TowerContent.h"

// Everything authored in content/*.json, read and checked once (ContentLoader) before the game scene is
// built: the one result the game scene holds.
struct Content {
  // The raw texts by file name, as loaded (embedded or from --content DIR).
  std::map<std::string, std::string> files;
  // The faces and the floors' looks; shared with the templates built from them (they outlive a load).
  std::shared_ptr<LookContent> looks = std::make_shared<LookContent>();
  TowerContent tower;
  PlayerContent player;
  RewardContent rewards;
};
