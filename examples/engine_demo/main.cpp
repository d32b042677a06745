#include "DemoScene.h"
#include "platform/app/App.h"

// The engine without the game: a loading scene (build number 0) that loads the demo (build number 1).
// It takes the game's command line (--headless, --seconds, --input, --screenshot, ...).
int main(int argc, char** argv) {
  return App::Main(argc, argv, {DemoScene::BuildLoading, DemoScene::Build});
}
