#pragma once

#include <map>
#include <memory>
#include <string>

#include "scenes/content/Content.h"

class TemplateRegistry;

// The build's content/*.json texts by file name, generated from content/ at build time.
const std::map<std::string, std::string>& EmbeddedContentFiles();

// Reads and checks the authored content. A fault stops the load with one message that names the file
// and the field path ("acts.json: acts[2].levels[4].StageSettings.SpawnSets: empty"); the game scene is
// never built from content that failed.
class ContentLoader {
 public:
  struct Result {
    std::unique_ptr<Content> content;  // null when the load failed
    std::string error;                 // empty when it succeeded
    explicit operator bool() const { return content != nullptr; }
  };

  static constexpr const char* ActsFile = "acts.json";

  // Every *.json of a directory (not its subdirectories), by file name. False with a message when the
  // directory cannot be read.
  static bool ReadDirectory(const std::string& directory, std::map<std::string, std::string>& files,
                            std::string& error);

  // Parses the files and checks their format: required fields, types, counts, colours, unknown fields.
  static Result Parse(const std::map<std::string, std::string>& files);
  // Checks parsed content against the registered templates and the rules that need to know which
  // template is a stage, an enemy or a boss. Empty when the content is sound.
  static std::string Check(const Content& content, const TemplateRegistry& registry);

  // Parse and Check.
  static Result Load(const std::map<std::string, std::string>& files, const TemplateRegistry& registry);
  static Result LoadEmbedded(const TemplateRegistry& registry);
  static Result LoadDirectory(const std::string& directory, const TemplateRegistry& registry);
};
