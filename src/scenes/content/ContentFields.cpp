/*
 * Turns JSON text into a document and its values into checked C++ values, throwing a Fault at the
 * first thing that does not fit. ParseDocument comes first and catches what the finished document
 * can no longer show, such as repeated keys. The readers then take one value each together with
 * its path, which callers extend with Join and Index on the way down, so a fault deep in a list
 * still names its exact place. No state is kept between calls.
 */
#include "scenes/content/ContentFields.h"

#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace content_fields {

void Fail(const std::string& path, const std::string& problem) {
  throw Fault{path, problem};
}

std::string Join(const std::string& path, std::string_view key) {
  // At the top level the path is empty and the key stands alone, so "acts" gets no leading dot.
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Index(const std::string& path, size_t i) {
  return path + "[" + std::to_string(i) + "]";
}

std::string Message(const std::string& file, const std::string& path, const std::string& problem) {
  return file + ": " + (path.empty() ? std::string() : path + ": ") + problem;
}

json ParseDocument(const std::string& text) {
  // Where the parser is, kept from its events, so that an error thrown while it reads a value names the
  // field: one frame per open object (its last key, and the keys it has had) or list (the index of the
  // entry being read). The document keeps only the last value of a key given twice in one object, so the
  // repeat is caught here, while the text still has both.
  struct Frame {
    bool list = false;
    size_t index = 0;
    std::string key;
    std::unordered_set<std::string> keys;
  };
  // The stack of open values, outermost first. For "acts[2].levels[4]" it holds an object at key
  // "acts", a list at 2, an object at key "levels" and a list at 4.
  std::vector<Frame> open;
  // The path of the innermost `frames` open values ("acts[2].levels[4]").
  auto pathOf = [&open](size_t frames) {
    std::string path;
    // An object that has not reached its first key adds nothing to the path.
    for (size_t i = 0; i < frames; ++i)
      path = open[i].list ? Index(path, open[i].index) : open[i].key.empty() ? path : Join(path, open[i].key);
    return path;
  };
  // Moves an enclosing list on once an entry is complete. While an entry is still being read, or
  // fails, the index therefore points at that entry.
  auto entryDone = [&open] {
    if (!open.empty() && open.back().list) ++open.back().index;
  };
  const json::parser_callback_t track = [&](int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
        open.push_back({false, 0, {}, {}});
        break;
      case json::parse_event_t::array_start:
        open.push_back({true, 0, {}, {}});
        break;
      case json::parse_event_t::key:
        if (!open.empty() && parsed.is_string()) {
          Frame& object = open.back();
          object.key = parsed.get<std::string>();
          // Named at the object itself: the frames around it, not its own key.
          if (!object.keys.insert(object.key).second)
            Fail(pathOf(open.size() - 1), "field \"" + object.key + "\" given twice");
        }
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        // The closed value is popped first, so that entryDone advances the list around it and not
        // the one that just ended.
        if (!open.empty()) open.pop_back();
        entryDone();
        break;
      case json::parse_event_t::value:
        entryDone();
        break;
    }
    // True keeps the value in the document; the callback only observes and filters nothing out.
    return true;
  };
  auto where = [&] { return pathOf(open.size()); };
  // A Fault thrown by the callback is not a json exception, so it passes these handlers with its
  // own path. The general json::exception has to come last because the other two derive from it.
  try {
    return json::parse(text, track);
  } catch (const json::parse_error& e) {
    Fail("", "not valid JSON at byte " + std::to_string(e.byte));
  } catch (const json::out_of_range& e) {
    // "number overflow parsing '1e999'"
    const std::string what = e.what();
    // Only the quoted number is kept from the library's text: the field's problem becomes "number
    // out of range '1e999'".
    const size_t quote = what.find('\'');
    Fail(where(),
         "number out of range" + (quote == std::string::npos ? std::string() : " " + what.substr(quote)));
  } catch (const json::exception& e) {
    Fail(where(), e.what());
  }
}

int64_t IntegerValue(const json& j, const std::string& path) {
  // The parser stores non-negative integers as unsigned, so 9223372036854775808 would turn
  // negative in the conversion below. The caller must already know that the value is an integer.
  if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(INT64_MAX)) Fail(path, "integer out of range");
  return j.get<int64_t>();
}

void ExpectObject(const json& j, const std::string& path, std::initializer_list<std::string_view> allowed) {
  if (!j.is_object()) Fail(path, "expected an object");
  // Stops at the first field that is not allowed. Whether a required field is present is not
  // tested here; that is the job of Required.
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (std::string_view a : allowed) known = known || key == a;
    if (!known) Fail(Join(path, key), "unknown field");
  }
}

