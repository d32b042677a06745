#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Vector2.h"

// Scripted input for replayable runs (--input FILE). One event a line:
//   <seconds>     down|up|click <button object name>
//   <seconds>     key <key name> down|up
//   <seconds>     pointer <id> down|move|up <x> <y>      (canvas units, origin at the centre, y up)
//   <seconds>     wheel <steps>                          (mouse wheel; positive: away from the user)
// Blank lines and lines starting with '#' are ignored. Times never go backwards. A name may hold spaces.
// Each event is due at the first frame whose run time (Time::unscaledTime: it goes on while the game is
// paused) reaches its time.
class UISystem;

class InputScript {
 public:
  enum class Verb {
    Down,
    Up,
    Click,
    KeyDown,
    KeyUp,
    PadDown,
    PadUp,
    PointerDown,
    PointerMove,
    PointerUp,
    Wheel
  };
  struct Event {
    double time = 0;  // seconds of run time
    Verb verb = Verb::Click;
    std::string name;  // button object name, key name or pad button name
    int pointerId = 0;
    Vector2 position;  // canvas units, pointer events only; x: wheel steps
    int line = 0;      // in the source, for messages
  };
  struct ParseResult {
    std::vector<Event> events;
    std::string error;  // "<source>:<line>: <what is wrong>", empty when good
    bool ok() const { return error.empty(); }
  };

  InputScript() = default;
  explicit InputScript(std::vector<Event> events, std::string sourceName = "input")
      : events_(std::move(events)), sourceName_(std::move(sourceName)) {}

  // sourceName is what messages call the text (the file name).
  static ParseResult Parse(std::string_view text, const std::string& sourceName);
  // Reads and parses a script file: a regular file of at most kMaxBytes, else refused with a reason.
  static ParseResult Load(const std::string& path);
  static constexpr long long kMaxBytes = 16LL * 1024 * 1024;

  const std::vector<Event>& events() const { return events_; }
  // The events due by runTime that were not taken yet, in script order.
  std::vector<Event> TakeDue(double runTime);
  bool finished() const { return next_ >= events_.size(); }
  // Delivers the events due by runTime: down/up/click press, release or click the named button at once
  // (a missing button is a warning naming the source and line); keys and pointers are queued for the frame's
  // routing.
  void DeliverDue(double gameTime, UISystem& ui);
  void Deliver(const Event& event, UISystem& ui) const;

 private:
  std::vector<Event> events_;
  size_t next_ = 0;
  std::string sourceName_;
};
