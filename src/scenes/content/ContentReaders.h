#pragma once

#include <nlohmann/json.hpp>

struct Content;
class TemplateRegistry;

// The per-file readers of the content loader (ContentLoader's table names each with its file). A reader
// checks a file's format (required fields, types, ranges, unknown fields) and fills its records of the
// content; a checker checks those records against the registered templates, sprites and sounds. Both
// throw a content_fields::Fault naming the field path; the loader adds the file name.
namespace content_readers {

using json = nlohmann::json;

void ReadFaces(const json& document, Content& content);
void CheckFaces(const Content& content, const TemplateRegistry& registry);
void ReadStages(const json& document, Content& content);
void CheckStages(const Content& content, const TemplateRegistry& registry);
void ReadActs(const json& document, Content& content);
void CheckActs(const Content& content, const TemplateRegistry& registry);
void ReadGuns(const json& document, Content& content);
void CheckGuns(const Content& content, const TemplateRegistry& registry);
void ReadOutfits(const json& document, Content& content);
void CheckOutfits(const Content& content, const TemplateRegistry& registry);
void ReadRewards(const json& document, Content& content);

}  // namespace content_readers
