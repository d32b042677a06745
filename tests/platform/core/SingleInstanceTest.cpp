/*
 * Checks the static pointer through which a manager component is found: Awake registers it,
 * OnDestroy clears it, and Require returns it or logs an error. The tests depend on when those
 * callbacks run, which is at the end of the frame after Destroy or when the scene is torn down.
 */
#include "platform/core/SingleInstance.h"

#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "support/LogExpectations.h"
#include "support/TestScene.h"

namespace {
class Keeper : public Component, public SingleInstance<Keeper> {
 protected:
  void Awake() override { RegisterInstance(); }
  void OnDestroy() override { ClearInstance(); }
};
}  // namespace

TEST(SingleInstanceTest, AManagerIsTheInstanceFromItsAwakeUntilItsDestroy) {
  TestScene t;
  GameObject* object = t->CreateObject("Keeper");
  Keeper* keeper = object->AddComponent<Keeper>();
  EXPECT_EQ(Keeper::Require("Test"), keeper);
  Destroy(object);
  EXPECT_EQ(Keeper::instance, keeper) << "a destroyed object lives until the end of the frame";
  t.StepFrames(1);
  EXPECT_EQ(Keeper::instance, nullptr);
}

TEST(SingleInstanceTest, TheNewestWinsAndAnOlderOneGoingLeavesItRegistered) {
  TestScene t;
  GameObject* first = t->CreateObject("First");
  first->AddComponent<Keeper>();
  Keeper* second = t->CreateObject("Second")->AddComponent<Keeper>();
  EXPECT_EQ(Keeper::instance, second);
  // The older keeper's OnDestroy calls ClearInstance as well, which must leave the pointer alone
  // when it belongs to another keeper.
  Destroy(first);
  t.StepFrames(1);
  EXPECT_EQ(Keeper::instance, second);
}

TEST(SingleInstanceTest, AMissingManagerIsNullWithOneLineNamingTheCallerAndTheClass) {
  ExpectLogError("Caller: no (anonymous namespace)::Keeper in the scene");
  TestScene t;
  EXPECT_EQ(Keeper::Require("Caller"), nullptr);
  EXPECT_EQ(Log::Count("Caller: no (anonymous namespace)::Keeper in the scene"), 1);
  EXPECT_EQ(Keeper::instance, nullptr) << "reading the instance directly logs nothing";
  // Just the line from Require, which proves that the direct read was silent.
  EXPECT_EQ(Log::History().size(), 1u);
}

TEST(SingleInstanceTest, TheSceneTeardownClearsTheInstance) {
  {
    // No Destroy and no frame step: the end of the scene alone has to clear it.
    TestScene t;
    t->CreateObject("Keeper")->AddComponent<Keeper>();
    ASSERT_NE(Keeper::instance, nullptr);
  }
  EXPECT_EQ(Keeper::instance, nullptr);
}
