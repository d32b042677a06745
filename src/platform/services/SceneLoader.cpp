/*
 * Builds scenes from their blueprints, either in one go (LoadScene) or a few steps per frame
 * (LoadSceneAsync, then repeated calls to Step). An asynchronous load lives in pending_ until it
 * ends; Step then moves the scene to finished_ or the operation to failed_, where the owner of the
 * loop collects it. Steps run with the new scene current, and Step puts the caller's scene back
 * after each one so that the running game does not notice.
 */
#include "platform/services/SceneLoader.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Scene.h"

namespace {
SceneLoader* g_instance = nullptr;
}

struct SceneLoader::Pending {
  std::shared_ptr<Operation> operation;
  SceneBlueprint blueprint;
  std::unique_ptr<Scene> scene;
  size_t nextStep = 0;
};

// At least one step runs per frame, since with zero a load would never advance. The previous
// instance is remembered so that the destructor can put it back.
SceneLoader::SceneLoader(std::vector<SceneFactory> buildList, int stepsPerFrame)
    : buildList_(std::move(buildList)),
      stepsPerFrame_(stepsPerFrame < 1 ? 1 : stepsPerFrame),
      previousInstance_(g_instance) {
  g_instance = this;
}

SceneLoader::~SceneLoader() {
  // A half-built scene is torn down like any other; keep whichever scene was current before.
  if (pending_ && pending_->scene) {
    // If the half-built scene is itself current there is nothing to go back to, and a pointer to
    // it would dangle after the reset.
    Scene* caller = Scene::current() == pending_->scene.get() ? nullptr : Scene::current();
    pending_->scene.reset();
    if (caller) caller->MakeCurrent();
  }
  if (g_instance == this) g_instance = previousInstance_;
}

SceneLoader* SceneLoader::instance() {
  return g_instance;
}

// Turns any exception from a step into an error text and a log line, and returns false; the caller
// then discards the scene. A step with no function counts as done.
bool SceneLoader::RunStep(Pending& pending, size_t index) {
  const SceneBlueprint::Step& step = pending.blueprint.steps[index];
  try {
    if (step.run) step.run(*pending.scene);
    return true;
  } catch (const std::exception& e) {
    pending.operation->error =
        "Loading scene '" + pending.blueprint.sceneName + "' failed in step '" + step.name + "': " + e.what();
  } catch (...) {
    pending.operation->error =
        "Loading scene '" + pending.blueprint.sceneName + "' failed in step '" + step.name + "'";
  }
  Log::Error(pending.operation->error);
  return false;
}

std::unique_ptr<Scene> SceneLoader::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    Log::Error("Scene with build number " + std::to_string(buildIndex) + " is not in the scene list");
    return nullptr;
  }
  Pending pending;
  pending.operation = std::make_shared<Operation>();
  pending.operation->buildIndex = buildIndex;
  pending.blueprint = buildList_[size_t(buildIndex)]();
  Scene* caller = Scene::current();
  pending.scene = std::make_unique<Scene>(pending.blueprint.sceneName);
  for (size_t i = 0; i < pending.blueprint.steps.size(); ++i) {
    // Repeated for each step, as a step may have made another scene current.
    pending.scene->MakeCurrent();
    if (!RunStep(pending, i)) {
      pending.scene.reset();
      if (caller) caller->MakeCurrent();
      return nullptr;
    }
  }
  // On success the new scene is left current; the caller's scene is restored only on failure.
  return std::move(pending.scene);
}

std::shared_ptr<const SceneLoader::Operation> SceneLoader::LoadSceneAsync(int buildIndex) {
  // The running load wins even if a different build number is asked for, so check the operation's
  // buildIndex.
  if (pending_) return pending_->operation;
  auto operation = std::make_shared<Operation>();
  operation->buildIndex = buildIndex;
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    operation->error = "Scene with build number " + std::to_string(buildIndex) + " is not in the scene list";
    Log::Error(operation->error);
    // This error is seen only through the returned operation; failed_ is not set, so TakeFailed
    // does not report it.
    return operation;
  }
  auto pending = std::make_unique<Pending>();
  pending->operation = operation;
  pending->blueprint = buildList_[size_t(buildIndex)]();
  // The new scene makes itself current; the running scene stays current between steps.
  Scene* caller = Scene::current();
  pending->scene = std::make_unique<Scene>(pending->blueprint.sceneName);
  if (caller) caller->MakeCurrent();
  pending_ = std::move(pending);
  return operation;
}

void SceneLoader::Step() {
  if (!pending_) return;
  Pending& pending = *pending_;
  Scene* caller = Scene::current();
  const size_t total = pending.blueprint.steps.size();
  // With 4 steps and 2 per frame, the first call leaves progress at 0.5 and the second reaches 1
  // and finishes. A blueprint without steps skips the loop and finishes on the first call.
  for (int n = 0; n < stepsPerFrame_ && pending.nextStep < total; ++n) {
    pending.scene->MakeCurrent();
    bool ok = RunStep(pending, pending.nextStep);
    if (caller) caller->MakeCurrent();
    if (!ok) {
      failed_ = pending.operation;
      pending.scene.reset();
      if (caller) caller->MakeCurrent();
      // This destroys what `pending` refers to, so nothing may use it afterwards. The operation
      // survives through failed_ and the watcher's pointer, with progress still at the last
      // completed step.
      pending_.reset();
      return;
    }
    ++pending.nextStep;
    pending.operation->progress = total ? float(pending.nextStep) / float(total) : 1.0f;
  }
  if (pending.nextStep >= total) {
    pending.operation->progress = 1;
    pending.operation->isDone = true;
    // Replaces any finished scene not yet taken, so collect each one before the next load ends.
    finished_ = std::move(pending.scene);
    pending_.reset();
  }
}

std::unique_ptr<Scene> SceneLoader::TakeFinished() {
  return std::move(finished_);
}

std::shared_ptr<const SceneLoader::Operation> SceneLoader::TakeFailed() {
  return std::move(failed_);
}

namespace {
[[maybe_unused]] const bool kRegistered = ProcessState::Register(
    "SceneLoader::instance", ProcessState::Lifetime::Process, [] { g_instance = nullptr; },
    [] { return g_instance == nullptr; });
}  // namespace
