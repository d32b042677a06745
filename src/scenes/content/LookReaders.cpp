/*
 * Turns two parsed JSON documents, one of face parts and gear and one of floors and decorations,
 * into the part lists of content.looks, and later checks that the sprites they name exist. Both
 * readers go down through ReadParts, ReadPart and ReadColorRule, with PartRules deciding which
 * fields and colour forms a row may use. Each part keeps the field path it was read from, so
 * CheckSprites can name the place of an unknown sprite without the JSON. A reader must therefore
 * run before its check, and content.looks must already point to an object when either is called.
 */
#include <set>

#include "platform/render/SpriteLibrary.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/TemplateRegistry.h"
#include "scenes/content/Content.h"
#include "scenes/content/ContentFields.h"
#include "scenes/content/ContentReaders.h"

namespace {

using namespace content_fields;
using Part = LookContent::Part;
using Parts = LookContent::Parts;
using ColorRule = LookContent::ColorRule;

// What a file's part rows may hold.
struct PartRules {
  bool named = true;    // a "part" field names the child (decorations name their parts themselves)
  bool depth = true;    // a "depth" field (decorations stack theirs in row order)
  bool figure = false;  // colours from the figure ("gear", "hair", mixed) besides fixed ones
};

// Both ends are accepted: 0 and 1 pass, 1.5 fails.
float ReadFraction(const json& j, const std::string& path) {
  const float v = ReadNumber(j, path);
  if (v < 0 || v > 1) Fail(path, "must be from 0 to 1");
  return v;
}

// Tries the figure forms first and a fixed colour last. Without rules.figure both figure branches
// are skipped, so "gear" goes to ReadColor like any other colour text.
ColorRule ReadColorRule(const json& j, const std::string& path, const PartRules& rules) {
  ColorRule rule;
  if (rules.figure && j.is_string() && (j == "gear" || j == "hair")) {
    rule.from = j == "gear" ? ColorRule::From::Gear : ColorRule::From::Hair;
    return rule;
  }
  // The mixed form needs all three fields. With from "hair" and by 0.25 the rule ends as
  // From::Hair, mixed true and by 0.25, with the colour to mix toward in toward.
  if (rules.figure && j.is_object()) {
    ExpectObject(j, path, {"from", "toward", "by"});
    const std::string from = ReadName(Required(j, "from", path), Join(path, "from"));
    if (from != "gear" && from != "hair") Fail(Join(path, "from"), "must be \"gear\" or \"hair\"");
    rule.from = from == "gear" ? ColorRule::From::Gear : ColorRule::From::Hair;
    rule.mixed = true;
    rule.toward = ReadColor(Required(j, "toward", path), Join(path, "toward"), true);
    rule.by = ReadFraction(Required(j, "by", path), Join(path, "by"));
    return rule;
  }
  // Text without a leading '#' is caught here only so that the message can list the figure forms
  // too; ReadColor knows nothing of them.
  if (rules.figure && j.is_string() && (j.get<std::string>().empty() || j.get<std::string>()[0] != '#'))
    Fail(path, "expected \"gear\", \"hair\", {\"from\", \"toward\", \"by\"} or a colour");
  // The field from is not set on this path, so the alpha test in ReadPart relies on Fixed being
  // its default.
  rule.color = ReadColor(j, path, true);
  return rule;
}

Part ReadPart(const json& j, const std::string& path, const PartRules& rules) {
  Part part;
  part.path = path;
  // The list is the union of the fields of all row kinds; the two tests below narrow it to what
  // this file's rules allow.
  ExpectObject(j, path, {"part", "sprite", "color", "alpha", "offset", "depth", "size", "pivot", "rotation"});
  // Fields this file's rows do not take are as unknown as a misspelt one.
  if (!rules.named && Optional(j, "part")) Fail(Join(path, "part"), "unknown field");
  if (!rules.depth && Optional(j, "depth")) Fail(Join(path, "depth"), "unknown field");
  if (rules.named) part.part = ReadName(Required(j, "part", path), Join(path, "part"));
  part.sprite = ReadName(Required(j, "sprite", path), Join(path, "sprite"));
  part.color = ReadColorRule(Required(j, "color", path), Join(path, "color"), rules);
  // Must come after the colour is read: it needs the rule's source, and it overwrites the alpha
  // that ReadColor left in the fixed colour.
  if (const json* f = Optional(j, "alpha")) {
    if (part.color.from != ColorRule::From::Fixed)
      Fail(Join(path, "alpha"), "only a fixed colour takes an alpha");
    part.color.color.a = ReadFraction(*f, Join(path, "alpha"));
  }
  part.offset = ReadPair(Required(j, "offset", path), Join(path, "offset"));
  if (rules.depth)
    if (const json* f = Optional(j, "depth")) part.depth = ReadNumber(*f, Join(path, "depth"));
  // Width and height are tested one by one so that the message points at the exact element, index
  // 0 or index 1 of the pair.
  const std::string sizePath = Join(path, "size");
  part.size = ReadPair(Required(j, "size", path), sizePath);
  if (part.size.x <= 0) Fail(Index(sizePath, 0), "must be above 0");
  if (part.size.y <= 0) Fail(Index(sizePath, 1), "must be above 0");
  // An absent pivot keeps the default of Part. A given one must lie within the unit square, edges
  // included, so 0 and 1 are valid on both axes.
  if (const json* f = Optional(j, "pivot")) {
    const std::string pivotPath = Join(path, "pivot");
    part.pivot = ReadPair(*f, pivotPath);
    if (part.pivot.x < 0 || part.pivot.x > 1) Fail(Index(pivotPath, 0), "must be from 0 to 1");
    if (part.pivot.y < 0 || part.pivot.y > 1) Fail(Index(pivotPath, 1), "must be from 0 to 1");
  }
  if (const json* f = Optional(j, "rotation")) part.rotation = ReadNumber(*f, Join(path, "rotation"));
  return part;
}

// Keeps the rows in file order, which matters for decorations since they stack by it. ReadArray
// runs in the loop condition, so the value is checked to be an array before the first j[i]. An
// empty array gives an empty list.
Parts ReadParts(const json& j, const std::string& path, const PartRules& rules) {
  Parts parts;
  for (size_t i = 0; i < ReadArray(j, path).size(); ++i)
    parts.push_back(ReadPart(j[i], Index(path, i), rules));
  return parts;
}

// A name of a list of named rows, not taken by an earlier row.
std::string ReadRowName(const json& j, const std::string& path, std::set<std::string>& taken) {
  std::string name = ReadName(Required(j, "name", path), Join(path, "name"));
  // The insert reports false when the name is already in the set. The caller owns the set and so
  // decides how far names must be unique.
  if (!taken.insert(name).second) Fail(Join(path, "name"), "a second row named \"" + name + "\"");
  return name;
}

// Stops at the first part whose sprite is unknown. The path stored by ReadPart leads the message
// to the right row.
void CheckSprites(const Parts& parts) {
  for (const Part& part : parts)
    if (!SpriteLibrary::Has(part.sprite))
      Fail(Join(part.path, "sprite"), "no sprite \"" + part.sprite + "\"");
}

}  // namespace

