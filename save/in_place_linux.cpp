#include "in_place_linux.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>

#include "calls_linux.h"
#include "save_reasons.h"

namespace linuxSave {

using namespace saveReason;

int openAskedFile(int folder, const std::string& name, int mode, WriteFailure& failure,
                  const std::function<void()>& waits) {
  for (int i = 0; i < kWaitTries; ++i) {
    const int fd = retried([&] {
      return openat(folder, name.c_str(), mode | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    });
    if (fd >= 0) return fd;
    if (errno != EWOULDBLOCK) return failErrno(failure, errno), -1;  // EWOULDBLOCK: a lease, broken now
    if (i == 0) waits();
    waitAMoment();
  }
  return fail(failure, kHeldOpen, true), -1;
}

bool lockFile(int fd, WriteFailure& failure, const std::function<void()>& waits) {
  for (int i = 0; i < kWaitTries; ++i) {
    const bool flocked = retried([&] { return flock(fd, LOCK_EX | LOCK_NB); }) == 0 || errno != EWOULDBLOCK;
    struct flock posix {};
    posix.l_type = F_WRLCK;
    posix.l_whence = SEEK_SET;
    const bool posixLocked = flocked && (retried([&] { return fcntl(fd, F_OFD_SETLK, &posix); }) == 0 ||
                                         (errno != EAGAIN && errno != EACCES));
    if (posixLocked) return true;
    if (flocked) flock(fd, LOCK_UN);
    if (i == 0) waits();
    waitAMoment();
  }
  // who holds it: a shared lock of either kind is a reader's
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  const bool posixWriter = fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type == F_WRLCK;
  bool flockWriter = false;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) flock(fd, LOCK_UN);
  else if (errno == EWOULDBLOCK) flockWriter = !(flock(fd, LOCK_SH | LOCK_NB) == 0 && flock(fd, LOCK_UN) == 0);
  return fail(failure, posixWriter || flockWriter ? kBusy : kLockedByReader, true);
}

// The old file written where it lies. The space is reserved without growing
// the file; a longer report writes its part past the old end first, so a
// full disk finds every old byte still there; the old bytes are overwritten
// last, then the file is cut to the report's length and synced. After a
// failure the user is told what the disk holds: the bytes the save may have
// overwritten are read back and set beside a copy kept before writing; where
// they cannot be (no copy, a failing device, whose bytes the cache does not
// tell), that it could not be checked.
bool writeInPlace(int fd, int reader, off_t oldSize, const std::string& content, WriteFailure& failure) {
  const std::size_t size = content.size();
  const std::size_t kept = std::min(size, static_cast<std::size_t>(oldSize));
  std::string before(kept, '\0');  // the old bytes the report overwrites
  auto readBack = [&](std::string& into) {
    for (std::size_t at = 0; at < into.size();) {
      const ssize_t n = retried([&] { return pread(reader, &into[at], into.size() - at, static_cast<off_t>(at)); });
      if (n <= 0) return false;
      at += static_cast<std::size_t>(n);
    }
    return true;
  };
  // The file cut back to its old length, then its old bytes compared with the copy.
  bool copied = false;
  auto failTold = [&](int err) {
    struct stat now;
    const bool sized = fstat(fd, &now) == 0 &&
                       (now.st_size == oldSize || (now.st_size > oldSize && ftruncate(fd, oldSize) == 0));
    std::string after(kept, '\0');
    // a failing device: what the cache reads back is no word on what the disk holds
    if (err == EIO || !copied || !readBack(after)) return failUnchecked(failure, err);
    return failErrno(failure, err, sized && after == before);
  };
  copied = readBack(before);  // a file the user may write but not read: no copy, no comparison

  rlimit limit;
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size > limit.rlim_cur)
    return failErrno(failure, EFBIG);
  if (size > 0 && retried([&] { return fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)); }) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL)
    return failErrno(failure, errno);
  if (!writeRange(fd, content, kept, size)) {
    const int err = errno;
    if (err == ENOSPC || err == EDQUOT || err == EFBIG) return failTold(err);
    // Some file systems (FUSE FAT) take a file's bytes only in order, as a plain save writes them.
    if (!writeRange(fd, content, 0, size)) return failTold(errno);
  } else if (!writeRange(fd, content, 0, kept)) {
    return failTold(errno);
  }
  if (size < static_cast<std::size_t>(oldSize) &&
      retried([&] { return ftruncate(fd, static_cast<off_t>(size)); }) != 0)
    return failTold(errno);
  if (retried([&] { return fsync(fd); }) != 0) return failUnchecked(failure, errno);  // what reached the disk is not known
  return true;
}

}  // namespace linuxSave
