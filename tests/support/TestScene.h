#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Scene.h"
#include "platform/storage/PreferencesStore.h"

// The world of one test: a scene that draws nothing, a fixed frame time of 1/60 s, a seeded random
// source, a quiet log whose lines stay in Log::History(), and an in-memory preferences store in use by
// PlayerPrefs. Everything is put back when it goes: the scene first (its OnDestroy handlers may still
// write preferences), then the store.
//
//   TestScene t;
//   auto* boss = t->CreateObject("Boss")->AddComponent<Boss>();
//   t.StepSeconds(0.7f);
//   EXPECT_TRUE(Log::Contains("Level finished WIN"));
class TestScene {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  explicit TestScene(uint64_t seed = 1, std::string name = "TestScene");
  ~TestScene();
  TestScene(const TestScene&) = delete;
  TestScene& operator=(const TestScene&) = delete;

  Scene& scene() { return *scene_; }
  Scene* operator->() { return scene_.get(); }
  PreferencesStore& prefs() { return *prefs_; }
  // The store of a player who has had the first run after installation, so that runs play their waves
  // as authored (the tutorial's first run holds them back; its own tests start from a fresh store).
  void PastTheFirstRun();
  // The store of a player who chose reduced motion: no hit-stop or slow motion stretches, frame by frame,
  // the timings of play that these tests measure (the feel has tests of its own).
  void CalmFeel();

  // Runs n frames of kFrameSeconds real time each.
  void StepFrames(int n = 1);
  // Runs the fewest whole frames that cover `seconds` of real time (0.5 s: 30 frames); returns them.
  // Under a time scale below 1 the game's own clock moves less: see Time::time.
  int StepSeconds(float seconds);
  // Frames until pred() holds, at most maxFrames; returns whether it held.
  template <typename Pred>
  bool StepUntil(Pred pred, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      StepFrames(1);
    }
    return pred();
  }

  // The first object with this name anywhere in the scene, active or not (null when absent).
  GameObject* Find(std::string_view name) const;

 private:
  std::unique_ptr<PreferencesStore> prefs_;
  std::unique_ptr<Scene> scene_;
  bool wasQuiet_ = false;
};
