/*
 * Turns an event into bytes, back again, and into a line of text. Encode writes the kind byte and
 * then only the fields that kind uses; Decode repeats the same tests in the same order, since
 * nothing in the bytes names a field. HasPosition and HasName are shared by both and by Describe,
 * so a kind added to one of them changes all three.
 */
#include "platform/record/RecordEvent.h"

#include <cstdio>

#include "platform/record/ByteReader.h"
#include "platform/record/ByteWriter.h"

namespace {
using Kind = RecordEvent::Kind;

bool HasPosition(Kind k) {
  return k == Kind::PointerDown || k == Kind::PointerMove || k == Kind::PointerUp;
}
bool HasName(Kind k) {
  return k == Kind::Key || k == Kind::Pad || k == Kind::Press || k == Kind::Release || k == Kind::Click ||
         k == Kind::ServiceAnswer;
}
// Written without a count in front, so Encode and Decode must both use this number; another value
// would shift every byte after a RunEnded event.
constexpr size_t kRunNumbers = 5;

const char* KindName(Kind k) {
  switch (k) {
    case Kind::PointerDown:
      return "pointer-down";
    case Kind::PointerMove:
      return "pointer-move";
    case Kind::PointerUp:
      return "pointer-up";
    case Kind::Key:
      return "key";
    case Kind::Pad:
      return "pad";
    case Kind::Wheel:
      return "wheel";
    case Kind::Press:
      return "press";
    case Kind::Release:
      return "release";
    case Kind::Click:
      return "click";
    case Kind::WindowSize:
      return "window-size";
    case Kind::SafeArea:
      return "safe-area";
    case Kind::FocusLost:
      return "focus-lost";
    case Kind::Hidden:
      return "hidden";
    case Kind::Shown:
      return "shown";
    case Kind::Quit:
      return "quit";
    case Kind::ServiceAnswer:
      return "service-answer";
    case Kind::RunEnded:
      return "run-ended";
  }
  return "?";
}
}  // namespace

void RecordEvent::Encode(ByteWriter& out) const {
  out.Byte(uint8_t(kind));
  if (HasPosition(kind)) {
    out.Varint(uint64_t(pointer));
    out.Float(x);
    out.Float(y);
  }
  if (HasName(kind)) out.Text(name);
  if (kind == Kind::Key || kind == Kind::Pad) out.Byte(down ? 1 : 0);
  if (kind == Kind::ServiceAnswer) out.Text(text);
  if (kind == Kind::Wheel) out.Float(x);
  if (kind == Kind::WindowSize) {
    // The height is numbers[0]. A missing one is written as 0, so the decoded event then holds one
    // number where the original had none.
    out.Varint(uint64_t(pointer));
    out.Signed(numbers.empty() ? 0 : numbers[0]);
  }
  if (kind == Kind::SafeArea) {
    out.Float(x);
    out.Float(y);
    out.Float(z);
    out.Float(w);
  }
  // Pads a short list with zeros and drops extras, so that Decode can always read the same amount.
  if (kind == Kind::RunEnded)
    for (size_t i = 0; i < kRunNumbers; ++i) out.Signed(i < numbers.size() ? numbers[i] : 0);
}

bool RecordEvent::Decode(ByteReader& in, RecordEvent& e) {
  // Clears what a reused event still holds; without this the push_back for RunEnded would add to
  // the old numbers.
  e = RecordEvent{};
  const uint8_t k = in.Byte();
  // Byte answers 0 when the input has run out, and kinds start at 1, so an exhausted reader is
  // refused here too.
  if (k < 1 || k > uint8_t(Kind::kLast)) {
    in.Fail();
    return false;
  }
  e.kind = Kind(k);
  if (HasPosition(e.kind)) {
    e.pointer = int(in.Varint());
    e.x = in.Float();
    e.y = in.Float();
  }
  if (HasName(e.kind)) e.name = in.Text();
  if (e.kind == Kind::Key || e.kind == Kind::Pad) e.down = in.Byte() != 0;
  if (e.kind == Kind::ServiceAnswer) e.text = in.Text();
  if (e.kind == Kind::Wheel) e.x = in.Float();
  if (e.kind == Kind::WindowSize) {
    e.pointer = int(in.Varint());
    e.numbers = {in.Signed()};
  }
  if (e.kind == Kind::SafeArea) {
    e.x = in.Float();
    e.y = in.Float();
    e.z = in.Float();
    e.w = in.Float();
  }
  if (e.kind == Kind::RunEnded)
    for (size_t i = 0; i < kRunNumbers; ++i) e.numbers.push_back(in.Signed());
  // One check is enough because a failed read makes the later ones answer zero or empty. On false
  // the event may be partly filled.
  return in.ok();
}

std::string RecordEvent::Describe() const {
  std::string out = KindName(kind);
  // Holds only the formatted numbers, cut at 95 characters; name and text are appended to out
  // directly and can be of any length.
  char buf[96];
  if (HasPosition(kind)) {
    std::snprintf(buf, sizeof buf, " %d at %g,%g", pointer, double(x), double(y));
    out += buf;
  }
  if (HasName(kind)) out += " " + name;
  if (kind == Kind::Key || kind == Kind::Pad) out += down ? " down" : " up";
  if (kind == Kind::ServiceAnswer) out += " " + text;
  if (kind == Kind::Wheel) {
    std::snprintf(buf, sizeof buf, " %g", double(x));
    out += buf;
  }
  if (kind == Kind::WindowSize && !numbers.empty()) {
    std::snprintf(buf, sizeof buf, " %dx%lld", pointer, static_cast<long long>(numbers[0]));
    out += buf;
  }
  if (kind == Kind::SafeArea) {
    std::snprintf(buf, sizeof buf, " %g,%g,%g,%g", double(x), double(y), double(z), double(w));
    out += buf;
  }
  // With any other count the line is just "run-ended", which keeps the fixed indexes below in
  // range.
  if (kind == Kind::RunEnded && numbers.size() == kRunNumbers) {
    std::snprintf(buf, sizeof buf, " level %lld %s score %lld gold %lld floors %lld",
                  static_cast<long long>(numbers[0]), numbers[1] ? "won" : "lost",
                  static_cast<long long>(numbers[2]), static_cast<long long>(numbers[3]),
                  static_cast<long long>(numbers[4]));
    out += buf;
  }
  return out;
}
