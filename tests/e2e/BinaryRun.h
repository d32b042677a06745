#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Runs of the real program for the end-to-end tests.
struct RunResult {
  int code = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const std::filesystem::path& path);
// Runs the real binary with args; stdout and stderr are collected through files in dir.
RunResult RunBinary(const std::filesystem::path& dir, const std::vector<std::string>& args);
// The same with the environment changed: each entry "NAME=value" sets a variable, "NAME" alone removes it.
RunResult RunBinary(const std::filesystem::path& dir, const std::vector<std::string>& args,
                    const std::vector<std::string>& envChanges);
// PNG width and height from the IHDR chunk; {0, 0} when the file is not a PNG.
std::pair<int, int> PngSize(const std::filesystem::path& path);

// A fresh directory per test, with a data directory path inside it (not created).
class BinaryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  RunResult Run(const std::vector<std::string>& args) { return RunBinary(dir, args); }
  std::string Write(const std::string& name, const std::string& text);
  // The store of a data directory as --print-prefs prints it.
  std::string Prefs(const std::string& dataDir) { return Run({"--data-dir", dataDir, "--print-prefs"}).out; }

  std::filesystem::path dir;
  std::string data;
};
