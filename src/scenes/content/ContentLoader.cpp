/*
 * Takes the content files from raw text to a checked Content with its TemplateRegistry. Load runs
 * Parse, then the caller's registrar, then Check; that order matters because the registrar may
 * build templates from the parsed records, and the checkers look those templates up. Both passes
 * walk the kReaders table and stop at the first error, which Run turns from an exception into a
 * message. LoadEmbedded and LoadDirectory differ only in where the texts come from.
 */
#include "scenes/content/ContentLoader.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "scenes/TemplateRegistry.h"
#include "scenes/content/ContentFields.h"
#include "scenes/content/ContentReaders.h"

namespace {

using namespace content_fields;

// One content file: its reader (format, into the content's records) and its checker (against the
// registered templates; none for a file that names no template, sprite or sound).
struct FileReader {
  const char* file;
  void (*read)(const json& document, Content& content);
  // May be null; Check then skips the file.
  void (*check)(const Content& content, const TemplateRegistry& registry);
};

// In reading order: a reader may use the records of the files above it (rewards.json names guns).
constexpr FileReader kReaders[] = {
    {LookContent::FacesFile, content_readers::ReadFaces, content_readers::CheckFaces},
    {LookContent::StagesFile, content_readers::ReadStages, content_readers::CheckStages},
    {ContentLoader::ActsFile, content_readers::ReadActs, content_readers::CheckActs},
    {PlayerContent::GunsFile, content_readers::ReadGuns, content_readers::CheckGuns},
    {PlayerContent::OutfitsFile, content_readers::ReadOutfits, content_readers::CheckOutfits},
    {RewardContent::RewardsFile, content_readers::ReadRewards, nullptr},
};

// Runs one pass of one file; its error message, or empty.
template <typename Pass>
std::string Run(const char* file, Pass pass) {
  // An empty return means success, so callers test the string and need no handler of their own for
  // these exceptions.
  try {
    pass();
  } catch (const Fault& fault) {
    return Message(file, fault.path, fault.problem);
  } catch (const json::exception& e) {
    // The readers check every type first; should one slip, it is still a refusal, not a crash.
    return Message(file, "", e.what());
  }
  return {};
}

}  // namespace

std::vector<std::string> ContentLoader::FileNames() {
  std::vector<std::string> names;
  for (const FileReader& reader : kReaders) names.emplace_back(reader.file);
  return names;
}

bool ContentLoader::ReadDirectory(const std::string& directory, Files& files, std::string& error) {
  namespace fs = std::filesystem;
  // The error_code overloads report file system failures through ec instead of throwing, so they
  // can become a message.
  std::error_code ec;
  if (!fs::is_directory(directory, ec)) {
    error = directory + ": not a readable directory";
    return false;
  }
  // A failed step ends the loop with ec set, which is why ec is looked at again after it.
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    // Binary mode keeps the bytes as they are, so the byte position in a JSON error matches the
    // file.
    std::ifstream in(it->path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty file passes, since inserting nothing marks
    // `text` as failed and not `in`; its empty text is refused later by the parser.
    if (!in) {
      error = it->path().string() + ": cannot be read";
      return false;
    }
    // Adds to the caller's map and replaces an entry of the same name. After a failure the map may
    // already hold some of the files.
    files[it->path().filename().string()] = text.str();
  }
  if (ec) {
    error = directory + ": " + ec.message();
    return false;
  }
  return true;
}

ContentLoader::Result ContentLoader::Parse(const Files& files) {
  Result result;
  auto content = std::make_unique<Content>();
  // Copies all the texts given, including files the table does not name; those are kept but not
  // parsed.
  content->files = files;
  for (const FileReader& reader : kReaders) {
    auto it = files.find(reader.file);
    if (it == files.end()) {
      result.error = Message(reader.file, "", "missing file");
      return result;
    }
    result.error = Run(reader.file, [&] { reader.read(ParseDocument(it->second), *content); });
    if (!result.error.empty()) return result;
  }
  // Handed over only after every reader has succeeded, so a failed Parse returns null content and
  // tests false.
  result.content = std::move(content);
  return result;
}

std::string ContentLoader::Check(const Content& content, const TemplateRegistry& registry) {
  for (const FileReader& reader : kReaders) {
    if (reader.check == nullptr) continue;
    std::string error = Run(reader.file, [&] { reader.check(content, registry); });
    if (!error.empty()) return error;
  }
  return {};
}

ContentLoader::Result ContentLoader::Load(const Files& files, const Registrar& registerTemplates) {
  Result result = Parse(files);
  if (!result) return result;
  // A fresh registry for each load, so templates of an earlier load cannot satisfy these checks.
  auto registry = std::make_shared<TemplateRegistry>();
  registerTemplates(*registry, *result.content);
  result.error = Check(*result.content, *registry);
  // Content and registry are returned together or not at all. Resetting the content also makes the
  // Result test false, as its bool looks only at that pointer.
  if (result.error.empty())
    result.registry = std::move(registry);
  else
    result.content.reset();
  return result;
}

ContentLoader::Result ContentLoader::LoadEmbedded(const Registrar& registerTemplates) {
  return Load(EmbeddedContentFiles(), registerTemplates);
}

ContentLoader::Result ContentLoader::LoadDirectory(const std::string& directory,
                                                   const Registrar& registerTemplates) {
  Files files;
  Result result;
  // The message is already in result.error and the content is still null, so this Result reads as
  // a failed load.
  if (!ReadDirectory(directory, files, result.error)) return result;
  return Load(files, registerTemplates);
}
