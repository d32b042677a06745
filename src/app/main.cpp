#include <cstdio>
#include <memory>

#include "app/GameProgram.h"
#include "platform/app/App.h"
#include "platform/app/CommandLine.h"
#include "scenes/GameScene.h"
#include "scenes/Sounds.h"

// The content is read and checked before anything starts: the game never runs on bad content.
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
    App::SetContentHash(GameProgram::ContentHash(options.contentDir));
    // Made while SDL, the store and the loading scene start; headless, nothing plays the music.
    Sounds::PrepareInBackground(!options.headless);
  }
  return App::Main(argc, argv, GameProgram::Scenes(loaded));
}
