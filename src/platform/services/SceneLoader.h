#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/SceneBlueprint.h"

class Scene;

// The scene list and background scene loading. Build number = index in the list; the application starts
// with build number 0 (the loading scene), which asks for build number 1 (the game scene).
// LoadSceneAsync builds the new scene a few steps per frame while the current scene keeps running; when the
// last step is done the owner of the loop (App) takes the scene and it replaces the current one.
// There is at most one load at a time; the instance is the one the application made last.
class SceneLoader {
 public:
  // What a caller of LoadSceneAsync watches: progress 0..1 over the build steps, done once built.
  struct Operation {
    int buildIndex = -1;
    float progress = 0;
    bool isDone = false;
    std::string error;  // why the load failed; a failed load is never done
  };

  explicit SceneLoader(std::vector<SceneFactory> buildList, int stepsPerFrame = 1);
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  static SceneLoader* instance();

  int sceneCount() const { return int(buildList_.size()); }
  // Builds the whole scene at once (the first scene, tests). Null, with a log line, for a bad build number
  // or a failing step.
  std::unique_ptr<Scene> LoadScene(int buildIndex);
  // Starts building in steps. A second call while a load runs returns the running load's operation.
  // A bad build number gives an operation with its error set (and a log line).
  std::shared_ptr<const Operation> LoadSceneAsync(int buildIndex);

  // Runs the next steps of the running load (called once per frame, after the current scene's frame).
  void Step();
  bool loading() const { return pending_ != nullptr; }
  // The scene whose last step has run, once; null otherwise.
  std::unique_ptr<Scene> TakeFinished();
  // The operation of the load that failed since the last call, once; null otherwise.
  std::shared_ptr<const Operation> TakeFailed();

 private:
  struct Pending;
  bool RunStep(Pending& pending, size_t index);

  std::vector<SceneFactory> buildList_;
  int stepsPerFrame_;
  std::unique_ptr<Pending> pending_;
  std::unique_ptr<Scene> finished_;
  std::shared_ptr<Operation> failed_;
  SceneLoader* previousInstance_ = nullptr;
};
