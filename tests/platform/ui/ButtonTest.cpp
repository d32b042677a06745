/*
 * Checks how pointer input and by-name calls turn into press, release and click events on buttons.
 * Pointer calls are queued and take effect in Step, in the order they were made, while Press,
 * Release and Click by name act at once. TakeEvents hands over what was recorded since the last
 * call, so each expectation lists only new events. Positions are canvas units around the centre,
 * except in the letterbox test, which uses window pixels.
 */
#include "UITestScene.h"

#include "platform/ui/Panel.h"

namespace {
// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class ButtonRouting : public UITestScene {};
}  // namespace

TEST_F(ButtonRouting, PressAndReleaseOverTheButtonClicks) {
  MakeButton("Play", {0, 0});
  ui.PointerDownCanvas(0, {50, 20});
  Step();
  EXPECT_EQ(TakeEvents(), (Events{"Play press"}));
  ui.PointerUpCanvas(0, {60, 30});
  Step();
  EXPECT_EQ(TakeEvents(), (Events{"Play release", "Play click"}));
}

TEST_F(ButtonRouting, PressOutsideEveryButtonDoesNothing) {
  MakeButton("Play", {0, 0});
  ui.PointerDownCanvas(0, {150, 0});  // just right of the 200-wide button
  ui.PointerUpCanvas(0, {0, 0});      // and released over it: not a click either
  Step();
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(ButtonRouting, ReleaseElsewhereReachesThePressedButtonWithoutClick) {
  MakeButton("Play", {0, 0});
  MakeButton("Other", {0, 300});
  ui.PointerDownCanvas(0, {0, 0});
  // Moving onto another button does not hand the press over: "Play" still gets the release, and
  // "Other" hears nothing.
  ui.PointerMoveCanvas(0, {0, 300});
  ui.PointerUpCanvas(0, {0, 300});
  Step();
  EXPECT_EQ(TakeEvents(), (Events{"Play press", "Play release"}));
}

TEST_F(ButtonRouting, TwoPointersHoldTwoButtons) {
  Button* left = MakeButton("LeftShot", {-200, -500});
  Button* right = MakeButton("RightShot", {200, -500});
  // Each pointer id remembers its own button, so lifting pointer 2 ends only the right press.
  ui.PointerDownCanvas(1, {-200, -500});
  ui.PointerDownCanvas(2, {200, -500});
  Step();
  EXPECT_EQ(TakeEvents(), (Events{"LeftShot press", "RightShot press"}));
  EXPECT_TRUE(left->isPressed());
  EXPECT_TRUE(right->isPressed());
  ui.PointerUpCanvas(2, {200, -500});
  Step();
  EXPECT_EQ(TakeEvents(), (Events{"RightShot release", "RightShot click"}));
  EXPECT_TRUE(left->isPressed());
  EXPECT_FALSE(right->isPressed());
  ui.PointerUpCanvas(1, {-200, -500});
  Step();
  EXPECT_EQ(TakeEvents(), (Events{"LeftShot release", "LeftShot click"}));
}

TEST_F(ButtonRouting, TopMostButtonTakesThePress) {
  MakeButton("Below", {0, 0});
  MakeButton("Above", {50, 0});  // later sibling: drawn on top
  // "Above" is centred at 50 and 200 wide, so it spans -50 to 150, while "Below" spans -100 to
  // 100. At 40 they overlap and the later one wins; -80 lies in "Below" alone.
  ui.PointerDownCanvas(0, {40, 0});
  ui.PointerUpCanvas(0, {40, 0});
  ui.PointerDownCanvas(0, {-80, 0});  // only "Below" is here
  ui.PointerUpCanvas(0, {-80, 0});
  Step();
  EXPECT_EQ(TakeEvents(), (Events{"Above press", "Above release", "Above click", "Below press",
                                  "Below release", "Below click"}));
}

TEST_F(ButtonRouting, HigherCanvasIsOnTop) {
  GameObject* overlay = scene.CreateObject("Overlay");
  overlay->AddComponent<Canvas>()->sortingOrder = 5;
  MakeButton("Dialog", {0, 0}, {200, 100}, overlay);  // made first, but on the higher canvas
  MakeButton("Menu", {0, 0});
  ui.PointerDownCanvas(0, {0, 0});
  Step();
  EXPECT_EQ(TakeEvents(), (Events{"Dialog press"}));
}

TEST_F(ButtonRouting, InactiveOrUninteractableButtonsAreNotHit) {
  Button* below = MakeButton("Below", {0, 0});
  Button* above = MakeButton("Above", {0, 0});
  // A disabled button does not block: the press falls through to the one beneath it.
  above->interactable = false;
  ui.PointerDownCanvas(0, {0, 0});
  ui.PointerUpCanvas(0, {0, 0});
  Step();
  EXPECT_EQ(TakeEvents(), (Events{"Below press", "Below release", "Below click"}));
  // Now one button is hidden and the other disabled, so nothing is left to hit, and the by-name
  // calls report false.
  below->gameObject()->SetActive(false);
  ui.PointerDownCanvas(0, {0, 0});
  ui.PointerUpCanvas(0, {0, 0});
  Step();
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_FALSE(ui.Press("Above"));
  EXPECT_FALSE(ui.Click("Below"));
  EXPECT_FALSE(ui.Release("Nowhere"));
}

TEST_F(ButtonRouting, ButtonHiddenWhileHeldGetsItsReleaseButNoClick) {
  Button* b = MakeButton("Play", {0, 0});
  ui.PointerDownCanvas(0, {0, 0});
  // The press has to be delivered before the button is hidden; otherwise there would be no held
  // button to release.
  Step();
  b->gameObject()->SetActive(false);
  ui.PointerUpCanvas(0, {0, 0});
  Step();
  EXPECT_EQ(TakeEvents(), (Events{"Play press", "Play release"}));
  EXPECT_FALSE(b->isPressed());
}

TEST_F(ButtonRouting, RaycastTargetPanelSwallowsPressesBeneath) {
  MakeButton("Menu", {0, 0});
  // Created after "Menu" on the same canvas, so it lies on top and covers everything. "Ok" is its
  // child and therefore lies above it in turn.
  GameObject* backdrop = UIElement::CreateChild(*canvas, "Backdrop", {0, 0}, {720, 1280});
  backdrop->AddComponent<Panel>(Color{0, 0, 0, 0.5f})->raycastTarget = true;
  MakeButton("Ok", {0, -200}, {200, 100}, backdrop);
  ui.PointerDownCanvas(0, {0, 0});
  ui.PointerUpCanvas(0, {0, 0});
  ui.PointerDownCanvas(0, {0, -200});
  ui.PointerUpCanvas(0, {0, -200});
  Step();
  EXPECT_EQ(TakeEvents(), (Events{"Ok press", "Ok release", "Ok click"}));
  // A plain panel (the default) lets presses through.
  backdrop->GetComponent<Panel>()->raycastTarget = false;
  ui.PointerDownCanvas(0, {0, 0});
  Step();
  EXPECT_EQ(TakeEvents(), (Events{"Menu press"}));
}

TEST_F(ButtonRouting, PressOnAChildOfAButtonReachesTheButton) {
  Button* b = MakeButton("Buy", {0, 0});
  GameObject* label = UIElement::CreateChild(*b->gameObject(), "Label", {0, 0}, {150, 50});
  // The label is what the pointer hits, and it has no Button of its own, so the press must climb
  // to its parent.
  label->AddComponent<Panel>()->raycastTarget = true;
  ui.PointerDownCanvas(0, {10, 0});
  Step();
  EXPECT_EQ(TakeEvents(), (Events{"Buy press"}));
}

TEST_F(ButtonRouting, WindowPixelsAreMappedThroughTheLetterbox) {
  MakeButton("Play", {0, 0});
  // The 720x1280 canvas fits at scale 1, leaving 1440 - 720 = 720 pixels, or 360 a side. Window x
  // 720 is then canvas x 0, the middle of the button, and x 100 falls short of the canvas edge at
  // 360.
  ui.SetWindowSize(1440, 1280);  // bars of 360 pixels on each side
  ui.PointerDown(0, {720, 640});
  ui.PointerUp(0, {720, 640});
  ui.PointerDown(0, {100, 640});  // in the left bar
  ui.PointerUp(0, {100, 640});
  Step();
  EXPECT_EQ(TakeEvents(), (Events{"Play press", "Play release", "Play click"}));
}

TEST_F(ButtonRouting, PressTintShowsWhileHeld) {
  Button* b = MakeButton("Play", {0, 0});
  auto* panel = b->gameObject()->AddComponent<Panel>(Color{1, 0.5f, 0.5f, 1});
  EXPECT_EQ(panel->DrawColor(), (Color{1, 0.5f, 0.5f, 1}));
  ui.PointerDownCanvas(0, {0, 0});
  Step();
  const Color held = panel->DrawColor();
  // The tint multiplies the panel's own colour: red 1 gives the tint's red itself, green 0.5 gives
  // half of the tint's green.
  EXPECT_NEAR(held.r, b->pressedTint.r, 1e-6);
  EXPECT_NEAR(held.g, 0.5f * b->pressedTint.g, 1e-6);
  // Disabled while still held: the alpha must now be the disabled tint's, taken times the panel's
  // own alpha of 1.
  b->interactable = false;
  EXPECT_NEAR(panel->DrawColor().a, b->disabledTint.a, 1e-6);
}

TEST_F(ButtonRouting, ByNamePressReleaseAndClick) {
  MakeButton("RightShot", {200, -500});
  EXPECT_TRUE(ui.Press("RightShot"));
  EXPECT_EQ(TakeEvents(), (Events{"RightShot press"}));  // at once, not queued
  EXPECT_TRUE(ui.Release("RightShot"));
  EXPECT_EQ(TakeEvents(), (Events{"RightShot release", "RightShot click"}));
  EXPECT_TRUE(ui.Click("RightShot"));
  EXPECT_EQ(TakeEvents(), (Events{"RightShot press", "RightShot release", "RightShot click"}));
  // Returns true because the button exists and is usable, but without a press before it there is
  // no click.
  EXPECT_TRUE(ui.Release("RightShot"));  // not held: the release alone
  EXPECT_EQ(TakeEvents(), (Events{"RightShot release"}));
}

TEST_F(ButtonRouting, HandlersMayHideTheirButton) {
  Button* b = MakeButton("Close", {0, 0});
  b->onClick.AddListener([b] { b->gameObject()->SetActive(false); });
  ui.PointerDownCanvas(0, {0, 0});
  ui.PointerUpCanvas(0, {0, 0});
  // All three inputs are queued before the Step, so the target has to be looked up when each one
  // is handled. Looked up at queueing time, this press would still find the button.
  ui.PointerDownCanvas(0, {0, 0});  // same place, after the button went away
  Step();
  EXPECT_EQ(TakeEvents(), (Events{"Close press", "Close release", "Close click"}));
}

// By name: the first active, interactable button of that name in the scene's tree order, whichever woke
// first; gone, hidden and disabled ones are passed over.
TEST_F(UITestScene, FindButtonTakesTheFirstUsableOneInTreeOrder) {
  GameObject* later = scene.CreateObject("Later Canvas");
  later->AddComponent<Canvas>();
  // Made before "first", so creation order and tree order disagree, and the lookup must follow the
  // tree.
  Button* second = MakeButton("Same", {0, 0}, {100, 100}, later);
  Button* first = MakeButton("Same", {0, 200});  // under the first canvas: earlier in the tree
  Button* gone = MakeButton("Gone", {0, 400});
  EXPECT_EQ(ui.FindButton("Same"), first);
  first->interactable = false;
  EXPECT_EQ(ui.FindButton("Same"), second);
  first->interactable = true;
  first->gameObject()->SetActive(false);
  EXPECT_EQ(ui.FindButton("Same"), second);
  // Only the component is disabled here; its object stays active, and that alone is enough to pass
  // it over.
  second->SetEnabled(false);
  EXPECT_EQ(ui.FindButton("Same"), nullptr);
  Destroy(gone->gameObject());
  Step();
  EXPECT_EQ(ui.FindButton("Gone"), nullptr);
  EXPECT_EQ(ui.FindButton("Nobody"), nullptr);
}
