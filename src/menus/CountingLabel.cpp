/*
 * Counts a label's number towards a target by rewriting its text every frame, and stops once the
 * text differs from what it last wrote, so the owner's own writes win.
 */
#include "menus/CountingLabel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

CountingLabel& CountingLabel::On(Text& label) {
  GameObject& object = *label.gameObject();
  if (CountingLabel* counter = object.GetComponent<CountingLabel>()) return *counter;
  return *object.AddComponent<CountingLabel>();
}

void CountingLabel::CountTo(int from, int to) {
  from_ = from;
  to_ = to;
  seconds_ = 0;
  counting_ = from != to;
  Show(counting_ ? from : to);
}

void CountingLabel::Show(int value) {
  Text* label = gameObject()->GetComponent<Text>();
  if (!label) return;
  written_ = std::to_string(value);
  label->text = written_;
}

void CountingLabel::Update() {
  if (!counting_) return;
  const Text* label = gameObject()->GetComponent<Text>();
  if (!label || label->text != written_) {
    counting_ = false;  // the owner wrote a newer value
    return;
  }
  // Real time: the count runs the same whatever slows the game's clock.
  seconds_ += Time::unscaledDeltaTime;
  // The cap at 1 makes the last step land exactly on the target. Counting from 100 to 200, 0.4 s
  // gives 0.5 and shows 150. Doubles keep the difference of two far-apart ints from overflowing.
  const double done = std::min(double(seconds_) / kSeconds, 1.0);
  Show(int(std::lround(double(from_) + (double(to_) - double(from_)) * done)));
  counting_ = done < 1.0;
}

void CountingLabel::OnDisable() {
  if (!counting_) return;
  const Text* label = gameObject()->GetComponent<Text>();
  if (label && label->text == written_) Show(to_);
  counting_ = false;
}
