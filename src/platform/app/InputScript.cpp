/*
 * Turns a text script of timed input events into a list and plays that list into the UI as run
 * time passes. Load checks and reads a file, then hands its text to Parse, which splits each line
 * into words and has ParseLine fill one event; the first bad line ends the parse with a message
 * naming source and line. An InputScript built from the events keeps next_, the index of the first
 * one not yet taken. DeliverDue asks TakeDue for what has come due and passes each event to
 * Deliver in script order.
 */
#include "platform/app/InputScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/core/DecimalText.h"
#include "platform/core/Log.h"
#include "platform/ui/UISystem.h"

namespace {

// Cuts at spaces and tabs and never yields an empty word, so a blank line gives an empty vector
// and Parse may look at words[0][0] of any other.
std::vector<std::string> Split(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

// Joins the words from `from` up to but not including `to` with single spaces, so a name written
// with tabs or several spaces between its words comes out with one space.
std::string Join(const std::vector<std::string>& words, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) {
    if (!out.empty()) out += ' ';
    out += words[i];
  }
  return out;
}

std::optional<double> Number(const std::string& text) {
  return DecimalText::ToDouble(text);
}

// The whole text has to be consumed: 12 passes, while 3x stops from_chars early, -1 is negative
// and a number too large for int sets ec, and all three give nullopt.
std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Reads one non-empty, non-comment line into an event; returns what is wrong, or empty.
std::string ParseLine(const std::vector<std::string>& w, InputScript::Event& e) {
  using Verb = InputScript::Verb;
  auto time = Number(w[0]);
  if (!time) return "'" + w[0] + "' is not a time in seconds";
  if (*time < 0) return "time " + w[0] + " is before the start";
  e.time = *time;
  if (w.size() < 2) return "missing verb after the time (down, up, click, key, pad, pointer or wheel)";
  const std::string& verb = w[1];
  if (verb == "down" || verb == "up" || verb == "click") {
    if (w.size() < 3) return "'" + verb + "' needs a button object name";
    e.verb = verb == "down" ? Verb::Down : verb == "up" ? Verb::Up : Verb::Click;
    // The name is the rest of the line, so a # here belongs to it and does not start a comment.
    e.name = Join(w, 2, w.size());
    return {};
  }
  if (verb == "key") {
    if (w.size() < 4) return "'key' needs a key name and then down or up";
    const std::string& state = w.back();
    if (state != "down" && state != "up") return "'key' ends with down or up, not '" + state + "'";
    e.verb = state == "down" ? Verb::KeyDown : Verb::KeyUp;
    // The last word is the state and what lies between is the name: "2 key Left Shift down" has
    // five words, and Join takes indexes 2 and 3.
    e.name = Join(w, 2, w.size() - 1);
    return {};
  }
  if (verb == "pad") {
    // Exactly four words, so unlike a key name a pad button name cannot hold a space.
    if (w.size() != 4) return "'pad' needs a pad button name and then down or up";
    const std::string& state = w[3];
    if (state != "down" && state != "up") return "'pad' ends with down or up, not '" + state + "'";
    e.verb = state == "down" ? Verb::PadDown : Verb::PadUp;
    e.name = w[2];
    return {};
  }
  if (verb == "pointer") {
    if (w.size() != 6) return "'pointer' needs <id> down|move|up <x> <y>";
    auto id = WholeNumber(w[2]);
    if (!id) return "pointer id '" + w[2] + "' is not a whole number 0 or more";
    const std::string& action = w[3];
    if (action == "down") {
      e.verb = Verb::PointerDown;
    } else if (action == "move") {
      e.verb = Verb::PointerMove;
    } else if (action == "up") {
      e.verb = Verb::PointerUp;
    } else {
      return "pointer action is down, move or up, not '" + action + "'";
    }
    auto x = Number(w[4]);
    auto y = Number(w[5]);
    if (!x || !y) return "pointer position '" + w[4] + " " + w[5] + "' is not two numbers";
    e.pointerId = *id;
    e.position = Vector2(float(*x), float(*y));
    return {};
  }
  if (verb == "wheel") {
    auto steps = w.size() == 3 ? Number(w[2]) : std::nullopt;
    if (!steps) return "'wheel' needs a number of steps";
    e.verb = Verb::Wheel;
    e.position = Vector2(float(*steps), 0);
    return {};
  }
  return "unknown verb '" + verb + "' (down, up, click, key, pad, pointer or wheel)";
}

}  // namespace

