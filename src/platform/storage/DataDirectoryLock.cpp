/*
 * Opens or creates the lock file, tries the lock once without waiting, and hands the descriptor to
 * an object that closes it when destroyed.
 */
#include "platform/storage/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

DataDirectoryLock::eResult DataDirectoryLock::Take(const std::string& directory,
                                                   std::unique_ptr<DataDirectoryLock>& lock) {
  lock.reset();
  const std::string path = (std::filesystem::path(directory) / kFileName).string();
  // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and prolonging the
  // lock.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return eResult::UNAVAILABLE;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may overwrite errno.
    const int why = errno;
    ::close(fd);
    return why == EWOULDBLOCK ? eResult::IN_USE : eResult::UNAVAILABLE;
  }
  lock = std::make_unique<DataDirectoryLock>(fd);
  return eResult::TAKEN;
}

DataDirectoryLock::~DataDirectoryLock() {
  ::close(fd_);  // releases the lock
}
