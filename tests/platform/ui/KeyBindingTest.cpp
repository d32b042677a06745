#include "UITestScene.h"

namespace {
class KeyBinding : public UITestScene {};
}  // namespace

TEST_F(KeyBinding, KeysHoldAndReleaseTheirButtons) {
  MakeButton("LeftShot", {-200, -500});
  MakeButton("RightShot", {200, -500});
  ui.BindKeyToButton("Left", "LeftShot");
  ui.BindKeyToButton("A", "LeftShot");
  ui.BindKeyToButton("Right", "RightShot");
  ui.BindKeyToButton(UISystem::PadName("LeftShoulder"), "LeftShot");

  ui.Key("Left", true);
  ui.Key("Left", true);  // key repeat
  ui.Key("Right", true);
  Step();
  EXPECT_EQ(TakeEvents(), (Events{"LeftShot press", "RightShot press"}));
  ui.Key("Left", false);
  ui.Key("Left", false);  // a second up is nothing
  Step();
  EXPECT_EQ(TakeEvents(), (Events{"LeftShot release", "LeftShot click"}));
  ui.Key("Right", false);
  ui.Key("a", true);  // names are case-insensitive
  ui.GamepadButton("leftshoulder", true);
  Step();
  EXPECT_EQ(TakeEvents(),
            (Events{"RightShot release", "RightShot click", "LeftShot press", "LeftShot press"}));
  ui.Key("A", false);
  ui.GamepadButton("LeftShoulder", false);
  Step();
  EXPECT_EQ(TakeEvents(),
            (Events{"LeftShot release", "LeftShot click", "LeftShot release", "LeftShot click"}));
  // The pad's A is not the keyboard's A, nor is a key named like a pad button the pad's.
  ui.GamepadButton("a", true);
  ui.Key("LeftShoulder", true);
  Step();
  EXPECT_EQ(TakeEvents(), Events{});
}

TEST_F(KeyBinding, KeysAreQueuedUntilTheFrameBegins) {
  MakeButton("LeftShot", {-200, -500});
  ui.BindKeyToButton("Left", "LeftShot");
  ui.Key("Left", true);
  EXPECT_TRUE(TakeEvents().empty());
  Step();
  EXPECT_EQ(TakeEvents(), (Events{"LeftShot press"}));
}

TEST_F(KeyBinding, ActionsRunOnKeyDown) {
  int escapes = 0, enters = 0;
  ui.BindKeyToAction("Escape", [&] { ++escapes; });
  ui.BindKeyToAction("Return", [&] { ++enters; });
  ui.Key("Escape", true);
  ui.Key("Escape", false);
  // Return is never let go, yet its action runs; Escape's up adds no second call.
  ui.Key("Return", true);
  Step();
  EXPECT_EQ(escapes, 1);
  EXPECT_EQ(enters, 1);
  // Bound as "Escape" and removed as "escape": unbinding ignores case too.
  ui.UnbindKey("escape");
  ui.Key("Escape", true);
  Step();
  EXPECT_EQ(escapes, 1);
}

TEST_F(KeyBinding, MissingOrHiddenButtonsIgnoreTheirKeys) {
  Button* b = MakeButton("LeftShot", {-200, -500});
  ui.BindKeyToButton("Left", "NoSuchButton");
  ui.BindKeyToButton("D", "LeftShot");
  ui.Key("Left", true);
  ui.Key("Left", false);
  Step();
  EXPECT_TRUE(TakeEvents().empty());
  b->gameObject()->SetActive(false);
  // The button is hidden when the key goes down, so nothing becomes held, and showing it again
  // before the key goes up does not change that.
  ui.Key("D", true);
  Step();
  b->gameObject()->SetActive(true);
  ui.Key("D", false);  // held nothing: no release
  Step();
  EXPECT_TRUE(TakeEvents().empty());
  // A button hidden while its key is held still gets its release, without a click (a pause shown over a
  // held shot button must not leave it held); the next press works again.
  ui.Key("D", true);
  Step();
  b->gameObject()->SetActive(false);
  ui.Key("D", false);
  Step();
  b->gameObject()->SetActive(true);
  ui.Key("D", true);
  Step();
  EXPECT_EQ(TakeEvents(), (Events{"LeftShot press", "LeftShot release", "LeftShot press"}));
}
