#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "support/GameSceneWorld.h"

// Input scripts, the bot and the tests press buttons by object name, and docs/interface.md is where a
// script writer finds those names: every button the game scene builds must be listed there, and every
// name listed there must be a button the game scene builds.

namespace {

void CollectButtonNames(const GameObject& object, std::set<std::string>& names) {
  if (object.GetComponent<Button>()) names.insert(object.name);
  for (const auto& child : object.children()) CollectButtonNames(*child, names);
}

// The names in backticks in the table of the "Buttons by name" section; "`btnGunItem0` … `btnGunItem17`"
// stands for every number between.
std::set<std::string> DocumentedButtonNames() {
  std::ifstream file(FLOORSHOT_SOURCE_DIR "/docs/interface.md");
  std::stringstream whole;
  whole << file.rdbuf();
  const std::string text = whole.str();
  const size_t start = text.find("## Buttons by name");
  const size_t end = text.find("\n## ", start + 1);
  const std::string section = text.substr(start, end - start);

  std::set<std::string> names;
  const std::regex range("`([A-Za-z_]+)([0-9]+)` … `([A-Za-z_]+)([0-9]+)`");
  for (std::sregex_iterator it(section.begin(), section.end(), range), last; it != last; ++it) {
    if ((*it)[1] != (*it)[3]) continue;
    for (int n = std::stoi((*it)[2]); n <= std::stoi((*it)[4]); ++n)
      names.insert((*it)[1].str() + std::to_string(n));
  }
  std::istringstream lines(section);
  const std::regex quoted("`([^`]+)`");
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("| ", 0) != 0) continue;
    const std::string buttons = line.substr(line.find('|', 1));  // the panel column names no buttons
    for (std::sregex_iterator it(buttons.begin(), buttons.end(), quoted), last; it != last; ++it)
      names.insert((*it)[1]);
  }
  return names;
}

TEST(InterfaceDoc, ListsEveryButtonOfTheGameSceneAndNoOther) {
  GameSceneWorld g;
  ASSERT_TRUE(g.error.empty()) << g.error;
  std::set<std::string> built;
  for (const auto& root : g.t->roots()) CollectButtonNames(*root, built);
  ASSERT_FALSE(built.empty());

  const std::set<std::string> documented = DocumentedButtonNames();
  for (const std::string& name : built)
    EXPECT_TRUE(documented.count(name)) << "button '" << name << "' is not in docs/interface.md";
  for (const std::string& name : documented)
    EXPECT_TRUE(built.count(name)) << "docs/interface.md lists '" << name << "', which no button has";
}

}  // namespace
