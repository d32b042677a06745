#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>

class UISystem;

// Turns SDL's events into the scene's UI input: the mouse is pointer 0, each touch finger its own pointer
// (1, 2, ... while it is down), keys by SDL's key name, game controller buttons by SDL's button name
// ("leftshoulder", "rightshoulder", "a", ...) as pad buttons (UISystem::GamepadButton), the left stick
// as "stickup", "stickdown", "stickleft", "stickright" and the triggers as "lefttrigger", "righttrigger".
// Positions go to UISystem in output pixels: SDL's window coordinates are scaled by output size / window size
// (they differ on high-DPI screens). Events the application itself handles come back as an Action.
class SdlInputRouter {
 public:
  enum class Action { None, Quit, FocusLost, ToggleFullscreen };
  struct Sizes {
    int windowW = 720, windowH = 1280;  // SDL window coordinates
    int outputW = 720, outputH = 1280;  // drawable pixels
  };

  SdlInputRouter();
  ~SdlInputRouter();
  SdlInputRouter(const SdlInputRouter&) = delete;
  SdlInputRouter& operator=(const SdlInputRouter&) = delete;

  Action Route(const SDL_Event& event, UISystem& ui, const Sizes& sizes);
  // Pointers currently down from touch fingers.
  size_t fingersDown() const { return fingers_.size(); }

 private:
  // Of an axis's range (32767): pressed from here, let go below kAxisUp.
  static constexpr int kAxisDown = 16384;
  static constexpr int kAxisUp = 9830;

  int PointerForFinger(SDL_FingerID finger, bool allocate);
  void RouteAxis(const SDL_ControllerAxisEvent& e, UISystem& ui);
  struct ControllerCloser {
    void operator()(SDL_GameController* controller) const;
  };
  std::map<SDL_FingerID, int> fingers_;
  std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, ControllerCloser>> controllers_;
  std::map<SDL_JoystickID, std::map<std::string, bool>> axes_;  // axis halves held down, by pad
};
