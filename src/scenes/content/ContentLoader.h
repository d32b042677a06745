#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "scenes/content/Content.h"

class TemplateRegistry;

// The build's content/*.json texts by file name, generated from content/ at build time.
const std::map<std::string, std::string>& EmbeddedContentFiles();

// Reads and checks the authored content: one table of per-file readers (faces.json, stages.json,
// acts.json, guns.json, outfits.json, rewards.json, in that order), one result. A fault stops the load
// with one message that names the file and the field path ("acts.json: acts[2].levels[4].StageSettings.
// SpawnSets: empty", "faces.json: Gear[3].parts[0].size[1]: must be above 0"); the game scene is never
// built from content that failed.
class ContentLoader {
 public:
  using Files = std::map<std::string, std::string>;
  // Registers the object templates, some of them built from the content's looks (GameScene::
  // RegisterTemplates); it runs between the two passes, so the checks see the templates the game uses.
  using Registrar = std::function<void(TemplateRegistry&, const Content&)>;

  struct Result {
    std::unique_ptr<Content> content;            // null when the load failed
    std::shared_ptr<TemplateRegistry> registry;  // the registered templates (Load); null when it failed
    std::string error;                           // empty when it succeeded
    explicit operator bool() const { return content != nullptr; }
  };

  static constexpr const char* ActsFile = "acts.json";

  // The files the loader reads, in its order.
  static std::vector<std::string> FileNames();
  // Every *.json of a directory (not its subdirectories), by file name. False with a message when the
  // directory cannot be read.
  static bool ReadDirectory(const std::string& directory, Files& files, std::string& error);

  // The first pass: every file of the table parsed and its format checked, in order (a missing file is
  // a fault). No templates needed.
  static Result Parse(const Files& files);
  // The second pass: the records checked against the registered templates, sprites and sounds. Empty
  // when the content is sound.
  static std::string Check(const Content& content, const TemplateRegistry& registry);

  // Parse, register the templates into a fresh registry, Check.
  static Result Load(const Files& files, const Registrar& registerTemplates);
  static Result LoadEmbedded(const Registrar& registerTemplates);
  static Result LoadDirectory(const std::string& directory, const Registrar& registerTemplates);
};