const json* Optional(const json& object, std::string_view key) {
  // The pointer leads into the given object and holds only while that object lives unchanged. A
  // field written as null is present, so it gives a non-null pointer; a value that is not an
  // object gives nullptr.
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

const json& Required(const json& object, std::string_view key, const std::string& path) {
  const json* j = Optional(object, key);
  if (!j) Fail(Join(path, key), "missing");
  return *j;
}

std::string ReadName(const json& j, const std::string& path) {
  if (!j.is_string()) Fail(path, "expected a string");
  std::string name = j.get<std::string>();
  if (name.empty()) Fail(path, "empty name");
  return name;
}

bool ReadBool(const json& j, const std::string& path) {
  if (!j.is_boolean()) Fail(path, "expected true or false");
  return j.get<bool>();
}

const json& ReadArray(const json& j, const std::string& path) {
  if (!j.is_array()) Fail(path, "expected a list");
  return j;
}

std::vector<std::string> ReadNames(const json& j, const std::string& path) {
  std::vector<std::string> names;
  // The list check sits in the loop condition, so it runs before the first j[i] and also for an
  // empty value. An empty list is accepted and gives no names.
  for (size_t i = 0; i < ReadArray(j, path).size(); ++i) names.push_back(ReadName(j[i], Index(path, i)));
  return names;
}

float ReadNumber(const json& j, const std::string& path) {
  if (!j.is_number()) Fail(path, "expected a number");
  const double v = j.get<double>();
  // The range is checked on the double, before narrowing. A float has 24 significant bits, so a
  // large whole number may be rounded: 16777217 becomes 16777216.
  if (!std::isfinite(v) || std::fabs(v) > 1e9) Fail(path, "number out of range");
  return float(v);
}

float ReadNonNegative(const json& j, const std::string& path) {
  const float v = ReadNumber(j, path);
  if (v < 0) Fail(path, "must not be negative");
  return v;
}

int ReadInt(const json& j, const std::string& path) {
  if (!j.is_number_integer()) Fail(path, "expected an integer");
  // Going through IntegerValue matters for the range check below: 18446744073709551615 converted
  // directly would wrap to -1 and pass. A number such as 2.0 has already been refused, being
  // stored as a float.
  const auto v = IntegerValue(j, path);
  if (v < -1000000000 || v > 1000000000) Fail(path, "integer out of range");
  return int(v);
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // The -1 lies outside 0..15, so the caller can tell a bad character from the digit 0.
  return -1;
}
}  // namespace

Color ReadColor(const json& j, const std::string& path, bool components) {
  // Channels start at 1, so a colour given without alpha is opaque.
  float channels[4] = {1, 1, 1, 1};
  if (components && j.is_array()) {
    if (j.size() != 3 && j.size() != 4) Fail(path, "expected a colour [r, g, b] or [r, g, b, a]");
    for (size_t c = 0; c < j.size(); ++c) {
      channels[c] = ReadNumber(j[c], Index(path, c));
      if (channels[c] < 0 || channels[c] > 1) Fail(Index(path, c), "must be from 0 to 1");
    }
    return {channels[0], channels[1], channels[2], channels[3]};
  }
  const std::string text = j.is_string() ? j.get<std::string>() : std::string();
  const char* expected = components ? "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b]"
                                    : "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
  // A list reaches this point when `components` is false and is refused like any other non-string.
  // The length is tested before text[0] is read.
  if (!j.is_string() || text.size() < 1 || text[0] != '#' || (text.size() != 7 && text.size() != 9))
    Fail(path, expected);
  // Two digits per channel after the '#': 7 characters give three rounds and leave alpha at 1, 9
  // give four. "#FF8000" reads as 255, 128 and 0, so green is 128 / 255, about 0.502.
  for (size_t c = 0; c * 2 + 1 < text.size(); ++c) {
    const int hi = HexDigit(text[1 + c * 2]);
    const int lo = HexDigit(text[2 + c * 2]);
    if (hi < 0 || lo < 0) Fail(path, std::string(expected) + ", got \"" + text + "\"");
    channels[c] = float(hi * 16 + lo) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

std::vector<Color> ReadColors(const json& j, const std::string& path) {
  std::vector<Color> colors;
  // ReadColor is called without `components`, so entries must be strings.
  for (size_t i = 0; i < ReadArray(j, path).size(); ++i) colors.push_back(ReadColor(j[i], Index(path, i)));
  if (colors.empty()) Fail(path, "empty");
  return colors;
}

Vector2 ReadPair(const json& j, const std::string& path) {
  // The type is tested as well as the size, because an object with two fields also has size 2.
  if (!j.is_array() || j.size() != 2) Fail(path, "expected a list of two numbers [x, y]");
  return {ReadNumber(j[0], Index(path, 0)), ReadNumber(j[1], Index(path, 1))};
}

}  // namespace content_fields
