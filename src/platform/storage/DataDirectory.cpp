/*
 * Picks the folder for saved data. An override that cannot be used gives an empty string and does
 * not fall back to the per-user folder.
 */
#include "platform/storage/DataDirectory.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace {
// "/data//" becomes "/data", while a lone "/" is kept.
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}
}  // namespace

std::string DataDirectory::Resolve(const std::string& overrideDir) {
  if (!overrideDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(overrideDir, ec);
    if (ec || !std::filesystem::is_directory(overrideDir, ec)) {
      Log::Error("Data directory " + overrideDir + " cannot be created (" +
                 (ec ? ec.message() : std::string("not a directory")) + ")");
      return "";
    }
    return WithoutTrailingSlash(overrideDir);
  }
  char* pref = SDL_GetPrefPath("floorshot", "floorshot");
  if (pref == nullptr) {
    Log::Error(std::string("Data directory cannot be found or created: ") + SDL_GetError());
    return "";
  }
  std::string path = WithoutTrailingSlash(pref);
  // SDL allocated this string, so it is released with SDL_free once copied.
  SDL_free(pref);
  return path;
}
