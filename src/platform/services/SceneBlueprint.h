#pragma once

#include <functional>
#include <string>
#include <vector>

class Scene;

// How to make one scene of the scene list: named build steps run in order on a fresh scene.
// A loader may run them spread over several frames, so each step should be a modest piece of work
// (make the textures, make the sounds, make the world, make the UI). Steps that share data capture a
// shared holder made by the factory. While a step runs, the scene being built is Scene::current().
struct SceneBlueprint {
  struct Step {
    std::string name;
    std::function<void(Scene&)> run;
  };
  std::string sceneName;
  std::vector<Step> steps;
};

// Makes a fresh blueprint for each load of the scene, so no state survives from an earlier load.
using SceneFactory = std::function<SceneBlueprint()>;
