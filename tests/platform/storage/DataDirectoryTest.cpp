/*
 * Checks how DataDirectory::Resolve picks and creates the data folder: a given override wins, an
 * empty one falls back to the environment, and a path that cannot be created yields an empty
 * string plus a log line. Real directories under a TempDir are used.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "StorageTestSupport.h"
#include "platform/storage/DataDirectory.h"
#include "support/LogExpectations.h"

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // Copied before setenv, which may invalidate the pointer getenv returned. An unset variable
    // leaves old_ empty, so the destructor unsets it again.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Not copied: the string must outlive this object, as a literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirectory, TheOverrideIsCreatedAndUsed) {
  TempDir dir;
  const std::string wanted = dir.File("saves/player one");
  EXPECT_EQ(DataDirectory::Resolve(wanted), wanted);
  EXPECT_TRUE(std::filesystem::is_directory(wanted));
  EXPECT_EQ(DataDirectory::Resolve(wanted + "/"), wanted);  // no trailing slash, existing is fine
}

TEST(DataDirectory, WithoutOverrideItIsTheUsersDataFolder) {
  TempDir dir;
  ScopedEnv xdg("XDG_DATA_HOME", dir.path());
  const std::string resolved = DataDirectory::Resolve("");
  EXPECT_EQ(resolved, dir.File("floorshot/floorshot"));
  EXPECT_TRUE(std::filesystem::is_directory(resolved));
}

TEST(DataDirectory, AnOverrideThatCannotBeADirectoryGivesEmptyAndALogLine) {
  ExpectLogErrorStartingWith("Data directory ");
  Log::SetQuiet(true);
  Log::ClearHistory();
  TempDir dir;
  // A regular file in the middle of the path blocks creating anything beneath it.
  WriteBytes(dir.File("file"), "not a directory");
  const std::string blocked = dir.File("file/saves");
  EXPECT_EQ(DataDirectory::Resolve(blocked), "");
  EXPECT_EQ(LogLinesWith("Data directory " + blocked + " cannot be created").size(), 1u);
}

}  // namespace
