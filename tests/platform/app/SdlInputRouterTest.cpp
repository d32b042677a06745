/*
 * Sends hand-made SDL events through the router into a real UI system and checks which buttons end
 * up held or clicked. The router passes pointer, key and controller input on to the UI, and the
 * tests run a scene frame before they read the buttons. For events that concern the application,
 * such as quit, the router's return value is checked instead. Click listeners append button names
 * to one shared string, which shows the order and number of clicks.
 */
#include <gtest/gtest.h>

#include "platform/app/SdlInputRouter.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UISystem.h"

namespace {

// A 720 x 1280 canvas with two buttons: Left at canvas (-200, 0) and Right at (200, 0), 200 x 200.
class SdlInputRouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<UIElement>(Vector2(720, 1280));
    canvas->AddComponent<Canvas>();
    left = AddButton(*canvas, "Left", Vector2(-200, 0));
    right = AddButton(*canvas, "Right", Vector2(200, 0));
    // With the window as large as the canvas, one unit is one pixel: Left is centred on pixel
    // (160, 640) and Right on (560, 640).
    ui().SetWindowSize(720, 1280);
  }
  Button* AddButton(GameObject& canvas, const char* name, Vector2 at) {
    Button* b = UIElement::CreateChild(canvas, name, at, Vector2(200, 200))->AddComponent<Button>();
    // The lambda keeps the name as a bare pointer, so callers must pass text that outlives the
    // button, such as a literal.
    b->onClick.AddListener([this, name] { clicks += name; });
    return b;
  }
  UISystem& ui() { return scene.System<UISystem>(); }
  void Frame() { scene.Frame(1.0f / 60); }

  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // A nonzero repeat marks the key-down events that SDL sends while a key is held.
  static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
  }

  Scene scene;
  Button* left = nullptr;
  Button* right = nullptr;
  std::string clicks;
  SdlInputRouter router;
  SdlInputRouter::Sizes sizes;
};

TEST_F(SdlInputRouterTest, MouseIsPointerZeroInOutputPixels) {
  // A high-DPI window: 360 x 640 points drawn as 720 x 1280 pixels. Canvas (200, 0) is pixel (560, 640).
  sizes.windowW = 360;
  sizes.windowH = 640;
  // Points scale by 720 / 360 = 2, so (280, 320) becomes pixel (560, 640), the centre of Right.
  router.Route(Mouse(SDL_MOUSEBUTTONDOWN, 280, 320), ui(), sizes);
  Frame();
  EXPECT_TRUE(right->isPressed());
  router.Route(Mouse(SDL_MOUSEBUTTONUP, 280, 320), ui(), sizes);
  Frame();
  EXPECT_EQ(clicks, "Right");
}

TEST_F(SdlInputRouterTest, TouchFingersAreTheirOwnPointersAndTouchMiceAreIgnored) {
  // Both shot buttons held at once by two fingers; finger positions are 0..1 of the window.
  router.Route(Finger(SDL_FINGERDOWN, 71, 160.0f / 720, 0.5f), ui(), sizes);
  router.Route(Finger(SDL_FINGERDOWN, 93, 560.0f / 720, 0.5f), ui(), sizes);
  // SDL can also report a touch as a mouse event carrying this id. Finger 93 already presses this
  // spot, so the copy must add nothing.
  router.Route(Mouse(SDL_MOUSEBUTTONDOWN, 560, 640, SDL_TOUCH_MOUSEID), ui(), sizes);
  Frame();
  EXPECT_TRUE(left->isPressed());
  EXPECT_TRUE(right->isPressed());
  EXPECT_EQ(router.fingersDown(), 2u);
  router.Route(Finger(SDL_FINGERUP, 71, 160.0f / 720, 0.5f), ui(), sizes);
  Frame();
  EXPECT_FALSE(left->isPressed());
  // Lifting one finger leaves the other's press alone, which needs a separate pointer for each
  // finger id.
  EXPECT_TRUE(right->isPressed());
  router.Route(Finger(SDL_FINGERUP, 93, 560.0f / 720, 0.5f), ui(), sizes);
  router.Route(Mouse(SDL_MOUSEBUTTONUP, 560, 640, SDL_TOUCH_MOUSEID), ui(), sizes);
  Frame();
  EXPECT_EQ(clicks, "LeftRight");
  EXPECT_EQ(router.fingersDown(), 0u);
}

TEST_F(SdlInputRouterTest, KeysByNameWithoutRepeatsAndAppActions) {
  // The first name is the key, the second the button object.
  ui().BindKeyToButton("Left", "Left");
  router.Route(KeyEvent(SDL_KEYDOWN, SDLK_LEFT), ui(), sizes);
  router.Route(KeyEvent(SDL_KEYDOWN, SDLK_LEFT, 1), ui(), sizes);
  Frame();
  EXPECT_TRUE(left->isPressed());
  router.Route(KeyEvent(SDL_KEYUP, SDLK_LEFT), ui(), sizes);
  Frame();
  // Press, repeat and release add up to a single click.
  EXPECT_EQ(clicks, "Left");

  using Action = SdlInputRouter::Action;
  EXPECT_EQ(router.Route(KeyEvent(SDL_KEYDOWN, SDLK_F11), ui(), sizes), Action::ToggleFullscreen);
  // Only the press toggles, so one tap of F11 does not switch twice.
  EXPECT_EQ(router.Route(KeyEvent(SDL_KEYUP, SDLK_F11), ui(), sizes), Action::None);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(router.Route(quit, ui(), sizes), Action::Quit);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_EQ(router.Route(focus, ui(), sizes), Action::FocusLost);
}

TEST_F(SdlInputRouterTest, ControllerShouldersGoByButtonName) {
  // Controller buttons use the same binding call as keys, under a name made by PadName.
  ui().BindKeyToButton(UISystem::PadName("rightshoulder"), "Right");
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
  router.Route(e, ui(), sizes);
  Frame();
  EXPECT_TRUE(right->isPressed());
  // Changing only the type reuses the event, with the same button still set.
  e.type = SDL_CONTROLLERBUTTONUP;
  router.Route(e, ui(), sizes);
  Frame();
  EXPECT_EQ(clicks, "Right");
}

}  // namespace
