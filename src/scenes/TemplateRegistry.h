#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Template.h"

// Every object template the content can name, by template name.
// The registry owns its templates; pointers it hands out live as long as the registry.
class TemplateRegistry {
 public:
  TemplateRegistry() = default;
  TemplateRegistry(const TemplateRegistry&) = delete;
  TemplateRegistry& operator=(const TemplateRegistry&) = delete;

  // Adds a template under its own name and returns it. A second template under a taken name
  // replaces nothing: the first one stays, the new one is dropped and a warning is logged.
  const Template* Register(std::unique_ptr<Template> templ);
  // Shorthand: builds the Template from a name and a builder.
  const Template* Register(std::string name, Template::Builder builder);
  // Null when nothing is registered under the name.
  const Template* Find(const std::string& name) const;
  bool Contains(const std::string& name) const { return Find(name) != nullptr; }
  std::vector<std::string> Names() const;
  size_t size() const { return templates_.size(); }

 private:
  std::map<std::string, std::unique_ptr<Template>> templates_;
};
