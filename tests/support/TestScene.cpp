#include "support/TestScene.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
int liveTestScenes = 0;
}  // namespace

TestScene::TestScene(uint64_t seed, std::string name) {
  ++liveTestScenes;
  wasQuiet_ = Log::quiet();
  Log::SetQuiet(true);
  Log::ClearHistory();
  Random::InitState(seed);
  prefs_ = PreferencesStore::InMemory();
  PlayerPrefs::Use(prefs_.get());
  // A test's scene is the whole world: its clock starts at 0 whatever ran before.
  Time::Reset();
  scene_ = std::make_unique<Scene>(std::move(name));
  scene_->SetRenderEnabled(false);
}

TestScene::~TestScene() {
  scene_.reset();
  PlayerPrefs::Use(nullptr);
  prefs_.reset();
  // The last world of a test takes what its game set with it (statics, managers' instances), as the end
  // of the game's process would; what the test set up around it (a fixed clock) stays.
  if (--liveTestScenes == 0) ProcessState::Reset(ProcessState::Lifetime::Run);
  Time::Reset();
  Log::SetQuiet(wasQuiet_);
}

void TestScene::PastTheFirstRun() {
  prefs_->SetInt("PREF_IS_FIRST_PLAY", 0);
}

void TestScene::CalmFeel() {
  prefs_->SetInt("PREF_REDUCED_MOTION", 1);
}

void TestScene::StepFrames(int n) {
  for (int i = 0; i < n; ++i) scene_->Frame(kFrameSeconds);
}

int TestScene::StepSeconds(float seconds) {
  // The small slack keeps 0.5 s at 30 frames although 1/60 is not exact in float.
  int frames = static_cast<int>(std::ceil(static_cast<double>(seconds) / kFrameSeconds - 1e-4));
  if (frames < 0) frames = 0;
  StepFrames(frames);
  return frames;
}

namespace {
GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name) {
  for (const auto& g : list)
    if (GameObject* found = g->FindInChildren(name)) return found;
  return nullptr;
}
}  // namespace

GameObject* TestScene::Find(std::string_view name) const {
  return FindIn(scene_->roots(), name);
}
