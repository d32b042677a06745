/*
 * Builds the list of scenes the program runs and reduces the game's content files to one number
 * that identifies them.
 */
#include "app/GameProgram.h"

#include <map>

#include "app/AutoPlayer.h"
#include "platform/app/App.h"
#include "platform/core/Scene.h"
#include "platform/record/SessionHeader.h"
#include "scenes/LoadingScene.h"
#include "scenes/content/ContentLoader.h"

std::vector<SceneFactory> GameProgram::Scenes(std::shared_ptr<const GameScene::Loaded> loaded) {
  // Capturing the shared pointer by value keeps the loaded content alive as long as the factory
  // exists.
  SceneFactory game = [loaded] {
    SceneBlueprint blueprint = GameScene::Blueprint(*loaded);
    if (App* app = App::instance(); app && app->options().autoplay)
      blueprint.steps.push_back({"autoplay", [](Scene& scene) { scene.System<AutoPlayer>(); }});
    return blueprint;
  };
  return {LoadingScene::Blueprint, game};
}

uint64_t GameProgram::ContentHash(const std::string& directory) {
  std::map<std::string, std::string> files;
  std::string error;
  if (directory.empty())
    files = EmbeddedContentFiles();
  else if (!ContentLoader::ReadDirectory(directory, files, error))
    return 0;
  uint64_t hash = SessionHeader::Hash("");
  // The map iterates in name order, so the order in which files were read doesn't change the hash.
  for (const auto& [name, text] : files) {
    hash = SessionHeader::Hash(name, hash);
    // The explicit length is needed to hash a zero byte at all. It separates name from text, so
    // "ab" with "c" differs from "a" with "bc".
    hash = SessionHeader::Hash(std::string_view("\0", 1), hash);
    hash = SessionHeader::Hash(text, hash);
    hash = SessionHeader::Hash(std::string_view("\0", 1), hash);
  }
  return hash;
}
