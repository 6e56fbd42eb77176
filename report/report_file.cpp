#include "report_file.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxLinkDepth = 40;  // as the system's own limit on nested links
// The new file beside the target: a name of fixed length, so that a target
// name of the longest length the system allows still saves.
constexpr const char* kTemporaryName = ".morvane-XXXXXX";
constexpr const char* kNotRegular = "not a regular file";

bool fail(WriteFailure& failure, const std::string& reason, bool asBefore) {
  failure.reason = reason;
  failure.fileAsBefore = asBefore;
  return false;
}
bool failErrno(WriteFailure& failure, int err, bool asBefore = true) {
  return fail(failure, std::strerror(err), asBefore);
}

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file a chain of symbolic links ends at (the path itself when it is none).
bool resolveLinks(std::string path, std::string& target, WriteFailure& failure) {
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      target = path;
      return true;
    }
    char buf[PATH_MAX];
    const ssize_t n = readlink(path.c_str(), buf, sizeof buf - 1);
    if (n < 0) return failErrno(failure, errno);
    const std::string link(buf, static_cast<std::size_t>(n));
    path = link[0] == '/' ? link : folderOf(path) + "/" + link;
  }
  return failErrno(failure, ELOOP);
}

mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Writes all of content at offset 0; written counts the bytes that reached the file.
bool writeAll(int fd, const std::string& content, std::size_t& written) {
  written = 0;
  while (written < content.size()) {
    const ssize_t n = pwrite(fd, content.data() + written, content.size() - written, static_cast<off_t>(written));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// A file-size limit must fail the write with EFBIG, not end the program.
class IgnoreFileSizeSignal {
 public:
  IgnoreFileSizeSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &saved_);
  }
  ~IgnoreFileSizeSignal() { sigaction(SIGXFSZ, &saved_, nullptr); }
  IgnoreFileSizeSignal(const IgnoreFileSizeSignal&) = delete;
  IgnoreFileSizeSignal& operator=(const IgnoreFileSizeSignal&) = delete;

 private:
  struct sigaction saved_ {};
};

// Reasons for which the folder refuses the new file where writing the old
// file in place, as a plain save does, may still work.
bool plainSaveMayWork(int err) {
  return err == EACCES || err == EPERM || err == ENOSPC || err == EDQUOT || err == EFBIG || err == EMLINK ||
         err == EXDEV;
}

enum class Road { Done, Failed, Refused };

// The new file beside the target, synced, renamed over it. Refused: the
// folder or the file's owner and group do not allow it, errno says why, and
// nothing is left behind.
Road replaceByRename(const std::string& target, const std::string& content, const struct stat* old,
                     WriteFailure& failure) {
  const std::string folder = folderOf(target);
  std::string temporary = folder + "/" + kTemporaryName;
  const int fd = mkostemp(&temporary[0], O_CLOEXEC);
  if (fd < 0) return failErrno(failure, errno), Road::Refused;

  bool ok = true;
  if (old) {  // the same owner and group, or a plain save keeps them
    struct stat made;
    ok = fstat(fd, &made) == 0 &&
         ((made.st_uid == old->st_uid && made.st_gid == old->st_gid) || fchown(fd, old->st_uid, old->st_gid) == 0);
  }
  ok = ok && fchmod(fd, old ? old->st_mode & 07777 : newFileMode()) == 0;
  std::size_t written;
  ok = ok && writeAll(fd, content, written) && fsync(fd) == 0;
  int err = errno;
  if (close(fd) != 0 && ok) ok = false, err = errno;
  if (ok && rename(temporary.c_str(), target.c_str()) != 0) ok = false, err = errno;
  if (!ok) {
    unlink(temporary.c_str());
    failErrno(failure, err);
    errno = err;
    return plainSaveMayWork(err) ? Road::Refused : Road::Failed;
  }

  // The report has its name: making the rename durable is worth a try, and a
  // folder that cannot be opened for it (write and search only) is no error.
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return Road::Done;
}

// The old file written in place: no byte changes before the space is
// reserved, so a full disk or a file-size limit leaves it as it was.
bool writeInPlace(const std::string& target, const std::string& content, const struct stat& old,
                  WriteFailure& failure) {
  const int fd = open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return failErrno(failure, errno);
  struct stat now;
  if (fstat(fd, &now) != 0 || !S_ISREG(now.st_mode) || now.st_dev != old.st_dev || now.st_ino != old.st_ino) {
    close(fd);
    return fail(failure, kNotRegular, true);
  }
  auto failKept = [&](int err) {  // before any byte of the content changed
    struct stat grown;
    const bool sizeBack = fstat(fd, &grown) == 0 && (grown.st_size == old.st_size || ftruncate(fd, old.st_size) == 0);
    static_cast<void>(sizeBack);  // a size the reservation grew and kept holds no byte of the old content
    close(fd);
    return failErrno(failure, err, true);
  };
  auto failDamaged = [&](int err) {
    close(fd);
    return failErrno(failure, err, false);
  };

  rlimit limit;
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && content.size() > limit.rlim_cur)
    return failKept(EFBIG);
  if (!content.empty() && fallocate(fd, 0, 0, static_cast<off_t>(content.size())) != 0 && errno != EOPNOTSUPP &&
      errno != ENOSYS)
    return failKept(errno);
  std::size_t written;
  if (!writeAll(fd, content, written)) return written == 0 ? failKept(errno) : failDamaged(errno);
  if (ftruncate(fd, static_cast<off_t>(content.size())) != 0 || fsync(fd) != 0) return failDamaged(errno);
  if (close(fd) != 0) return failErrno(failure, errno, false);
  return true;
}

}  // namespace

bool replaceFileContent(const std::string& path, const std::string& content, WriteFailure& failure) {
  if (path.empty()) return failErrno(failure, ENOENT);
  std::string target;
  if (!resolveLinks(path, target, failure)) return false;

  struct stat old;
  const bool exists = stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return failErrno(failure, errno);
  IgnoreFileSizeSignal noSignal;
  if (!exists) return replaceByRename(target, content, nullptr, failure) == Road::Done;

  if (S_ISDIR(old.st_mode)) return failErrno(failure, EISDIR);
  if (!S_ISREG(old.st_mode)) return fail(failure, kNotRegular, true);  // a pipe would block the window
  // Only a file the user may write is replaced; opening it changes nothing.
  const int probe = open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (probe < 0) return failErrno(failure, errno);
  close(probe);

  if (old.st_nlink == 1) {  // a second name would keep the old text under the rename
    const Road road = replaceByRename(target, content, &old, failure);
    if (road != Road::Refused) return road == Road::Done;
  }
  return writeInPlace(target, content, old, failure);
}
