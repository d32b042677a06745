/*
 * Builds clips in code and checks them as plain data, with no scene or animator running. Keys and
 * events go in through the chained Add calls and come back through FindCurve, Evaluate, SampleAt
 * and events(). The pose test hands SampleAt a root transform, and the clip finds the children
 * from there by path. The two warning tests clear the log history before they build their clip, so
 * an earlier line cannot satisfy their search.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimationClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/LogExpectations.h"

namespace {
bool Logged(const std::string& text) {
  for (const auto& line : Log::History())
    if (line.find(text) != std::string::npos) return true;
  return false;
}
}  // namespace

TEST(AnimationCurve, InterpolatesLinearlyAndHoldsTheEnds) {
  AnimationClip clip("swing", 1.0f);
  clip.AddRotationKey("arm", 0.2f, 10).AddRotationKey("arm", 0.6f, 50).AddRotationKey("arm", 1.0f, -30);
  const AnimationCurve* curve = clip.FindCurve("arm", AnimatedProperty::LocalRotation);
  ASSERT_NE(curve, nullptr);
  struct Case {
    float time;
    float expected;
  };
  // Between keys the value is linear: 0.4 is halfway from 0.2 to 0.6 and gives 30, and 0.8 is
  // halfway from 50 down to -30 and gives 10. Times -1 and 5 take the nearest end key.
  for (Case c : {Case{-1, 10}, Case{0, 10}, Case{0.2f, 10}, Case{0.4f, 30}, Case{0.6f, 50}, Case{0.8f, 10},
                 Case{1.0f, -30}, Case{5, -30}})
    EXPECT_NEAR(curve->Evaluate(c.time), c.expected, 1e-4f) << "at " << c.time;
}

TEST(AnimationCurve, KeysStaySortedAndAnEqualTimeReplaces) {
  AnimationClip clip("c", 1.0f);
  // The later key goes in first, so the order of the calls cannot be what sorts them. The third
  // call hits 0.5 again and must leave two keys, with 3 in place of 2.
  clip.AddKey("", AnimatedProperty::LocalScaleX, 0.5f, 2).AddKey("", AnimatedProperty::LocalScaleX, 0.0f, 1);
  clip.AddKey("", AnimatedProperty::LocalScaleX, 0.5f, 3);
  const auto& keys = clip.FindCurve("", AnimatedProperty::LocalScaleX)->keys;
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].time, 0.0f);
  EXPECT_EQ(keys[1].value, 3.0f);
}

TEST(AnimationClip, SamplesChildPositionRotationAndScaleByPath) {
  GameObject root("root");
  GameObject* hand = root.CreateChild("arm")->CreateChild("hand");
  hand->transform().localPosition = {0, 0, 4};
  AnimationClip clip("reach", 2.0f);
  clip.AddPositionKey("arm/hand", 0, {0, 0}).AddPositionKey("arm/hand", 2, {2, -4});
  clip.AddScaleKey("arm/hand", 0, {1, 1}).AddScaleKey("arm/hand", 2, {3, 1});
  clip.AddRotationKey("", 0, 0).AddRotationKey("", 2, 90);
  clip.AddRotationKey("no/such", 0, 45);  // skipped, not a crash

  // 0.5 s of 2 s is a quarter of the way: x is 0.5 of 2, y is -1 of -4, scale x goes from 1 to 1.5
  // and the root turns 22.5 of 90 degrees.
  clip.SampleAt(root.transform(), 0.5f);
  EXPECT_NEAR(hand->transform().localPosition.x, 0.5f, 1e-5f);
  EXPECT_NEAR(hand->transform().localPosition.y, -1.0f, 1e-5f);
  EXPECT_EQ(hand->transform().localPosition.z, 4.0f) << "depth is never animated";
  EXPECT_NEAR(hand->transform().localScale.x, 1.5f, 1e-5f);
  EXPECT_NEAR(root.transform().localRotation, 22.5f, 1e-4f);

  clip.SampleAt(root.transform(), 9.0f);  // clamped to the length
  EXPECT_NEAR(hand->transform().localPosition.x, 2.0f, 1e-5f);
}

TEST(AnimationClip, EventsAreSortedAndClampedIntoTheClip) {
  ExpectLogWarning(
      "AnimationClip 'hit': event 'Late' at 0.900000 s lies outside the clip, moved to 0.500000 s");
  Log::SetQuiet(true);
  Log::ClearHistory();
  AnimationClip clip("hit", 0.5f);
  clip.AddEvent(0.5f, "OnAnimFinished_Hit").AddEvent(0.1f, "First").AddEvent(0.9f, "Late", 3);
  ASSERT_EQ(clip.events().size(), 3u);
  EXPECT_EQ(clip.events()[0].operation, "First");
  EXPECT_EQ(clip.events()[1].operation, "OnAnimFinished_Hit");
  EXPECT_EQ(clip.events()[2].time, 0.5f);
  EXPECT_EQ(std::any_cast<int>(clip.events()[2].value), 3);
  EXPECT_TRUE(Logged("event 'Late' at 0.900000 s lies outside the clip"));
}

TEST(AnimationClip, ANonPositiveLengthIsRaisedWithAWarning) {
  ExpectLogWarning("AnimationClip 'empty': length 0.000000 s is too short, using 0.001 s");
  Log::SetQuiet(true);
  Log::ClearHistory();
  AnimationClip clip("empty", 0);
  EXPECT_GT(clip.length(), 0.0f);
  EXPECT_TRUE(Logged("AnimationClip 'empty': length"));
}
