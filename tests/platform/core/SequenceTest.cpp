/*
 * Pins down how a component's sequences, which are coroutines, start, wait, nest and end. Runner's
 * coroutines write to its log and count their live frames through FrameGuard; a test starts them
 * by name, steps a TestScene and compares log lines, counts and frame numbers. StartSequence runs
 * the body at once up to its first wait, and the later steps come from StepFrames. Sequences also
 * end by being stopped, hidden, destroyed or by throwing, and several tests check that their
 * coroutine frames are then freed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "support/LogExpectations.h"
#include "support/TestScene.h"

using ::testing::ElementsAre;

namespace {
// Counts live coroutine frames: a local of this type dies with the frame that holds it.
struct FrameGuard {
  int& live;
  explicit FrameGuard(int& l) : live(l) { ++live; }
  ~FrameGuard() { --live; }
};

class Runner : public Component {
 public:
  std::vector<std::string> log;
  int liveFrames = 0;
  // Stays 0 until IWait gets past its wait; frames count from 1, so 0 can only mean not resumed.
  uint64_t resumedAtFrame = 0;

  Sequence IRun() {
    log.push_back("first");
    co_await WaitForSeconds(0.5f);
    log.push_back("after wait");
    co_await NextFrame();
    log.push_back("next frame");
    co_await IInner();
    log.push_back("after inner");
  }
  Sequence IInner() {
    FrameGuard g(liveFrames);
    log.push_back("inner");
    co_await NextFrame();
    log.push_back("inner done");
  }
  Sequence IWait(float seconds) {
    co_await WaitForSeconds(seconds);
    resumedAtFrame = Time::frameCount;
  }
  Sequence ILoop(std::string tag) {
    FrameGuard g(liveFrames);
    for (;;) {
      log.push_back(tag);
      co_await NextFrame();
    }
  }
  Sequence IOuter() {
    FrameGuard g(liveFrames);
    co_await ILoop("inner loop");
  }
  Sequence IStopSelf() {
    log.push_back("before stop");
    // A stop from inside can't cut off the running step: the code up to the next co_await still
    // runs, the code after it must not.
    StopSequence("IStopSelf");
    log.push_back("rest of the step");
    co_await NextFrame();
    log.push_back("never");
  }
  Sequence IHideSelf(bool atOnce) {
    FrameGuard g(liveFrames);
    // With atOnce the object is hidden while StartSequence is still running the first step,
    // otherwise a frame later, when the scene resumes the sequence.
    if (!atOnce) co_await NextFrame();
    log.push_back("hiding");
    gameObject()->SetActive(false);
    co_await NextFrame();
    log.push_back("never");
  }
  Sequence IRestartSelf(int round) {
    log.push_back("round " + std::to_string(round));
    co_await NextFrame();
    if (round < 2) {
      // Stop has to come before start, since a stop takes every sequence of that name and would
      // take the new round too. The old round then ends at its next wait, so only round 2, which
      // doesn't restart, logs its end.
      StopSequence("IRestartSelf");
      StartSequence("IRestartSelf", IRestartSelf(round + 1));
    }
    co_await NextFrame();
    log.push_back("end of round " + std::to_string(round));
  }
  Sequence IThrow() {
    co_await NextFrame();
    throw std::runtime_error("bad step");
  }
  Sequence IAwaitThrowing() {
    co_await IThrow();
    log.push_back("never");
  }
  Sequence IStartsAnother() {
    StartSequence("ILoop", ILoop("started inside"));
    co_await NextFrame();
  }
  Sequence IUntil(const bool* flag) {
    // The predicate holds the pointer, so a test can flip the flag between frames; the bool must
    // outlive the wait.
    co_await WaitUntil([flag] { return *flag; });
    log.push_back("flag seen");
  }
  Sequence IDestroyOwnObject() {
    Destroy(gameObject());
    log.push_back("still running this frame");
    co_await NextFrame();
    log.push_back("never");
  }
};

// Members are built in the order written, and each needs the one before it: the scene, the object
// in it, the component on that object.
struct Fixture {
  TestScene t;
  GameObject* object = t->CreateObject("runner");
  Runner* r = object->AddComponent<Runner>();
};
}  // namespace

TEST(Sequence, RunsFirstStepInsideStartThenWaitsAndNests) {
  Fixture f;
  f.r->StartSequence("IRun", f.r->IRun());
  ASSERT_EQ(f.r->log, std::vector<std::string>{"first"});
  f.t.StepFrames(29);
  EXPECT_EQ(f.r->log.size(), 1u);
  f.t.StepFrames(1);  // 30 frames of 1/60 s: the 0.5 s wait is over
  EXPECT_EQ(f.r->log.back(), "after wait");
  // One resume runs from the NextFrame wait right into IInner, so this frame logs both "next
  // frame" and "inner".
  f.t.StepFrames(1);
  EXPECT_EQ(f.r->log.back(), "inner");
  EXPECT_EQ(f.r->liveFrames, 1);
  // When IInner ends, IRun goes on in the same frame: "inner done" and "after inner" come from one
  // step.
  f.t.StepFrames(1);
  EXPECT_THAT(f.r->log,
              ElementsAre("first", "after wait", "next frame", "inner", "inner done", "after inner"));
  EXPECT_EQ(f.r->liveFrames, 0);
  EXPECT_FALSE(f.r->IsSequenceRunning("IRun"));
  EXPECT_EQ(f.r->runningSequenceCount(), 0);
}

TEST(Sequence, WaitForSecondsResumesInTheFirstFrameThatCoversIt) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A wait of 0.02 s is 1.2 frames of 1/60 s, so it is over in frame 2. 0.7 s is 42 frames, and
  // rounding in the summed frame times must not make it 43. Zero, negative and NaN waits still
  // take one frame.
  struct Case {
    float seconds;
    uint64_t frame;  // frames start at 1
  } cases[] = {{0.5f, 30}, {1.0f, 60}, {0.1f, 6}, {1.0f / 60, 1}, {0.7f, 42},
               {0.0f, 1},  {-1.0f, 1}, {nan, 1},  {0.02f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    Fixture f;
    f.r->StartSequence("IWait", f.r->IWait(c.seconds));
    f.t.StepFrames(200);
    EXPECT_EQ(f.r->resumedAtFrame, c.frame);
  }
}

TEST(Sequence, TimeScaleZeroFreezesTimedWaitsButNotNextFrame) {
  Fixture f;
  f.r->StartSequence("IWait", f.r->IWait(0.5f));
  f.r->StartSequence("ILoop", f.r->ILoop("tick"));
  f.t.StepFrames(10);
  Time::timeScale = 0;
  f.t.StepFrames(100);
  EXPECT_EQ(f.r->resumedAtFrame, 0u);
  EXPECT_EQ(f.r->log.size(), 111u);  // the first step, then once a frame, paused or not
  Time::timeScale = 1;
  // 10 of the wait's 30 frames passed before the pause, so 20 are left: 19 are not enough, and the
  // next one is frame 10 + 100 + 20 = 130.
  f.t.StepFrames(19);
  EXPECT_EQ(f.r->resumedAtFrame, 0u);
  f.t.StepFrames(1);
  EXPECT_EQ(f.r->resumedAtFrame, 130u);  // 10 + 20 unpaused frames
}

TEST(Sequence, HalfTimeScaleDoublesTheFramesOfAWait) {
  Fixture f;
  Time::timeScale = 0.5f;
  f.r->StartSequence("IWait", f.r->IWait(0.5f));
  f.t.StepFrames(100);
  // At half scale a frame counts for 1/120 s, so 0.5 s takes 60 frames instead of 30.
  EXPECT_EQ(f.r->resumedAtFrame, 60u);
}

TEST(Sequence, StopSequenceStopsEveryOneOfThatNameOnly) {
  Fixture f;
  f.r->StartSequence("A", f.r->ILoop("a1"));
  f.r->StartSequence("A", f.r->ILoop("a2"));
  f.r->StartSequence("B", f.r->ILoop("b"));
  EXPECT_EQ(f.r->runningSequenceCount(), 3);
  f.r->StopSequence("A");
  f.r->StopSequence("nothing of that name");
  EXPECT_EQ(f.r->liveFrames, 1);  // stopped frames are freed at once
  // Drops the lines of the three first steps, which ran inside StartSequence, so that only what
  // the two frames add is compared.
  f.r->log.clear();
  f.t.StepFrames(2);
  EXPECT_THAT(f.r->log, ElementsAre("b", "b"));
  EXPECT_FALSE(f.r->IsSequenceRunning("A"));
  EXPECT_TRUE(f.r->IsSequenceRunning("B"));
  f.r->StopAllSequences();
  EXPECT_EQ(f.r->runningSequenceCount(), 0);
  EXPECT_EQ(f.r->liveFrames, 0);
}

TEST(Sequence, StoppingTheOuterSequenceEndsTheOneItAwaits) {
  Fixture f;
  f.r->StartSequence("IOuter", f.r->IOuter());
  f.t.StepFrames(3);
  // One frame is IOuter's own, the other belongs to the ILoop it awaits. The inner one has no name
  // of its own to stop it by, so stopping the outer must free both.
  EXPECT_EQ(f.r->liveFrames, 2);
  f.r->StopSequence("IOuter");
  EXPECT_EQ(f.r->liveFrames, 0);
  f.r->log.clear();
  f.t.StepFrames(2);
  EXPECT_TRUE(f.r->log.empty());
}

TEST(Sequence, StopFromInsideItselfEndsAtItsNextWait) {
  for (bool inFirstStep : {true, false}) {
    SCOPED_TRACE(inFirstStep ? "first step" : "later step");
    Fixture f;
    if (inFirstStep) {
      f.r->StartSequence("IStopSelf", f.r->IStopSelf());
    } else {
      // The wrapper waits a frame first, so IStopSelf is started while the scene is resuming
      // sequences. The Runner is passed as a parameter because the coroutine frame keeps
      // parameters; a capture would live in the temporary lambda, which is gone before the first
      // resume.
      f.r->StartSequence("Wrapper", [](Runner* r) -> Sequence {
        co_await NextFrame();
        r->StartSequence("IStopSelf", r->IStopSelf());
      }(f.r));
    }
    f.t.StepFrames(5);
    EXPECT_THAT(f.r->log, ElementsAre("before stop", "rest of the step"));
    EXPECT_EQ(f.r->runningSequenceCount(), 0);
  }
}

TEST(Sequence, RestartingItselfByNameRunsTheNewOne) {
  Fixture f;
  f.r->StartSequence("IRestartSelf", f.r->IRestartSelf(0));
  f.t.StepFrames(10);
  // Rounds 0 and 1 have no end line: each stopped itself before its second wait.
  EXPECT_THAT(f.r->log, ElementsAre("round 0", "round 1", "round 2", "end of round 2"));
}

TEST(Sequence, HidingItsOwnObjectEndsAllItsSequences) {
  for (bool atOnce : {true, false}) {
    SCOPED_TRACE(atOnce ? "inside StartSequence" : "in the sequence phase");
    Fixture f;
    f.r->StartSequence("ILoop", f.r->ILoop("loop"));
    f.r->StartSequence("IHideSelf", f.r->IHideSelf(atOnce));
    f.t.StepFrames(3);
    EXPECT_FALSE(f.object->activeSelf());
    EXPECT_EQ(f.r->runningSequenceCount(), 0);
    EXPECT_EQ(f.r->liveFrames, 0);
    EXPECT_EQ(std::count(f.r->log.begin(), f.r->log.end(), "never"), 0);
    // Showing it again resumes nothing; new sequences run as usual.
    f.object->SetActive(true);
    f.r->log.clear();
    f.t.StepFrames(2);
    EXPECT_TRUE(f.r->log.empty());
    f.r->StartSequence("ILoop", f.r->ILoop("again"));
    f.t.StepFrames(1);
    // One line comes from the first step inside StartSequence, the other from the frame after it.
    EXPECT_THAT(f.r->log, ElementsAre("again", "again"));
  }
}

TEST(Sequence, HidingAParentEndsTheSequencesBelowIt) {
  Fixture f;
  GameObject* parent = f.t->CreateObject("parent");
  f.object->SetParent(parent);
  f.r->StartSequence("ILoop", f.r->ILoop("loop"));
  // Only the parent is hidden, yet the child's sequences end at once, before another frame is
  // stepped.
  parent->SetActive(false);
  EXPECT_EQ(f.r->runningSequenceCount(), 0);
  EXPECT_EQ(f.r->liveFrames, 0);
}

TEST(Sequence, EndsWithItsComponent) {
  Fixture f;
  int live = 0, steps = 0;
  // Counts in the test's own locals, because the Runner and its counters are gone when the results
  // are read. The lambda captures nothing and takes pointers as parameters, which stay valid in
  // the coroutine frame.
  auto loop = [](int* liveFrames, int* count) -> Sequence {
    FrameGuard g(*liveFrames);
    for (;;) {
      ++*count;
      co_await NextFrame();
    }
  };
  f.r->StartSequence("ILoop", loop(&live, &steps));
  EXPECT_EQ(live, 1);
  Destroy(f.r);
  f.t.StepFrames(1);  // the component still runs this frame, then goes with its sequence
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(live, 0);
  EXPECT_EQ(f.object->GetComponent<Runner>(), nullptr);
  f.t.StepFrames(2);
  EXPECT_EQ(steps, 2);
}

TEST(Sequence, DestroyingItsOwnObjectFinishesTheStep) {
  Fixture f;
  // The Ref turns false once the component is gone; the raw pointer f.r can't tell and must not be
  // used after the frames below.
  Ref<Runner> ref = f.r;
  f.r->StartSequence("IDestroyOwnObject", f.r->IDestroyOwnObject());
  EXPECT_THAT(f.r->log, ElementsAre("still running this frame"));
  f.t.StepFrames(2);
  EXPECT_FALSE(ref);
}

TEST(Sequence, OneStartedInsideASequenceResumesNextFrame) {
  Fixture f;
  f.r->StartSequence("IStartsAnother", f.r->IStartsAnother());
  EXPECT_THAT(f.r->log, ElementsAre("started inside"));
  f.t.StepFrames(1);
  // The loop's first step ran inside the nested start, and the frame resumes it once, not twice.
  EXPECT_THAT(f.r->log, ElementsAre("started inside", "started inside"));
}

TEST(Sequence, WaitUntilChecksEachLaterFrame) {
  Fixture f;
  bool flag = true;  // already true: still waits for a later frame
  f.r->StartSequence("IUntil", f.r->IUntil(&flag));
  EXPECT_TRUE(f.r->log.empty());
  f.t.StepFrames(1);
  EXPECT_THAT(f.r->log, ElementsAre("flag seen"));
  flag = false;
  f.r->StartSequence("IUntil", f.r->IUntil(&flag));
  f.t.StepFrames(5);
  EXPECT_EQ(f.r->log.size(), 1u);
  flag = true;
  f.t.StepFrames(1);
  EXPECT_EQ(f.r->log.size(), 2u);
}

TEST(Sequence, AnExceptionEndsTheWholeSequenceWithALogLine) {
  Fixture f;
  f.r->StartSequence("IAwaitThrowing", f.r->IAwaitThrowing());
  // The exception passes from IThrow into the sequence awaiting it, so the line after that
  // co_await is never reached, but it must not escape from StepFrames.
  f.t.StepFrames(3);
  EXPECT_EQ(f.r->runningSequenceCount(), 0);
  EXPECT_TRUE(f.r->log.empty());
  // Claims are compared with the log when the test ends, so one may follow the line it covers.
  ExpectLogError("sequence ended by exception: bad step");
}

TEST(Sequence, NotStartedOnAHiddenOrDetachedObject) {
  Fixture f;
  f.object->SetActive(false);
  f.r->StartSequence("ILoop", f.r->ILoop("hidden"));
  EXPECT_TRUE(f.r->log.empty());
  EXPECT_EQ(f.r->runningSequenceCount(), 0);
  ExpectLogWarning("sequence ILoop not started: its object is not active in a scene");

  // Built directly and not by a scene: the start is refused before even the first step runs.
  GameObject detached("detached");
  auto* r = detached.AddComponent<Runner>();
  r->StartSequence("ILoop", r->ILoop("detached"));
  EXPECT_TRUE(r->log.empty());
}

namespace {
// Starts one sequence of each wait kind from its Update, in one chosen frame: the sequences are
// resumed in frame step 5, after Update, so a wait begun there must not be taken as over in that frame.
class StartsFromUpdate : public Component {
 public:
  uint64_t startFrame = 0;
  std::vector<std::pair<std::string, uint64_t>> resumed;  // wait kind, frame it resumed in

 protected:
  void Update() override {
    // Update runs every frame; this lets the five sequences start once, in a frame whose number
    // the test knows.
    if (Time::frameCount != startFrame) return;
    StartSequence("next", Resume("NextFrame", [] { return NextFrame(); }));
    StartSequence("zero", Resume("WaitForSeconds(0)", [] { return WaitForSeconds(0); }));
    StartSequence("tiny", Resume("WaitForSeconds(1 us)", [] { return WaitForSeconds(1e-6f); }));
    StartSequence("frame", Resume("WaitForSeconds(one frame)", [] { return WaitForSeconds(1.0f / 60); }));
    StartSequence("until", IUntilTrue());
  }

 private:
  // Takes a function that makes the wait, so the wait is created inside the coroutine, right where
  // it is awaited. Both parameters are by value, since the caller's temporaries are gone when the
  // sequence resumes.
  template <typename MakeWait>
  Sequence Resume(std::string kind, MakeWait makeWait) {
    co_await makeWait();
    resumed.emplace_back(kind, Time::frameCount);
  }
  Sequence IUntilTrue() {
    co_await WaitUntil([] { return true; });
    resumed.emplace_back("WaitUntil(already true)", Time::frameCount);
  }
};
}  // namespace

TEST(Sequence, AWaitBegunInUpdateResumesInALaterFrameNeverTheSameOne) {
  TestScene t;
  auto* c = t->CreateObject("starter")->AddComponent<StartsFromUpdate>();
  t.StepFrames(2);
  // Set before the step, because Update compares it with the number of the frame being run, which
  // is one more than the last.
  c->startFrame = Time::frameCount + 1;
  t.StepFrames(1);
  // The list must still be empty here; looping over it gives a failure for each early wait, with
  // its kind.
  for (const auto& [kind, frame] : c->resumed) ADD_FAILURE() << kind << " resumed in the frame it began";
  t.StepFrames(1);
  // Without this count, a wait that never resumed would slip through the loop below.
  ASSERT_EQ(c->resumed.size(), 5u);
  for (const auto& [kind, frame] : c->resumed) EXPECT_EQ(frame, c->startFrame + 1) << kind;
}
