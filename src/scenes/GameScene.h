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
// before the scene is built (Load, through ContentLoader): the scene is never built from content that
// failed.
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

  // Everything authored, checked: the one content (tower, catalogues, calendar, looks) and the templates
  // registered from it.
  struct Loaded {
    std::shared_ptr<TemplateRegistry> registry;
    std::shared_ptr<const Content> content;
    std::shared_ptr<const PlayerContent> player;   // content->player
    std::shared_ptr<const RewardContent> rewards;  // content->rewards
    std::string error;  // the first fault ("acts.json: acts[2].Name: empty"); empty when sound
    explicit operator bool() const { return error.empty(); }

    static Loaded From(ContentLoader::Result result);
  };

  static constexpr const char* kSceneName = "Game";
  // The menu view of the camera: the ground floor and the three floors above it.
  static constexpr Vector3 kCameraPosition{0, 4.4f, -10};

  // Registers every object template the content can name: floors and decorations (built from the
  // content's stages.json), enemies (their faces from faces.json), effects, the player with its guns,
  // bullets and outfits. The content loader calls it between its two passes.
  static void RegisterTemplates(TemplateRegistry& registry, const Content& content);
  // Reads content/*.json from `directory`, or the embedded copy when it is empty, registers the
  // templates and checks everything (ContentLoader::Load).
  static Loaded Load(const std::string& directory);
  // The same from files by name (tests replace one of the shipped files).
  static Loaded Load(const ContentLoader::Files& files);
  // A build record sharing what was loaded.
  static std::shared_ptr<Build> NewBuild(const Loaded& loaded);

  // In order: "content" (keeps registry and content alive), "sounds" (synthesises the game's sounds),
  // "tower" (acts, levels, floors, ground), "managers" (the single-instance managers; MainLevelManager
  // initialises the acts when created, CommonGun the guns), "camera" (the camera rig), "menus" (the
  // in-game panel, every menu panel and their controllers, the keys and the application's hooks).
  static std::vector<BuildStep> Steps(std::shared_ptr<Build> build);
  // The whole scene for the scene list.
  static SceneBlueprint Blueprint(const Loaded& loaded);
};
