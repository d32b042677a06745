#pragma once

#include <string>

#include "platform/core/Component.h"

class Text;

// Makes a number label count from one value to another over kSeconds of real time instead of jumping
// (the gold a reward pays, on the menus' gold chips). Visual only: the label's owner keeps the real
// value and no rule reads the label while it counts. The count gives way as soon as anyone else writes
// the label (a purchase while it counts shows at once), and ends on its value when the label is hidden.
class CountingLabel : public Component {
 public:
  static constexpr float kSeconds = 0.8f;

  // The label's counter, added to its object on first use.
  static CountingLabel& On(Text& label);

  // Shows `from` now, then counts up (or down) to `to`.
  void CountTo(int from, int to);
  // The label shows the count's end (or no count ran).
  bool done() const { return !counting_; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Show(int value);

  int from_ = 0, to_ = 0;
  float seconds_ = 0;  // of the count, so far
  bool counting_ = false;
  std::string written_;  // what the count last wrote: anything else was written by the owner
};
