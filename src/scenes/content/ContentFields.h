#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

// Reading authored JSON with the path of every field, so a fault names where it is:
// "acts.json: acts[2].levels[4].StageSettings.SpawnSets: empty". The readers throw a Fault, which only the
// loaders catch and turn into their message; no exception leaves a loader.
namespace content_fields {

using json = nlohmann::json;

struct Fault {
  std::string path;
  std::string problem;
};

[[noreturn]] void Fail(const std::string& path, const std::string& problem);
// "a.b" for a field of an object, "a[3]" for an entry of a list.
std::string Join(const std::string& path, std::string_view key);
std::string Index(const std::string& path, size_t i);
// The load's one-line error: "<file>: <path>: <problem>" (no path for a fault of the whole file).
std::string Message(const std::string& file, const std::string& path, const std::string& problem);

// The document of a file's text. A text that is not JSON is a Fault of the whole file ("not valid JSON at
// byte N"); a number too large for a double (1e999) is a Fault at the path of the field that holds it, and
// a key given twice in one object a Fault at the object's path ("field \"part\" given twice").
json ParseDocument(const std::string& text);
// The value of an integer field as a signed 64-bit number; one above that range is a Fault, not a wrap.
int64_t IntegerValue(const json& j, const std::string& path);

// An object whose fields are all among the allowed ones (a misspelt field is a fault, not a default).
void ExpectObject(const json& j, const std::string& path, std::initializer_list<std::string_view> allowed);
const json* Optional(const json& object, std::string_view key);
const json& Required(const json& object, std::string_view key, const std::string& path);
// A non-empty string (template and item names).
std::string ReadName(const json& j, const std::string& path);
bool ReadBool(const json& j, const std::string& path);
const json& ReadArray(const json& j, const std::string& path);
std::vector<std::string> ReadNames(const json& j, const std::string& path);
// A finite number within ±10⁹ ("number out of range").
float ReadNumber(const json& j, const std::string& path);
float ReadNonNegative(const json& j, const std::string& path);
// A whole number within ±10⁹.
int ReadInt(const json& j, const std::string& path);
// "#RRGGBB" or "#RRGGBBAA"; with `components`, also a list [r, g, b] or [r, g, b, a] of numbers 0..1.
Color ReadColor(const json& j, const std::string& path, bool components = false);
// A non-empty list of colours "#RRGGBB[AA]".
std::vector<Color> ReadColors(const json& j, const std::string& path);
// A list of two numbers [x, y] within ±10⁹.
Vector2 ReadPair(const json& j, const std::string& path);

}  // namespace content_fields
