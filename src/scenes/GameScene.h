#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/services/SceneBlueprint.h"
#include "scenes/TowerBuilder.h"
#include "scenes/content/ContentLoader.h"
#include "scenes/content/PlayerContent.h"
#include "scenes/content/RewardContent.h"

class GameObject;
class TemplateRegistry;

// The game scene (build number 1), assembled in named steps that the scene loader runs over frames.
// A step reads what earlier steps made from the shared Build record. The content is loaded and checked
// before the scene is built (Load): the scene is never built from content that failed.
class GameScene {
 public:
  using BuildStep = SceneBlueprint::Step;

  // What the steps of one build share.
  struct Build {
    std::shared_ptr<TemplateRegistry> registry;  // every template, registered by RegisterTemplates
    std::shared_ptr<const Content> content;      // checked against the registry
    // Guns and outfits (Load checks them); without them the scene has no gun and outfit catalogues,
    // as in test worlds that bring a player template of their own.
    std::shared_ptr<const PlayerContent> player;
    // The daily gift calendar (Load checks it against the guns); without it the calendar has no sets.
    std::shared_ptr<const RewardContent> rewards;
    TowerBuilder::Tower tower;       // made by the "tower" step
    GameObject* managers = nullptr;  // made by the "managers" step
    GameObject* camera = nullptr;    // the camera rig, made by the "camera" step
    GameObject* canvas = nullptr;    // made by the "menus" step
  };

  // Everything authored, checked: the tower and the player's catalogues.
  struct Loaded {
    std::shared_ptr<TemplateRegistry> registry;
    std::shared_ptr<const Content> content;
    std::shared_ptr<const PlayerContent> player;
    std::shared_ptr<const RewardContent> rewards;
    std::string error;  // the first fault ("acts.json: acts[2].Name: empty"); empty when sound
    explicit operator bool() const { return error.empty(); }
  };

  static constexpr const char* kSceneName = "Game";
  // The menu view of the camera: the ground floor and the three floors above it.
  static constexpr Vector3 kCameraPosition{0, 4.4f, -10};

  // Registers every object template the content can name: floors, decorations, enemies, effects, the
  // player with its guns, bullets and outfits.
  static void RegisterTemplates(TemplateRegistry& registry);
  // Reads content/*.json from `directory`, or the embedded copy when it is empty, and checks the tower
  // against the registry (which RegisterTemplates has filled).
  static ContentLoader::Result LoadContent(const std::string& directory, const TemplateRegistry& registry);
  // A fresh registry with every template, the tower content, the player's catalogues and the daily gift
  // calendar, all checked.
  static Loaded Load(const std::string& directory);

  // In order: "content" (keeps registry and content alive), "sounds" (synthesises the game's sounds),
  // "tower" (acts, levels, floors, ground), "managers" (the single-instance managers; MainLevelManager
  // initialises the acts when created, CommonGun the guns), "camera" (the camera rig), "menus" (the
  // in-game panel, every menu panel and their controllers, the keys and the application's hooks).
  static std::vector<BuildStep> Steps(std::shared_ptr<Build> build);
  // The whole scene for the scene list.
  static SceneBlueprint Blueprint(std::shared_ptr<TemplateRegistry> registry,
                                  std::shared_ptr<const Content> content,
                                  std::shared_ptr<const PlayerContent> player = nullptr,
                                  std::shared_ptr<const RewardContent> rewards = nullptr);
  static SceneBlueprint Blueprint(const Loaded& loaded);
};
