#include "scenes/content/ContentFields.h"

namespace content_fields {

void Fail(const std::string& path, const std::string& problem) {
  throw Fault{path, problem};
}

std::string Join(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Index(const std::string& path, size_t i) {
  return path + "[" + std::to_string(i) + "]";
}

std::string Message(const std::string& file, const std::string& path, const std::string& problem) {
  return file + ": " + (path.empty() ? std::string() : path + ": ") + problem;
}

void ExpectObject(const json& j, const std::string& path, std::initializer_list<std::string_view> allowed) {
  if (!j.is_object()) Fail(path, "expected an object");
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (std::string_view a : allowed) known = known || key == a;
    if (!known) Fail(Join(path, key), "unknown field");
  }
}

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
