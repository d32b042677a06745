#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/app/LaunchOptions.h"

// Reads the program's arguments into LaunchOptions. Options take their value as the next argument or
// after '=' (--seed 7, --seed=7). A failed parse names the first wrong argument; the caller prints it with
// the usage on stderr and exits 2.
class CommandLine {
 public:
  struct Result {
    LaunchOptions options;
    std::string error;  // empty when the arguments were good
    bool ok() const { return error.empty(); }
  };

  // args excludes the program name.
  static Result Parse(const std::vector<std::string>& args);
  static Result Parse(int argc, const char* const* argv);

  // The usage text, ending with a newline.
  static std::string Usage();
  // "floorshot <version>".
  static std::string VersionLine();
};