namespace content_readers {

void ReadFaces(const json& document, Content& content) {
  LookContent::Faces& faces = content.looks->faces;
  // Only figure is changed, so face rows still need a "part" name and may carry a "depth".
  const PartRules rules{.figure = true};
  ExpectObject(document, "", {"Face", "Gear", "Beard", "Glasses"});
  faces.Face = ReadParts(Required(document, "Face", ""), "Face", rules);
  const json& gears = ReadArray(Required(document, "Gear", ""), "Gear");
  // Covers the Gear rows alone; the other three lists hold bare parts without row names.
  std::set<std::string> names;
  for (size_t i = 0; i < gears.size(); ++i) {
    const std::string path = Index("Gear", i);
    ExpectObject(gears[i], path, {"name", "parts", "hair", "glasses"});
    LookContent::Gear gear;
    gear.path = path;
    gear.name = ReadRowName(gears[i], path, names);
    gear.parts = ReadParts(Required(gears[i], "parts", path), Join(path, "parts"), rules);
    if (const json* f = Optional(gears[i], "hair")) gear.hair = ReadColor(*f, Join(path, "hair"), true);
    if (const json* f = Optional(gears[i], "glasses")) gear.glasses = ReadBool(*f, Join(path, "glasses"));
    // Rows are appended, and the search for worn gear below must wait until the last one is in,
    // since a gear may stand anywhere in the list.
    faces.Gears.push_back(std::move(gear));
  }
  // Every figure's gear has its row: one missing would leave a face bare without a word.
  for (const WornGear& worn : GearWornByEnemies())
    if (faces.Find(worn.gear) == nullptr)
      Fail("Gear", "no row named \"" + worn.gear + "\" (the enemy \"" + worn.wearer + "\" wears it)");
  faces.Beard = ReadParts(Required(document, "Beard", ""), "Beard", rules);
  faces.Glasses = ReadParts(Required(document, "Glasses", ""), "Glasses", rules);
}

// The registry stays unnamed because sprites are looked up in SpriteLibrary; the parameter keeps
// the signature in line with the other checks.
void CheckFaces(const Content& content, const TemplateRegistry&) {
  const LookContent::Faces& faces = content.looks->faces;
  CheckSprites(faces.Face);
  for (const LookContent::Gear& gear : faces.Gears) CheckSprites(gear.parts);
  CheckSprites(faces.Beard);
  CheckSprites(faces.Glasses);
}

void ReadStages(const json& document, Content& content) {
  LookContent::Stages& stages = content.looks->stages;
  ExpectObject(document, "", {"Wall", "Stages", "Elevator", "Stair", "Roof", "Decorations"});
  // The defaults apply: a "part" name is required, "depth" is allowed and the figure colours are
  // refused.
  const PartRules rules;
  stages.Wall = ReadParts(Required(document, "Wall", ""), "Wall", rules);
  // Floors and decorations are templates: one name each, across both lists.
  std::set<std::string> names;
  const json& layouts = ReadArray(Required(document, "Stages", ""), "Stages");
  for (size_t i = 0; i < layouts.size(); ++i) {
    const std::string path = Index("Stages", i);
    ExpectObject(layouts[i], path, {"name", "wall"});
    LookContent::StageLayout layout;
    layout.path = path;
    layout.name = ReadRowName(layouts[i], path, names);
    layout.wall = ReadParts(Required(layouts[i], "wall", path), Join(path, "wall"), rules);
    stages.Layouts.push_back(std::move(layout));
  }
  // At least one floor layout is required, while an empty Decorations list is accepted.
  if (stages.Layouts.empty()) Fail("Stages", "empty");
  stages.Elevator = ReadParts(Required(document, "Elevator", ""), "Elevator", rules);
  stages.Stair = ReadParts(Required(document, "Stair", ""), "Stair", rules);
  stages.Roof = ReadParts(Required(document, "Roof", ""), "Roof", rules);
  const json& decorations = ReadArray(Required(document, "Decorations", ""), "Decorations");
  for (size_t i = 0; i < decorations.size(); ++i) {
    const std::string path = Index("Decorations", i);
    ExpectObject(decorations[i], path, {"name", "parts"});
    LookContent::Decoration decoration;
    decoration.path = path;
    // Uses the same set as the floors above, so a decoration named like a floor fails at the
    // decoration's row.
    decoration.name = ReadRowName(decorations[i], path, names);
    // With both flags off, a "part" or "depth" field in these rows fails as unknown, and the two
    // members keep their defaults.
    decoration.parts = ReadParts(Required(decorations[i], "parts", path), Join(path, "parts"),
                                 PartRules{.named = false, .depth = false});
    stages.Decorations.push_back(std::move(decoration));
  }
}

// Covers each part list that ReadStages fills. A new list there needs its line here, or its
// sprites go unchecked.
void CheckStages(const Content& content, const TemplateRegistry&) {
  const LookContent::Stages& stages = content.looks->stages;
  CheckSprites(stages.Wall);
  for (const LookContent::StageLayout& layout : stages.Layouts) CheckSprites(layout.wall);
  CheckSprites(stages.Elevator);
  CheckSprites(stages.Stair);
  CheckSprites(stages.Roof);
  for (const LookContent::Decoration& decoration : stages.Decorations) CheckSprites(decoration.parts);
}

}  // namespace content_readers
