#pragma once

#include <map>
#include <string>

#include "scenes/content/TowerContent.h"

// Everything authored in content/*.json, read and checked once before the game scene is built.
// Subsystems whose numbers live in content add their records here next to the tower.
struct Content {
  // The raw texts by file name, as loaded (embedded or from --content DIR).
  std::map<std::string, std::string> files;
  TowerContent tower;
};
