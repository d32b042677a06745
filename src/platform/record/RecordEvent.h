#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ByteReader;
class ByteWriter;

// One thing a frame of a session received from outside the simulation, in the order it arrived
// (docs/records.md). Input is kept as the application routed it into the UI: pointer positions in output
// pixels as the router computed them (their float bits), keys and pad buttons by name, buttons pressed
// by object name (input scripts). Window events, the stand-in services' answers and the end of each run
// (a check for the verifier) complete it.
struct RecordEvent {
  enum class Kind : uint8_t {
    PointerDown = 1,  // pointer, x, y
    PointerMove,      // pointer, x, y
    PointerUp,        // pointer, x, y
    Key,              // name, down
    Pad,              // name, down
    Wheel,            // x: steps
    Press,            // name: button object
    Release,          // name
    Click,            // name
    WindowSize,       // pointer: width, number: height (output pixels)
    SafeArea,         // x, y, z, w: left, top, right, bottom insets in canvas units
    FocusLost,
    Hidden,
    Shown,
    Quit,
    ServiceAnswer,  // name: service, text: answer
    RunEnded,       // numbers: level, won (0/1), score, gold earned, floors climbed
    kLast = RunEnded,
  };

  Kind kind = Kind::Quit;
  int pointer = 0;
  float x = 0, y = 0, z = 0, w = 0;
  bool down = false;
  std::string name;
  std::string text;
  std::vector<int64_t> numbers;

  bool operator==(const RecordEvent&) const = default;
  // An event of a kind that carries nothing else (focus lost, quit, ...).
  static RecordEvent Of(Kind kind) {
    RecordEvent e;
    e.kind = kind;
    return e;
  }

  void Encode(ByteWriter& out) const;
  // False (and `in` failed) for an unknown kind or a cut event.
  static bool Decode(ByteReader& in, RecordEvent& event);
  // "key Left down", "pointer-down 0 at 360,640", ... for reasons and tools.
  std::string Describe() const;
};

// One frame: its time on the grid (FrameGrid ticks) and what it received.
struct RecordFrame {
  uint32_t ticks = 0;
  std::vector<RecordEvent> events;
};
