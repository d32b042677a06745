#include <cstdio>
#include <memory>

#include "app/AutoPlayer.h"
#include "platform/app/App.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Scene.h"
#include "scenes/GameScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/Sounds.h"

// The scene list: the loading scene (build number 0) starts the program and loads the game scene (build
// number 1). The content is read and checked before anything starts: the game never runs on bad content.
int main(int argc, char** argv) {
  CommandLine::Result parsed = CommandLine::Parse(argc, argv);
  const LaunchOptions& options = parsed.options;
  const bool runs = parsed.ok() && !options.help && !options.version && !options.printPrefs;
  auto loaded = std::make_shared<GameScene::Loaded>();
  if (runs) {
    *loaded = GameScene::Load(options.contentDir);
    if (!*loaded) {
      std::fprintf(stderr, "floorshot: %s\n", loaded->error.c_str());
      return 1;
    }
    Sounds::PrepareInBackground();  // made while SDL, the store and the loading scene start
  }
  SceneFactory game = [loaded] {
    SceneBlueprint blueprint = GameScene::Blueprint(*loaded);
    if (App* app = App::instance(); app && app->options().autoplay)
      blueprint.steps.push_back({"autoplay", [](Scene& scene) { scene.System<AutoPlayer>(); }});
    return blueprint;
  };
  return App::Main(argc, argv, {LoadingScene::Blueprint, game});
}
