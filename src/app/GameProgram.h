#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/SceneBlueprint.h"
#include "scenes/GameScene.h"

// The game as a program: its scene list (the loading scene, build number 0, loads the game scene, build
// number 1, with the bot when --autoplay is on) and the hash of the content it plays, which every
// session record carries. The program's main and the board's verifier use the same list.
class GameProgram {
 public:
  // `loaded` must have loaded without error.
  static std::vector<SceneFactory> Scenes(std::shared_ptr<const GameScene::Loaded> loaded);
  // FNV-1a 64 over the content files (name and text, in name order): of `directory`, or the embedded
  // copy when it is empty. 0 when the directory cannot be read.
  static uint64_t ContentHash(const std::string& directory);
};
