#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/app/CommandLine.h"

// docs/app.md and the README show the command line as `--help` prints it, and docs/app.md's table has a
// row for every option the program takes: a script writer reads the options there.

namespace {

std::string ReadSourceFile(const std::string& relative) {
  std::ifstream file(std::string(FLOORSHOT_SOURCE_DIR) + "/" + relative);
  std::stringstream whole;
  whole << file.rdbuf();
  return whole.str();
}

// The options the help describes, one a line ("  --seed N   seed the random source").
std::set<std::string> HelpOptions() {
  std::set<std::string> names;
  std::istringstream lines(CommandLine::Usage());
  const std::regex option("^  (--[a-z-]+)");
  std::smatch m;
  for (std::string line; std::getline(lines, line);)
    if (std::regex_search(line, m, option)) names.insert(m[1]);
  return names;
}

TEST(CommandLineDoc, TheDocsShowTheHelpsSynopsisAsItIsPrinted) {
  const std::string usage = CommandLine::Usage();
  const std::string synopsis = usage.substr(0, usage.find("\n\n") + 1);
  ASSERT_GT(synopsis.size(), 1u);
  for (const char* doc : {"docs/app.md", "README.md"})
    EXPECT_NE(ReadSourceFile(doc).find("```\n" + synopsis + "```"), std::string::npos)
        << doc << " does not show this block:\n"
        << synopsis;
}

TEST(CommandLineDoc, TheOptionTableHasARowForEveryOptionTheProgramTakes) {
  const std::set<std::string> help = HelpOptions();
  ASSERT_GE(help.size(), 10u);
  for (const std::string& name : help) {
    // Known to the parser: alone it is taken, or it asks for its value.
    const CommandLine::Result r = CommandLine::Parse(std::vector<std::string>{name});
    EXPECT_TRUE(r.ok() || r.error == name + " needs a value") << name << ": " << r.error;
  }

  std::set<std::string> documented;
  std::istringstream lines(ReadSourceFile("docs/app.md"));
  const std::regex row("^\\| `(--[a-z-]+)");
  std::smatch m;
  for (std::string line; std::getline(lines, line);)
    if (std::regex_search(line, m, row)) documented.insert(m[1]);
  EXPECT_EQ(documented, help);
}

}  // namespace
