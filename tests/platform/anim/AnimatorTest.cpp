/*
 * Drives an Animator through whole scene frames and checks its state, the pose and the delivered
 * events after each stretch. The fixture builds one character with two children; its tests set
 * parameters or call Play, step frames, then read the animator and the EventLog beside it. A frame
 * that takes a transition also plays its time in the new state, so frame counts below include the
 * entering frame. Setup clears the log history because some tests count warning lines. The last
 * two tests build controllers of their own, one for exit times in a looping state and one for the
 * consistency check.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "support/LogExpectations.h"

namespace {
// The normal step. Tests pass a longer one when a single frame has to cross an event or the end of
// a clip.
constexpr float kFrame = 1.0f / 60;

// Returns a count, not a yes or no, because the tests must tell one report from a repeated one.
int LinesContaining(const std::string& text) {
  int n = 0;
  for (const auto& line : Log::History())
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

// Records the animation events its object receives, with the animator's state time at delivery.
class EventLog : public Component {
 public:
  std::vector<std::string> ops;
  std::function<void(const std::string&)> onEvent;
  // The operation is stored before onEvent runs, so an event whose handler switches the state is
  // still counted.
  void Listen(const std::string& op) {
    OnMessage(op, [this, op] {
      ops.push_back(op);
      if (onEvent) onEvent(op);
    });
  }
  int Count(const std::string& op) const { return static_cast<int>(std::count(ops.begin(), ops.end(), op)); }
};

std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop) {
  return std::make_shared<AnimationClip>(std::move(name), length, loop);
}

// A character like the game's: idle and a looping walk on the bool "Walk", a hit on the trigger "Hit" from
// any state that ends by exit time, with events at each footstep and at the end of the hit.
std::shared_ptr<AnimatorController> Character() {
  auto idle = Clip("Idle", 1.0f, true);
  idle->AddRotationKey("arm", 0, 0).AddRotationKey("arm", 1, 0);
  auto walk = Clip("Walk", 0.5f, true);
  // The first and last keys are equal, so the leg does not jump where the loop starts over.
  walk->AddRotationKey("leg", 0, -20).AddRotationKey("leg", 0.25f, 20).AddRotationKey("leg", 0.5f, -20);
  walk->AddEvent(0.25f, "OnAnimWalk").AddEvent(0.5f, "OnAnimFinished_Walk");
  auto hit = Clip("Hit", 0.2f, false);
  hit->AddEvent(0.2f, "OnAnimFinished_Hit");
  auto boss = Clip("LinearMoveBossCame", 1.0f, false);
  boss->AddPositionKey("", 0, {0, 0}).AddPositionKey("", 1, {0, -2});

  auto c = std::make_shared<AnimatorController>("Player");
  c->AddBool("Walk").AddTrigger("Hit");
  // The boss clip is added without a state: no transition leads to it and only Play by name can
  // start it. No entry state is set either, and the animator begins in Idle.
  c->AddState("Idle", idle).AddState("Walk", walk).AddState("Hit", hit).AddClip(boss);
  c->AddTransition("Idle", "Walk").When("Walk", true);
  c->AddTransition("Walk", "Idle").When("Walk", false);
  c->AddAnyStateTransition("Hit").When("Hit");
  // The way out of Hit has no condition and leads to Idle even while "Walk" is true; the Idle to
  // Walk transition then takes the character on.
  c->AddTransition("Hit", "Idle").ExitTime(1);
  return c;
}

class AnimatorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Log::ClearHistory();
    root = scene.CreateObject("player");
    arm = root->CreateChild("arm");
    leg = root->CreateChild("leg");
    // Set before the animator is added, so 5 is the rest rotation it has to give back when a state
    // does not animate the leg. It differs from the walk's keys and from zero, which makes a
    // missed restore visible.
    leg->transform().localRotation = 5;
    events = root->AddComponent<EventLog>();
    // An event without a receiver logs a warning, so the character's three operations are
    // registered before the animator exists.
    for (const char* op : {"OnAnimWalk", "OnAnimFinished_Walk", "OnAnimFinished_Hit"}) events->Listen(op);
    animator = root->AddComponent<Animator>(Character());
  }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) scene.Frame(dt);
  }

  Scene scene;
  GameObject* root = nullptr;
  GameObject* arm = nullptr;
  GameObject* leg = nullptr;
  EventLog* events = nullptr;
  Animator* animator = nullptr;
};
}  // namespace

TEST_F(AnimatorFixture, BoolParameterMovesBetweenStatesBothWays) {
  EXPECT_EQ(animator->currentStateName(), "Idle");
  Frames(3);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  animator->SetBool("Walk", true);
  EXPECT_TRUE(animator->GetBool("Walk"));
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Walk");
  animator->SetBool("Walk", false);
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorFixture, TriggerIsConsumedByTheTransitionAndTheHitEndsByExitTime) {
  animator->SetBool("Walk", true);
  Frames(2);
  animator->SetTrigger("Hit");
  EXPECT_TRUE(animator->IsTriggerSet("Hit"));
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Hit");
  EXPECT_FALSE(animator->IsTriggerSet("Hit")) << "used up by the transition";
  Frames(2);
  EXPECT_EQ(animator->currentStateName(), "Hit") << "the trigger does not restart the hit";
  // With the 3 frames before, Hit has had 15 frames or 0.25 s. "Walk" is still true, so the
  // character may already have gone on from Idle, and the check below only asks that Hit is over.
  Frames(12);  // 0.2 s clip: past its end
  EXPECT_EQ(events->Count("OnAnimFinished_Hit"), 1);
  EXPECT_NE(animator->currentStateName(), "Hit");
}

TEST_F(AnimatorFixture, ResetTriggerCancelsAnUnusedTrigger) {
  animator->SetTrigger("Hit");
  animator->ResetTrigger("Hit");
  Frames(2);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

// The entering frame uses 1/60 s of the hit, so 0.1833 s remain. The 0.3333 s step ends it, fires
// its event and leaves 0.15 s for Idle.
TEST_F(AnimatorFixture, EndEventFiresOnceEvenWhenOneStepSpansTheWholeClip) {
  animator->SetTrigger("Hit");
  Frames(1);
  ASSERT_EQ(animator->currentStateName(), "Hit");
  Frames(1, 1.0f / 3);  // the longest frame: more than the clip's 0.2 s
  EXPECT_EQ(events->Count("OnAnimFinished_Hit"), 1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  // The time left after the hit ended went to the next state.
  EXPECT_NEAR(animator->stateTime(), 1.0 / 3 - (0.2 - kFrame), 1e-4);
  Frames(30);
  EXPECT_EQ(events->Count("OnAnimFinished_Hit"), 1);
}

TEST_F(AnimatorFixture, LoopingClipRefiresItsEventsEveryLoopWhateverTheStep) {
  struct Case {
    float step;
    int frames;
    int footsteps;  // events at 0.25 s of each 0.5 s loop
    int cycles;     // events at the end of each loop
  };
  // Walk time after the entering frame: frames * step - (first frame spent in Idle? no: the bool is set
  // first).
  for (Case c : {Case{kFrame, 120, 4, 4}, Case{0.3f, 5, 3, 3}, Case{1.0f / 3, 6, 4, 4}}) {
    // Each case has to start in Idle with an empty event list, so that its walk begins at time
    // zero and earlier cases do not add to the counts.
    animator->Play("Idle");
    animator->SetBool("Walk", true);
    events->ops.clear();
    Frames(c.frames, c.step);
    EXPECT_EQ(events->Count("OnAnimWalk"), c.footsteps) << "step " << c.step;
    EXPECT_EQ(events->Count("OnAnimFinished_Walk"), c.cycles) << "step " << c.step;
    animator->SetBool("Walk", false);
    Frames(1);
  }
}

TEST_F(AnimatorFixture, PlayStartsAStateOrABareClipAtOnce) {
  animator->Play("Walk");
  EXPECT_EQ(animator->currentStateName(), "Walk");
  EXPECT_EQ(animator->normalizedTime(), 0.0f);
  EXPECT_FLOAT_EQ(leg->transform().localRotation, -20) << "the first pose is written at once";

  animator->Play("LinearMoveBossCame");
  EXPECT_EQ(animator->currentStateName(), "LinearMoveBossCame");
  // Half of the 1 s clip brings y halfway to -2. The next 60 frames reach 1.5 s, where the
  // normalized time goes on past 1 while the pose stays at the last key.
  Frames(30);
  EXPECT_NEAR(root->transform().localPosition.y, -1.0f, 0.02f);
  Frames(60);
  EXPECT_FLOAT_EQ(root->transform().localPosition.y, -2.0f);
  EXPECT_GT(animator->normalizedTime(), 1.0f);
  EXPECT_EQ(animator->currentStateName(), "LinearMoveBossCame") << "a finished bare clip holds its last pose";

  // The same name as the current clip is no reason to ignore the call: the first key is written
  // again before any frame runs.
  animator->Play("LinearMoveBossCame");  // plays again from the start
  EXPECT_FLOAT_EQ(root->transform().localPosition.y, 0.0f);
}

TEST_F(AnimatorFixture, UnknownNamesAreReportedOnceAndChangeNothing) {
  ExpectLogWarning("Animator on 'player': Play 'Dance': no state or clip of that name");
  ExpectLogWarning("Animator on 'player': SetBool 'Run': no bool parameter of that name");
  ExpectLogWarning("Animator on 'player': SetBool 'Hit': no bool parameter of that name");
  ExpectLogWarning("Animator on 'player': GetBool 'Run': no bool parameter of that name");
  // Called twice on purpose: the second call must add no line. The rejected calls also leave the
  // character in Idle, and GetBool answers false for a name it does not know.
  animator->Play("Dance");
  animator->Play("Dance");
  animator->SetBool("Run", true);
  animator->SetBool("Hit", true);  // a trigger, not a bool
  EXPECT_FALSE(animator->GetBool("Run"));
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(LinesContaining("Play 'Dance': no state or clip of that name"), 1);
  EXPECT_EQ(LinesContaining("SetBool 'Run': no bool parameter of that name"), 1);
  EXPECT_EQ(LinesContaining("SetBool 'Hit': no bool parameter of that name"), 1);
}

TEST_F(AnimatorFixture, KeyframesOfAChildAreInterpolatedAndRestoredOnLeaving) {
  animator->SetBool("Walk", true);
  Frames(1);   // enters Walk and plays one frame
  Frames(14);  // 15 frames = 0.25 s
  EXPECT_NEAR(leg->transform().localRotation, 20, 0.5f);
  Frames(8);  // 23 frames: 0.3833 s, between 20 at 0.25 and -20 at 0.5
  // 0.1333 s into a 0.25 s segment is 0.533 of the way, so the leg has come down from 20 to about
  // -1.33.
  EXPECT_NEAR(leg->transform().localRotation, 20 - 40 * (23.0f / 60 - 0.25f) / 0.25f, 0.05f);
  animator->SetBool("Walk", false);
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FLOAT_EQ(leg->transform().localRotation, 5)
      << "Idle does not animate the leg: back to its rest pose";
}

TEST_F(AnimatorFixture, TimeScaleZeroFreezesPoseEventsAndTransitions) {
  animator->SetBool("Walk", true);
  Frames(10);
  const float pose = leg->transform().localRotation;
  const float t = animator->normalizedTime();
  const size_t fired = events->ops.size();
  Time::timeScale = 0;
  // Set while time stands still: the trigger must neither fire nor get lost in the 120 frames, and
  // the first frame after the scale returns to 1 uses it.
  animator->SetTrigger("Hit");
  Frames(120);
  EXPECT_EQ(animator->currentStateName(), "Walk");
  EXPECT_EQ(animator->normalizedTime(), t);
  EXPECT_EQ(leg->transform().localRotation, pose);
  EXPECT_EQ(events->ops.size(), fired);
  Time::timeScale = 1;
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Hit");
}

TEST_F(AnimatorFixture, SpeedScalesPlayback) {
  animator->speed = 2;
  // Play alone would not hold the state: with "Walk" false the transition back to Idle applies in
  // the next frame.
  animator->SetBool("Walk", true);
  animator->Play("Walk");
  Frames(15);  // 0.25 s at double speed: one whole 0.5 s loop
  EXPECT_EQ(events->Count("OnAnimFinished_Walk"), 1);
  animator->speed = 0;
  Frames(60);
  EXPECT_EQ(events->Count("OnAnimFinished_Walk"), 1);
}

// The handler calls Play from inside the animator's own step. What is left of the 1/3 s after the
// footstep at 0.25 s is dropped and not handed to Hit, so its state time is exactly zero.
TEST_F(AnimatorFixture, AnEventHandlerThatPlaysAnotherStateEndsTheStep) {
  events->onEvent = [&](const std::string& op) {
    if (op == "OnAnimWalk") animator->Play("Hit");
  };
  animator->SetBool("Walk", true);
  animator->Play("Walk");
  Frames(1, 1.0f / 3);  // passes 0.25 s (footstep) and would pass the loop's end too
  EXPECT_EQ(events->Count("OnAnimWalk"), 1);
  EXPECT_EQ(events->Count("OnAnimFinished_Walk"), 0);
  EXPECT_EQ(animator->currentStateName(), "Hit");
  EXPECT_EQ(animator->stateTime(), 0.0f);
}

TEST_F(AnimatorFixture, HidingTheObjectReturnsToTheEntryStateAndDefaults) {
  animator->SetBool("Walk", true);
  Frames(5);
  ASSERT_EQ(animator->currentStateName(), "Walk");
  // Hiding alone has to do the reset. Without it "Walk" would still be true, and the character
  // would be walking again after the next frame.
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_FALSE(animator->GetBool("Walk"));
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FLOAT_EQ(leg->transform().localRotation, 5);
}

TEST_F(AnimatorFixture, UnhandledEventIsReportedOncePerOperation) {
  ExpectLogWarning("Animator on 'player': animation event 'OnShout' of clip 'Shout' has no receiver");
  auto clip = Clip("Shout", 0.1f, true);
  clip->AddEvent(0.05f, "OnShout");
  auto c = std::make_shared<AnimatorController>("Shouter");
  c->AddState("Shout", clip);
  animator->SetController(c);
  // 0.5 s of a 0.1 s loop fires the event five times, yet only one warning line may appear.
  Frames(30);
  EXPECT_EQ(LinesContaining("animation event 'OnShout' of clip 'Shout' has no receiver"), 1);
}

TEST(AnimatorExitTime, LoopingStateLeavesAtTheExitPointOfALoopOnceConditionsHold) {
  Log::SetQuiet(true);
  Scene scene;
  auto spin = std::make_shared<AnimationClip>("Spin", 0.5f, true);
  auto c = std::make_shared<AnimatorController>("Boss");
  c->AddBool("Land").AddState("Spin", spin).AddState("Land", nullptr);
  // The exit time is a fraction of the clip, so 1 means the end of a loop, every 0.5 s. Condition
  // and exit point must both be met: the loop ends at 0.5 and 1.0 s pass while "Land" is false,
  // and the one at 1.5 s is the first that counts.
  c->AddTransition("Spin", "Land").When("Land").ExitTime(1);
  auto* animator = scene.CreateObject("boss")->AddComponent<Animator>(c);
  for (int i = 0; i < 10; ++i) scene.Frame(0.1f);  // 1.0 s: two loops
  animator->SetBool("Land", true);
  scene.Frame(0.1f);  // 1.1 s: past a loop's end only at 1.5 s
  EXPECT_EQ(animator->currentStateName(), "Spin");
  for (int i = 0; i < 4; ++i) scene.Frame(0.1f);  // reaches 1.5 s
  EXPECT_EQ(animator->currentStateName(), "Land");
}

// Each faulty entry has one mistake, and the list is compared in order: the entry state first,
// then the transitions as added, then those from any state. A state without a clip is not
// reported. The fixture's own character must come out with no problems.
TEST(AnimatorControllerProblems, NamesEveryInconsistency) {
  AnimatorController c("Broken");
  c.AddBool("Walk").AddState("Idle", nullptr).SetEntry("Start");
  c.AddTransition("Idle", "Run").When("Walk");
  c.AddTransition("Idle", "Idle");
  c.AddAnyStateTransition("Idle").When("Jump");
  std::vector<std::string> expected = {
      "AnimatorController 'Broken': entry state 'Start' does not exist",
      "AnimatorController 'Broken': transition 'Idle' -> 'Run': unknown target state",
      "AnimatorController 'Broken': transition 'Idle' -> 'Idle': has neither conditions nor exit time",
      "AnimatorController 'Broken': transition 'Any State' -> 'Idle': unknown parameter 'Jump'",
  };
  EXPECT_EQ(c.Problems(), expected);
  EXPECT_TRUE(Character()->Problems().empty());
}
