#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/SceneBlueprint.h"
#include "scenes/TowerBuilder.h"
#include "scenes/content/ContentLoader.h"

class GameObject;
class TemplateRegistry;

// The game scene (build number 1), assembled in named steps that the scene loader runs over frames.
// Every subsystem adds its own steps to Steps(); a step reads what earlier steps made from the shared
// Build record. The content is loaded and checked before the scene is built (LoadContent): the scene
// is never built from content that failed.
class GameScene {
 public:
  using BuildStep = SceneBlueprint::Step;

  // What the steps of one build share.
  struct Build {
    std::shared_ptr<TemplateRegistry> registry;  // every template, registered by RegisterTemplates
    std::shared_ptr<const Content> content;      // checked against the registry
    TowerBuilder::Tower tower;                   // made by the "tower" step
    GameObject* managers = nullptr;              // made by the "managers" step
    GameObject* canvas = nullptr;                // made by the "menus" step
  };

  static constexpr const char* kSceneName = "Game";

  // Registers every object template the content can name.
  static void RegisterTemplates(TemplateRegistry& registry);
  // Reads content/*.json from `directory`, or the embedded copy when it is empty, and checks it against
  // the registry (which RegisterTemplates has filled).
  static ContentLoader::Result LoadContent(const std::string& directory, const TemplateRegistry& registry);

  // In order: "content" (keeps registry and content alive), "tower" (acts, levels, floors, ground),
  // "managers" (the single-instance managers; MainLevelManager initialises the acts when created),
  // "camera", "menus" (the canvas with the panels' controllers).
  static std::vector<BuildStep> Steps(std::shared_ptr<Build> build);
  // The whole scene for the scene list.
  static SceneBlueprint Blueprint(std::shared_ptr<TemplateRegistry> registry,
                                  std::shared_ptr<const Content> content);
};
