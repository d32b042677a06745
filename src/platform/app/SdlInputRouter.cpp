/*
 * Takes SDL events one at a time and passes them to UISystem as pointer, wheel, key and pad button
 * calls. Route is the way in; it hands axis events to RouteAxis and gets touch ids from
 * PointerForFinger. Both keep state between events, so a finger has one id from press to lift and
 * an axis sends a button change only when it crosses a threshold. Quit, focus loss and an F11
 * press go back to the caller as an Action instead.
 */
#include "platform/app/SdlInputRouter.h"

#include <set>
#include <string>

#include "platform/core/Vector2.h"
#include "platform/ui/UISystem.h"

namespace {
// With a 720-wide window and a 1440-wide output, x = 100 becomes 200. A window size of 0 leaves
// the coordinate unscaled instead of dividing by zero.
Vector2 WindowToOutput(float x, float y, const SdlInputRouter::Sizes& s) {
  const float sx = s.windowW > 0 ? float(s.outputW) / float(s.windowW) : 1.0f;
  const float sy = s.windowH > 0 ? float(s.outputH) / float(s.windowH) : 1.0f;
  return Vector2(x * sx, y * sy);
}
}  // namespace

SdlInputRouter::SdlInputRouter() = default;
SdlInputRouter::~SdlInputRouter() = default;

void SdlInputRouter::ControllerCloser::operator()(SDL_GameController* controller) const {
  if (controller) SDL_GameControllerClose(controller);
}

// Gives -1 for an unknown finger unless allocate is set. If pointers 1 and 2 are down and 1 lifts,
// the next press gets 1 while the other keeps 2.
int SdlInputRouter::PointerForFinger(SDL_FingerID finger, bool allocate) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  // The smallest free id above the mouse's 0, so ids stay small and are reused.
  std::set<int> used;
  for (const auto& [f, id] : fingers_) used.insert(id);
  int id = 1;
  while (used.count(id)) ++id;
  fingers_[finger] = id;
  return id;
}

void SdlInputRouter::RouteAxis(const SDL_ControllerAxisEvent& e, UISystem& ui) {
  // An axis is a pair of pad buttons (one for a trigger): down past kAxisDown of its range, up again
  // below kAxisUp, so a stick resting near the threshold does not chatter.
  struct Half {
    const char* name;
    int sign;
  };
  Half halves[2] = {{nullptr, 1}, {nullptr, -1}};
  switch (e.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      halves[0].name = "stickright";
      halves[1].name = "stickleft";
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:  // SDL's y grows downward
      halves[0].name = "stickdown";
      halves[1].name = "stickup";
      break;
    // A trigger rests at 0 and only goes positive, so its second half stays unnamed and the loop
    // skips it.
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      halves[0].name = "lefttrigger";
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      halves[0].name = "righttrigger";
      break;
    default:
      return;
  }
  std::map<std::string, bool>& held = axes_[e.which];
  // Both halves are checked on each event: a jump from 32767 to -32767 sends stickright up and
  // stickleft down together. At 12000 stickright stays as it was, held or not.
  for (const Half& half : halves) {
    if (!half.name) continue;
    // Widened to int before the sign is applied: -32768 becomes 32768, which a 16-bit value cannot
    // hold.
    const int value = half.sign * int(e.value);
    bool& down = held[half.name];
    if (!down && value >= kAxisDown) {
      down = true;
      ui.GamepadButton(half.name, true);
    } else if (down && value < kAxisUp) {
      down = false;
      ui.GamepadButton(half.name, false);
    }
  }
}

SdlInputRouter::Action SdlInputRouter::Route(const SDL_Event& e, UISystem& ui, const Sizes& sizes) {
  switch (e.type) {
    case SDL_QUIT:
      return Action::Quit;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return Action::FocusLost;
      return Action::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as mouse events; the finger events carry them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return Action::None;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        ui.PointerDown(0, WindowToOutput(float(e.button.x), float(e.button.y), sizes));
      } else {
        ui.PointerUp(0, WindowToOutput(float(e.button.x), float(e.button.y), sizes));
      }
      return Action::None;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return Action::None;
      // Flipped wheels report their steps negated.
      const int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      // A sideways wheel (or a touchpad swipe) counts too: right is like down, toward later pages.
      const int sideways = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.x : e.wheel.x;
      // A diagonal step sends only its vertical part. Sideways, x = 1 becomes Wheel(-1), the same
      // as one step down.
      if (steps != 0)
        ui.Wheel(float(steps));
      else if (sideways != 0)
        ui.Wheel(float(-sideways));
      return Action::None;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return Action::None;
      ui.PointerMove(0, WindowToOutput(float(e.motion.x), float(e.motion.y), sizes));
      return Action::None;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are 0..1 of the window.
      const Vector2 at =
          WindowToOutput(e.tfinger.x * float(sizes.windowW), e.tfinger.y * float(sizes.windowH), sizes);
      // Only a press may take a new id; a move or lift of a finger not in the map gives -1 and is
      // dropped.
      const int id = PointerForFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return Action::None;
      if (e.type == SDL_FINGERDOWN) {
        ui.PointerDown(id, at);
      } else if (e.type == SDL_FINGERMOTION) {
        ui.PointerMove(id, at);
      } else {
        ui.PointerUp(id, at);
        // Erased only after PointerUp has used the id, which frees it for the next finger.
        fingers_.erase(e.tfinger.fingerId);
      }
      return Action::None;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return Action::None;
      if (e.key.keysym.sym == SDLK_F11)
        return e.type == SDL_KEYDOWN ? Action::ToggleFullscreen : Action::None;
      const char* name = SDL_GetKeyName(e.key.keysym.sym);
      // SDL returns an empty string for a key it has no name for.
      if (name && *name) ui.Key(name, e.type == SDL_KEYDOWN);
      return Action::None;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, but in the removed and axis events it is an instance id,
      // so the pad is stored under its instance id.
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        controllers_[id].reset(c);
      }
      return Action::None;
    case SDL_CONTROLLERDEVICEREMOVED:
      controllers_.erase(e.cdevice.which);
      axes_.erase(e.cdevice.which);
      return Action::None;
    case SDL_CONTROLLERAXISMOTION:
      RouteAxis(e.caxis, ui);
      return Action::None;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button));
      if (name) ui.GamepadButton(name, e.type == SDL_CONTROLLERBUTTONDOWN);
      return Action::None;
    }
    default:
      return Action::None;
  }
}
