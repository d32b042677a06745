/*
 * Turns JSON text into a document and hands out its values with type checks, raising every refusal
 * as a Fault that holds a field path and a problem. Callers build the path as they descend with
 * Join and Index, so each reader is told where its value sits and needs no link to the parent.
 * ParseDocument has no caller to supply a path, so it tracks its own position while the parser
 * runs. Message joins file, path and problem once a loader has caught the Fault.
 */
#include "scenes/content/ContentFields.h"

#include <cstdint>
#include <vector>

namespace content_fields {

// Fault does not derive from std::exception, so a handler for json::exception lets it pass and a
// loader needs a separate catch for it.
void Fail(const std::string& path, const std::string& problem) {
  throw Fault{path, problem};
}

// At the root the path is empty and the key stands alone, so no path starts with a dot.
std::string Join(const std::string& path, std::string_view key) {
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
  // field: one frame per open object (its last key) or list (the index of the entry being read).
  struct Frame {
    bool list = false;
    size_t index = 0;
    std::string key;
  };
  // Outermost container first. For {"acts": [1, [2, 1e999]]} the frames at the error are key
  // "acts", index 1 and index 1, which where() prints as acts[1][1].
  std::vector<Frame> open;
  // The index moves on only after an entry is complete, so during a read it still names the entry
  // in progress. In an object this does nothing, since the last key marks the place.
  auto entryDone = [&open] {
    if (!open.empty() && open.back().list) ++open.back().index;
  };
  const json::parser_callback_t track = [&](int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
        open.push_back({false, 0, {}});
        break;
      case json::parse_event_t::array_start:
        open.push_back({true, 0, {}});
        break;
      case json::parse_event_t::key:
        if (!open.empty() && parsed.is_string()) open.back().key = parsed.get<std::string>();
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        // Pop first, so that entryDone counts the finished container as one entry of the list
        // around it.
        if (!open.empty()) open.pop_back();
        entryDone();
        break;
      case json::parse_event_t::value:
        entryDone();
        break;
    }
    // Returning false would make the parser drop the value from the document.
    return true;
  };
  auto where = [&open] {
    std::string path;
    for (const Frame& f : open)
      path = f.list ? Index(path, f.index) : f.key.empty() ? path : Join(path, f.key);
    return path;
  };
  try {
    // The specific exceptions must be caught before json::exception, their base class. A Fault
    // thrown inside one handler is not caught by its siblings.
    return json::parse(text, track);
  } catch (const json::parse_error& e) {
    Fail("", "not valid JSON at byte " + std::to_string(e.byte));
  } catch (const json::out_of_range& e) {
    // "number overflow parsing '1e999'"
    const std::string what = e.what();
    // Keeps only the quoted number of the library's message, giving "number out of range '1e999'".
    const size_t quote = what.find('\'');
    Fail(where(),
         "number out of range" + (quote == std::string::npos ? std::string() : " " + what.substr(quote)));
  } catch (const json::exception& e) {
    Fail(where(), e.what());
  }
}

int64_t IntegerValue(const json& j, const std::string& path) {
  // The library stores non-negative integers as unsigned, so only those can exceed the signed
  // range.
  if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(INT64_MAX)) Fail(path, "integer out of range");
  return j.get<int64_t>();
}

void ExpectObject(const json& j, const std::string& path, std::initializer_list<std::string_view> allowed) {
  if (!j.is_object()) Fail(path, "expected an object");
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (std::string_view a : allowed) known = known || key == a;
    if (!known) Fail(Join(path, key), "unknown field");
  }
}

// A field written as null counts as present: it comes back as a null value, which the typed
// readers then refuse. The pointer refers into the object and lives only as long as it does.
const json* Optional(const json& object, std::string_view key) {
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

}  // namespace content_fields
