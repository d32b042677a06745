/*
 * Builds a complete game scene for tests from the embedded content and reads labels and objects
 * back from it. The constructor overlays the replacement files, loads the result and runs the
 * build steps in order on the test scene. A load fault leaves its message in error, with build
 * null and no step run, so check error first.
 */
#include "support/GameSceneWorld.h"

#include "gameflow/GameStateManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "scenes/TemplateRegistry.h"

std::string GameSceneWorld::ShippedFile(const std::string& name) {
  const auto& files = EmbeddedContentFiles();
  auto it = files.find(name);
  return it == files.end() ? std::string() : it->second;
}

GameSceneWorld::GameSceneWorld(std::map<std::string, std::string> replaced, uint64_t seed) : t(seed, "Game") {
  GameStateManager::GAME_STATE = GameState::MENU;
  t.PastTheFirstRun();
  std::map<std::string, std::string> files = EmbeddedContentFiles();
  // Overrides a shipped entry or adds a new name, in a copy that leaves the embedded files
  // unchanged.
  for (auto& [name, text] : replaced) files[name] = std::move(text);
  GameScene::Loaded loaded = GameScene::Load(files);
  if (!loaded) {
    error = loaded.error;
    return;
  }
  build = GameScene::NewBuild(loaded);
  for (const GameScene::BuildStep& step : GameScene::Steps(build)) step.run(t.scene());
}

// Runs before the members are destroyed, so the scene is torn down with the state already at MENU.
GameSceneWorld::~GameSceneWorld() {
  GameStateManager::GAME_STATE = GameState::MENU;
}

std::string GameSceneWorld::TextOf(std::string_view objectName) const {
  GameObject* o = t.Find(objectName);
  Text* text = o ? o->GetComponent<Text>() : nullptr;
  return text ? text->text : "<no text " + std::string(objectName) + ">";
}

std::string GameSceneWorld::TextOf(std::string_view parent, std::string_view label) const {
  GameObject* p = t.Find(parent);
  GameObject* o = p ? p->FindInChildren(label) : nullptr;
  Text* text = o ? o->GetComponent<Text>() : nullptr;
  return text ? text->text : "<no text " + std::string(parent) + "/" + std::string(label) + ">";
}

bool GameSceneWorld::Shown(std::string_view objectName) const {
  GameObject* o = t.Find(objectName);
  return o && o->activeInHierarchy();
}

void GameSceneWorld::Tap(std::string_view key) {
  ui().Key(key, true);
  t.StepFrames(1);
  ui().Key(key, false);
  t.StepFrames(1);
}