InputScript::ParseResult InputScript::Parse(std::string_view text, const std::string& sourceName) {
  ParseResult result;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  double lastTime = 0;
  while (std::getline(in, line)) {
    ++number;
    // getline leaves the carriage return of a CRLF file on the line, where it would stick to the
    // last word and make "down" fail to match.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto words = Split(line);
    if (words.empty() || words[0][0] == '#') continue;
    Event e;
    e.line = number;
    std::string error = ParseLine(words, e);
    // Equal times pass and keep their script order. TakeDue stops at the first event not yet due,
    // so an earlier time placed after a later one would be held back.
    if (error.empty() && e.time < lastTime) {
      std::ostringstream msg;
      msg << "time " << words[0] << " is earlier than the line before (" << lastTime << ")";
      error = msg.str();
    }
    if (!error.empty()) {
      result.error = sourceName + ":" + std::to_string(number) + ": " + error;
      // A failed parse hands over no events, not even the good ones before the bad line.
      result.events.clear();
      return result;
    }
    lastTime = e.time;
    result.events.push_back(std::move(e));
  }
  return result;
}

InputScript::ParseResult InputScript::Load(const std::string& path) {
  ParseResult refused;
  // Opened without waiting and checked on the open file: a pipe, a device or a folder is refused before
  // anything is read from it (a pipe would hang the start, /dev/zero would never end).
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    refused.error = path + ": cannot be read (" + std::strerror(errno) + ")";
    return refused;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    refused.error = path + ": not a regular file (an input script is a text file)";
    return refused;
  }
  if (info.st_size > kMaxBytes) {
    ::close(fd);
    refused.error = path + ": too large for an input script (" +
                    std::to_string(static_cast<long long>(info.st_size)) + " bytes; at most " +
                    std::to_string(kMaxBytes) + ")";
    return refused;
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The message is built before close, which may overwrite errno.
      refused.error = path + ": cannot be read (" + std::strerror(errno) + ")";
      ::close(fd);
      return refused;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > static_cast<size_t>(kMaxBytes)) {  // a file that grew while it was read
      ::close(fd);
      refused.error =
          path + ": too large for an input script (at most " + std::to_string(kMaxBytes) + " bytes)";
      return refused;
    }
  }
  ::close(fd);
  return Parse(text, path);
}

// Moves next_ past what it returns, so a second call with the same time gives nothing. One call
// can return several: with events at 0.5, 0.5 and 2, a gameTime of 1 yields the first two.
std::vector<InputScript::Event> InputScript::TakeDue(double gameTime) {
  std::vector<Event> due;
  // A tiny tolerance: times written in the script are decimal, frame times are sums of 1/60 floats.
  while (next_ < events_.size() && events_[next_].time <= gameTime + 1e-6) due.push_back(events_[next_++]);
  return due;
}

void InputScript::DeliverDue(double gameTime, UISystem& ui) {
  for (const Event& e : TakeDue(gameTime)) Deliver(e, ui);
}

void InputScript::Deliver(const Event& e, UISystem& ui) const {
  // Stays true for verbs whose UI call gives no result here, so only down, up and click can lead
  // to the warning.
  bool found = true;
  switch (e.verb) {
    case Verb::Down:
      found = ui.Press(e.name);
      break;
    case Verb::Up:
      found = ui.Release(e.name);
      break;
    case Verb::Click:
      found = ui.Click(e.name);
      break;
    case Verb::KeyDown:
      ui.Key(e.name, true);
      break;
    case Verb::KeyUp:
      ui.Key(e.name, false);
      break;
    case Verb::PadDown:
      ui.GamepadButton(e.name, true);
      break;
    case Verb::PadUp:
      ui.GamepadButton(e.name, false);
      break;
    case Verb::PointerDown:
      ui.PointerDownCanvas(e.pointerId, e.position);
      break;
    case Verb::PointerMove:
      ui.PointerMoveCanvas(e.pointerId, e.position);
      break;
    case Verb::PointerUp:
      ui.PointerUpCanvas(e.pointerId, e.position);
      break;
    case Verb::Wheel:
      ui.Wheel(e.position.x);
      break;
  }
  if (!found)
    Log::Warning(sourceName_ + ":" + std::to_string(e.line) + ": no active button named '" + e.name + "'");
}
