#include "platform/app/App.h"
#include "scenes/DemoScene.h"

// The scene list: build number 0 starts the program and loads build number 1.
int main(int argc, char** argv) {
  return App::Main(argc, argv, {DemoScene::BuildLoading, DemoScene::Build});
}
