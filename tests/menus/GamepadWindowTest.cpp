/*
 * Runs the game against a real SDL window and a virtual controller, so that input takes the whole
 * path from SDL's event queue through the router to the UI. The fixture starts an X server, points
 * SDL at it, then opens the window and the pad; teardown undoes this in reverse. The helpers
 * change the pad's state and run a frame, and the test uses them to reach play, fire and pause.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gameflow/GameStateManager.h"
#include "menus/MenuTransition.h"
#include "platform/app/SdlInputRouter.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UISystem.h"
#include "player/GameMenuControl.h"
#include "scenes/MenuPanels.h"
#include "support/LaunchedGame.h"

namespace fs = std::filesystem;

namespace {

// An X server on display N listens on the socket file XN. The fixture uses it both to find a free
// number and to see when its server is up.
fs::path XSocket(int display) {
  char name[16];
  std::snprintf(name, sizeof name, "X%d", display);
  return fs::path("/tmp/.X11-unix") / name;
}

// A window on a bare X server (Xvfb) with SDL's virtual game controller plugged in: its events go through
// the application's router into the game scene, as a real pad's do.
class GamepadWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs Xvfb";
    // The process id picks a start from 170 to 179, so test processes running together tend to
    // begin apart. The step wraps 199 round to 170, so 30 tries cover 170 to 199 once each.
    for (int n = 170 + ::getpid() % 10, tries = 0; tries < 30; ++tries, n = 170 + (n - 169) % 30) {
      if (fs::exists(XSocket(n))) continue;
      number_ = n;
      char name[16];
      std::snprintf(name, sizeof name, ":%d", n);
      display_ = name;
      break;
    }
    ASSERT_FALSE(display_.empty());
    std::string command = "Xvfb ";
    command += display_;
    // The shell puts the server in the background and prints its process id. The server's own
    // output is discarded, so the id is all that comes through the pipe.
    command += " -screen 0 800x1400x24 -nolisten tcp >/dev/null 2>&1 & echo $!";
    if (FILE* out = popen(command.c_str(), "r")) {
      if (std::fscanf(out, "%d", &server_) != 1) server_ = 0;
      pclose(out);
    }
    const fs::path socket = XSocket(number_);
    // Waits up to 4 seconds (200 times 20 ms) for the server's socket, as SDL can't connect before
    // it.
    for (int i = 0; i < 200 && !fs::exists(socket); ++i) ::usleep(20000);
    // Both variables must be set before SDL_Init, which chooses the video driver and connects to
    // the display.
    SDL_setenv("DISPLAY", display_.c_str(), 1);
    SDL_setenv("SDL_VIDEODRIVER", "x11", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("Floorshot", 0, 0, 360, 640, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    // The pad has no hats (the last 0), so its d-pad works through plain buttons. The result is a
    // device index, which is what SDL_JoystickOpen takes.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(device);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
  }
  // This also runs after a skipped or failed SetUp, hence the checks. The server goes last, since
  // the window is connected to it until SDL quits.
  void TearDown() override {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
    // A process id of 0 would signal the test's own process group, so 0 stands for no server.
    if (server_ > 0) ::kill(server_, SIGTERM);
  }
  // SDL's queue into the scene, as App::PumpInput does, then a frame.
  void Frame(LaunchedGame& g) {
    // A changed virtual button or axis becomes an event only when SDL updates its joysticks, which
    // this does.
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) router_.Route(e, g.ui(), sizes_);
    g.t.StepFrames(1);
  }
  void Push(LaunchedGame& g, SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(joystick_, button, 1);
    Frame(g);
    SDL_JoystickSetVirtualButton(joystick_, button, 0);
    Frame(g);
  }
  // The axis keeps its value until it is set again, so a caller has to return it to rest.
  void Axis(LaunchedGame& g, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    Frame(g);
  }

  std::string display_;
  int number_ = 0;
  int server_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Joystick* joystick_ = nullptr;
  SdlInputRouter router_;
  SdlInputRouter::Sizes sizes_;
};

TEST_F(GamepadWindow, AVirtualPadMovesTheFocusPressesPlayFiresWithItsTriggerAndPausesWithStart) {
  GameDataDir dir("pad_window");
  LaunchedGame g(dir);
  Frame(g);  // the controller's arrival: the router opens it
  // The stick down moves the ring; the pad's A is not the left shot.
  Axis(g, SDL_CONTROLLER_AXIS_LEFTY, 30000);
  Axis(g, SDL_CONTROLLER_AXIS_LEFTY, 0);
  ASSERT_TRUE(g.ui().focus().ringShown());
  for (int i = 0; i < 12 && g.ui().focus().focused() != g.ui().FindButton(MenuPanels::kPlay); ++i) {
    const Vector2 at = g.ui().focus().focused()->gameObject()->GetComponent<UIElement>()->CanvasCenter();
    const Vector2 play =
        g.ui().FindButton(MenuPanels::kPlay)->gameObject()->GetComponent<UIElement>()->CanvasCenter();
    // Rows come before columns: from (0, 50) to (200, 100) it goes up first. Heights within 1 unit
    // count as the same row, and then x decides.
    Push(g, play.y > at.y + 1   ? SDL_CONTROLLER_BUTTON_DPAD_UP
            : play.y < at.y - 1 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN
            : play.x > at.x     ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
                                : SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  }
  ASSERT_EQ(g.ui().focus().focused(), g.ui().FindButton(MenuPanels::kPlay));
  Push(g, SDL_CONTROLLER_BUTTON_A);
  ASSERT_EQ(GameStateManager::GAME_STATE, GameState::GAME);
  g.t.StepSeconds(1);

  // The right trigger holds the right shot button.
  Axis(g, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  EXPECT_TRUE(GameMenuControl::instance->RIGHT_PUSH);
  Axis(g, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);  // a trigger's raw axis rests at its bottom
  EXPECT_FALSE(GameMenuControl::instance->RIGHT_PUSH);

  Push(g, SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(GameStateManager::GAME_STATE, GameState::PAUSE);
}

}  // namespace
