#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/UISystem.h"
#include "scenes/GameScene.h"
#include "support/TestScene.h"

class Text;

// The whole game scene, wired as the loader builds it (every step of GameScene::Steps) from the shipped
// content, or from the shipped content with some files replaced. No frame has run yet: a test may write
// the store before the first frame reads it (the gold, the owned guns), then step.
class GameSceneWorld {
 public:
  // `replaced`: file name -> text, in place of the shipped file of that name.
  explicit GameSceneWorld(std::map<std::string, std::string> replaced = {}, uint64_t seed = 1);
  ~GameSceneWorld();

  UISystem& ui() { return t->System<UISystem>(); }
  GameObject* Find(std::string_view name) const { return t.Find(name); }
  // The text of the named label (a placeholder naming the object when it has none).
  std::string TextOf(std::string_view objectName) const;
  // The text of the label named `label` below the object named `parent` (labels of one name sit on
  // several panels: "txtGold" on the HUD, the main panel and both markets).
  std::string TextOf(std::string_view parent, std::string_view label) const;
  // The named object is shown (active in the hierarchy).
  bool Shown(std::string_view objectName) const;
  // Clicks the named button; false when no shown, interactable button has the name.
  bool Click(std::string_view buttonName) { return ui().Click(buttonName); }
  // A key pressed and let go, each routed in a frame of its own.
  void Tap(std::string_view key);

  // The shipped content file of that name.
  static std::string ShippedFile(const std::string& name);

  TestScene t;
  std::shared_ptr<GameScene::Build> build;
  std::string error;  // the content fault, when the replaced files are bad
};
