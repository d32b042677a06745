/*
 * Checks the hit-stop, camera shake, white flash and slow motion that go with hits, and that
 * reduced motion turns off the first three. Slow-down works through Time::feelScale, apart from
 * the Time::timeScale that a pause sets, so the tests watch both and measure how much game time a
 * number of frames yields. The last test shows that visual random draws leave the game's own
 * sequence alone.
 */
#include <gtest/gtest.h>

#include "enemies/BaseEnemy.h"
#include "enemies/GameFeel.h"
#include "enemies/HitFlash.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/CameraFollow.h"
#include "player/CameraShake.h"
#include "scenes/HudPanel.h"
#include "scenes/MenuPanels.h"
#include "support/EnemyFloor.h"

namespace {

using Zone = HitData::eType;

float ShakeLeft() {
  return CameraFollow::instance->myShaker->shakeDuration;
}

// Game seconds that pass in `frames` frames of 1/60 s.
double GameSecondsOver(EnemyFloor& w, int frames) {
  // Time::time is scaled game time: 6 frames give 0.1 s at normal speed, less in slow motion and 0
  // while paused.
  const double from = Time::time;
  w.t.StepFrames(frames);
  return Time::time - from;
}

TEST(GameFeel, AKillStopsTimeForAMomentShakesTheCameraAndTheHitFlashesTheEnemyWhite) {
  EnemyFloor w;
  PlayerPrefs::SetInt("PREF_REDUCED_MOTION", 0);  // the store's choice: the full feel
  BaseEnemy* walker = w.Spawn("EnemyWalker", -2.5f);
  ASSERT_NE(walker, nullptr);
  walker->Health = 2;
  SpriteRenderer* sprite = walker->gameObject()->GetComponentsInChildren<SpriteRenderer>().front();
  // Read before the first hit, because the flash overwrites it.
  const Color own = sprite->color;

  // A survived body hit: a white flash, then the sprite's own colour; time runs on.
  w.HitZone(*walker, Zone::BODY, 1);
  ASSERT_FALSE(walker->isDead);
  ASSERT_NE(walker->GetComponent<HitFlash>(), nullptr);
  EXPECT_TRUE(walker->GetComponent<HitFlash>()->isFlashing());
  // The flash turns the sprite white but keeps its alpha.
  EXPECT_EQ(sprite->color, Color(1, 1, 1, own.a));
  EXPECT_EQ(Time::feelScale, 1.0f);
  w.t.StepSeconds(HitFlash::kSeconds + 0.05f);
  EXPECT_EQ(sprite->color, own) << "the flash gives the colour back";

  // The kill: a hit-stop of about 60 ms of real time, and a shake of at least 0.1 s.
  Ref<GameObject> bullet = w.Shoot({walker->transform().position().x + 0.6f, 0}, {-12, 0}, 1);
  // Stepping stops as soon as the walker is dead, so the brief hit-stop is still running when it
  // is checked. The first hit left a health of 1, which this bullet takes.
  ASSERT_TRUE(w.t.StepUntil([&] { return walker->isDead; }, 30));
  EXPECT_EQ(Time::feelScale, GameFeel::kHitStopScale);
  // Up to one frame of the shake may already have run off.
  EXPECT_GE(ShakeLeft(), GameFeel::kKillShakeSeconds - 1.0f / 60);
  // Three frames are 0.05 s of real time; less than a fifth of that, 0.01 s, may pass in the game.
  EXPECT_LT(GameSecondsOver(w, 3), 3.0 / 60 * 0.2) << "time nearly stands";
  // With the three frames above this makes five, about 83 ms, which is past the 60 ms stop.
  w.t.StepFrames(2);
  EXPECT_EQ(Time::feelScale, 1.0f);
  EXPECT_NEAR(GameSecondsOver(w, 6), 6.0 / 60, 1e-4) << "and runs again";
}

TEST(GameFeel, ReducedMotionPlaysAKillWithNoHitStopShakeOrFlash) {
  EnemyFloor w;  // its store has reduced motion on
  BaseEnemy* walker = w.Spawn("EnemyWalker", -2.5f);
  ASSERT_NE(walker, nullptr);
  w.HitZone(*walker, Zone::BODY, 100);
  ASSERT_TRUE(walker->isDead);
  EXPECT_EQ(walker->GetComponent<HitFlash>(), nullptr);
  EXPECT_EQ(Time::feelScale, 1.0f);
  EXPECT_EQ(ShakeLeft(), 0.0f);
}

TEST(GameFeel, APauseWinsOverSlowMotionWhichGoesOnAfterTheResumeAndEndsWithTheRun) {
  EnemyFloor w;
  PlayerPrefs::SetInt("PREF_REDUCED_MOTION", 0);
  GameFeel::instance->OnLastBossHit();
  w.t.StepFrames(1);
  // The pause must leave this scale alone; otherwise the slow motion could not go on after the
  // resume.
  EXPECT_EQ(Time::feelScale, GameFeel::kSlowMotionScale);
  ASSERT_TRUE(w.Click(HudPanel::kPause));
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_EQ(GameSecondsOver(w, 30), 0.0) << "paused: no time at all";
  ASSERT_TRUE(w.Click(MenuPanels::kResume));
  EXPECT_EQ(Time::timeScale, 1.0f) << "the resume sets the time scale back to 1, as always";
  EXPECT_NEAR(GameSecondsOver(w, 6), 6.0 / 60 * GameFeel::kSlowMotionScale, 1e-4) << "still slow";
  // A full slow-motion length after the resume is enough to end it, whatever part had run before
  // the pause.
  w.t.StepSeconds(GameFeel::kSlowMotionSeconds);
  EXPECT_EQ(Time::feelScale, 1.0f);

  GameFeel::instance->OnLastBossHit();
  ASSERT_TRUE(w.Click(HudPanel::kPause));
  ASSERT_TRUE(w.Click(MenuPanels::kPauseRestart));
  EXPECT_EQ(Time::feelScale, 1.0f) << "the end of the run ends it";
}

TEST(VisualRandom, DrawsFromTheVisualStreamLeaveTheGamesDrawsAsTheyWere) {
  Random::InitState(7);
  const float a = Random::Range(0, 1), b = Random::Range(0, 1);
  Random::InitState(7);
  // If these draws shared the game's stream, the two numbers below would come from 50 draws
  // further on.
  for (int i = 0; i < 50; ++i) Random::VisualInsideUnitSphere();
  EXPECT_EQ(Random::Range(0, 1), a);
  EXPECT_EQ(Random::Range(0, 1), b);
}

}  // namespace
