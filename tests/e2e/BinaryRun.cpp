/*
 * Starts the program as a child process with its output sent to files, waits for it to end and
 * hands back the exit code and both texts. The fixture gives each test its own directory, which
 * has to exist before a run because the output files are opened inside it. PngSize reads its bytes
 * through the same ReadFile.
 */
#include "BinaryRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

extern char** environ;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

RunResult RunBinary(const fs::path& dir, const std::vector<std::string>& args) {
  return RunBinary(dir, args, {});
}

RunResult RunBinary(const fs::path& dir, const std::vector<std::string>& args,
                    const std::vector<std::string>& envChanges) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  for (const std::string& change : envChanges) {
    const std::string name = change.substr(0, change.find('='));
    // The '=' is part of the comparison, so changing DISPLAY leaves a longer name such as
    // DISPLAY_X alone.
    std::erase_if(env, [&](const std::string& e) { return e.compare(0, name.size() + 1, name + "=") == 0; });
    if (change.find('=') != std::string::npos) env.push_back(change);
  }
  // posix_spawn wants null-terminated pointer arrays; these point into env, which must not change
  // from here on.
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const fs::path outPath = dir / "stdout.txt";
  const fs::path errPath = dir / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> all = {FLOORSHOT_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  RunResult result;
  // If the spawn fails, the code stays at -1.
  if (posix_spawn(&pid, FLOORSHOT_BINARY, &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives 128 plus the signal's number: 9 becomes 137.
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  return result;
}

std::pair<int, int> PngSize(const fs::path& path) {
  const std::string bytes = ReadFile(path);
  // The height ends at byte 23, so be32 needs at least 24 bytes.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be32 = [&](size_t at) {
    int v = 0;
    // The unsigned cast keeps bytes from 0x80 up from turning negative: 0, 0, 2, 208 give 2 * 256
    // + 208 = 720.
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {be32(16), be32(20)};
}

void BinaryTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  dir = fs::temp_directory_path() / ("floorshot_e2e_" + std::to_string(::getpid()) + "_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  data = (dir / "data").string();
}

void BinaryTest::TearDown() {
  fs::remove_all(dir);
}

std::string BinaryTest::Write(const std::string& name, const std::string& text) {
  std::ofstream(dir / name) << text;
  return (dir / name).string();
}
