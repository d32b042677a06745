#pragma once

#include <map>
#include <memory>
#include <string>

#include "scenes/content/PlayerContent.h"

class TemplateRegistry;

// Reads and checks guns.json and outfits.json. A fault stops the load with one message naming the file
// and the field path ("guns.json: Guns[3].BulletCount: must be at least 1"); the game scene is never built
// from content that failed.
class PlayerContentLoader {
 public:
  struct Result {
    std::unique_ptr<PlayerContent> content;  // null when the load failed
    std::string error;                       // empty when it succeeded
    explicit operator bool() const { return content != nullptr; }
  };

  // Parses both files (by file name, as ContentLoader reads them) and checks their format: required
  // fields, types, ranges, unknown fields, a first gun and a first outfit owned from the start.
  static Result Parse(const std::map<std::string, std::string>& files);
  // Checks parsed content against the registered templates, the gun sounds and the sprites: every name
  // resolves, guns carry a Gun with a muzzle, bullets carry a BaseBullet on a body and the tag of their
  // side, outfits carry an Outfit with "head" and "body". Empty when the content is sound.
  static std::string Check(const PlayerContent& content, const TemplateRegistry& registry);
  // Parse and Check.
  static Result Load(const std::map<std::string, std::string>& files, const TemplateRegistry& registry);
};
