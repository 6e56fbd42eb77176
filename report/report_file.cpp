#include "report_file.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <map>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include "save_reasons.h"

namespace {

using namespace saveReason;

constexpr const char* kSystemFile = "a file of the system's own (proc, sysfs), not a document";
constexpr const char* kPlantedLink =
    "the name is a link that another user put into a shared folder, and it is not followed";
// The new file's name while it is put in place: short, relative to the folder.
constexpr const char* kTemporaryPrefix = ".morvane-";
constexpr int kNameTries = 100;           // names tried before the folder counts as refusing
constexpr int kLockTries = 300;           // waits for another writer's lock ...
constexpr long kLockWaitNs = 10'000'000;  // ... of 10 ms each: 3 s in all
constexpr std::size_t kListSize = 65536;  // the system's limit on a file's list of attribute names, bytes

bool fail(WriteFailure& failure, const std::string& reason, bool asBefore) {
  failure.reason = reason;
  failure.fileAsBefore = asBefore;
  return false;
}
bool failErrno(WriteFailure& failure, int err, bool asBefore = true) {
  return fail(failure, std::strerror(err), asBefore);
}

// A call again while a signal interrupts it.
template <class Call>
auto retried(Call call) {
  decltype(call()) result;
  do result = call();
  while (result < 0 && errno == EINTR);
  return result;
}

void closeKeepingErrno(int fd) {
  const int err = errno;
  close(fd);
  errno = err;
}

// Files that stand for the kernel's own state, not for documents.
bool onPseudoFileSystem(int fd) {
  struct statfs fs;
  if (fstatfs(fd, &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case PROC_SUPER_MAGIC: case SYSFS_MAGIC: case DEBUGFS_MAGIC: case TRACEFS_MAGIC: case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC: case CGROUP2_SUPER_MAGIC: case BPF_FS_MAGIC: case PSTOREFS_MAGIC:
    case EFIVARFS_MAGIC:
      return true;
    default:
      return false;
  }
}

// The folder, for reading where the user may, else only to work in (a drop box).
int openFolder(const std::string& folder) {
  const int fd = retried([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd >= 0 || errno != EACCES) return fd;
  return ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// What a name leads to, looked at without opening it.
struct Found {
  bool taken = false;     // something stands at the name
  bool link = false;      // a symbolic link
  bool leadsTo = false;   // ... or the name itself leads to an object, st
  struct stat st {};
};

bool look(int folder, const std::string& name, Found& found, WriteFailure& failure) {
  struct stat at;
  if (fstatat(folder, name.c_str(), &at, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT || failErrno(failure, errno);
  found.taken = true;
  found.link = S_ISLNK(at.st_mode);
  if (found.link) {
    // The system's own protection, held also where it is switched off: in a
    // sticky folder that everybody may write, a link is followed only for its
    // owner or the folder's.
    struct stat dir;
    if (fstat(folder, &dir) == 0 && (dir.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH) &&
        at.st_uid != geteuid() && at.st_uid != dir.st_uid)
      return fail(failure, kPlantedLink, true);
    if (fstatat(folder, name.c_str(), &found.st, 0) != 0) return errno == ENOENT || failErrno(failure, errno);
  } else {
    found.st = at;
  }
  found.leadsTo = true;
  return true;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Writes all of content[from, to) at its own offsets.
bool writeRange(int fd, const std::string& content, std::size_t from, std::size_t to) {
  while (from < to) {
    const ssize_t n = retried([&] { return pwrite(fd, content.data() + from, to - from, static_cast<off_t>(from)); });
    if (n < 0) return false;
    from += static_cast<std::size_t>(n);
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

// The file locked against a second writer; a file system without locks is no error.
bool lockFile(int fd) {
  for (int i = 0; i < kLockTries; ++i) {
    if (retried([&] { return flock(fd, LOCK_EX | LOCK_NB); }) == 0) return true;
    if (errno != EWOULDBLOCK) return true;
    const timespec wait{0, kLockWaitNs};
    nanosleep(&wait, nullptr);
  }
  errno = EWOULDBLOCK;
  return false;
}

// ---- the attributes a new file must share with the old one ------------------------------------

using Attributes = std::map<std::string, std::string>;  // extended attribute -> value

// Every extended attribute the user may see; supported is false where the
// file system has none.
bool readAttributes(int fd, Attributes& out, bool& supported) {
  out.clear();
  supported = true;
  std::string names(kListSize, '\0');
  const ssize_t n = flistxattr(fd, &names[0], names.size());
  if (n < 0) return errno == ENOTSUP && !(supported = false);
  for (std::size_t at = 0; at < static_cast<std::size_t>(n);) {
    const std::string name(names.c_str() + at);
    at += name.size() + 1;
    const ssize_t size = fgetxattr(fd, name.c_str(), nullptr, 0);
    if (size < 0) return false;
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t got = fgetxattr(fd, name.c_str(), &value[0], value.size());
    if (got < 0) return false;
    value.resize(static_cast<std::size_t>(got));
    out[name] = value;
  }
  return true;
}

// The file's flags (chattr); none where the file system has none.
bool readFlags(int fd, int& flags) {
  flags = 0;
  if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) return true;
  return errno == ENOTTY || errno == ENOTSUP || errno == EINVAL || errno == ENOSYS;
}

// Gives made the owner, group, mode, extended attributes (access lists and
// security labels among them) and flags of old; false where any differs still.
bool makeLike(int made, int old, const struct stat& was) {
  struct stat st;
  if (fstat(made, &st) != 0) return false;
  if ((st.st_uid != was.st_uid || st.st_gid != was.st_gid) && fchown(made, was.st_uid, was.st_gid) != 0) return false;
  Attributes want, have;
  bool oldHas, madeHas;  // the two files lie on one file system: both have attributes, or neither
  if (!readAttributes(old, want, oldHas) || !readAttributes(made, have, madeHas) || oldHas != madeHas) return false;
  for (const auto& a : have)
    if (!want.count(a.first) && fremovexattr(made, a.first.c_str()) != 0) return false;
  for (const auto& a : want)
    if (fsetxattr(made, a.first.c_str(), a.second.data(), a.second.size(), 0) != 0) return false;
  if (fchmod(made, was.st_mode & 07777) != 0) return false;  // after the owner: a new owner clears set-id bits
  int oldFlags, madeFlags;
  if (!readFlags(old, oldFlags) || !readFlags(made, madeFlags)) return false;
  if (oldFlags != madeFlags) {
    if (ioctl(made, FS_IOC_SETFLAGS, &oldFlags) != 0 || !readFlags(made, madeFlags) || madeFlags != oldFlags)
      return false;
  }
  return fstat(made, &st) == 0 && st.st_uid == was.st_uid && st.st_gid == was.st_gid &&
         (st.st_mode & 07777) == (was.st_mode & 07777) && readAttributes(made, have, madeHas) && have == want;
}

// ---- the new file, made beside the old name -----------------------------------------------------

// A folder that keeps every name added to it (chattr +a) would keep the
// temporary name too; a folder whose flags cannot be read counts as one.
bool folderKeepsNames(int folder) {
  int flags = 0;
  if (ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0) return (flags & FS_APPEND_FL) != 0;
  return !(errno == ENOTTY || errno == ENOTSUP || errno == EINVAL || errno == ENOSYS);
}


std::string temporaryName() {
  static std::uint32_t counter = 0;
  std::uint64_t x = (static_cast<std::uint64_t>(getpid()) << 32) ^ reinterpret_cast<std::uintptr_t>(&counter) ^
                    (++counter * 0x9E3779B97F4A7C15ull);
  x ^= x >> 29;
  x *= 0xBF58476D1CE4E5B9ull;
  std::string name = kTemporaryPrefix;
  for (int i = 0; i < 6; ++i, x /= 36) name += "0123456789abcdefghijklmnopqrstuvwxyz"[x % 36];
  return name;
}

// A file with no name where the file system allows one, else (where the
// folder lets names go again) under a temporary name, removed again on every
// way out but a successful rename.
class NewFile {
 public:
  explicit NewFile(int folder) : folder_(folder) {
    fd_ = retried([&] { return openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666); });
    const bool mayName = fd_ < 0 && !folderKeepsNames(folder_);
    for (int i = 0; mayName && fd_ < 0 && i < kNameTries; ++i) {
      const std::string name = temporaryName();
      fd_ = retried([&] {
        return openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
      });
      if (fd_ >= 0) name_ = name;
      else if (errno != EEXIST) break;
    }
  }
  ~NewFile() {
    if (fd_ >= 0) closeKeepingErrno(fd_);
    if (!name_.empty()) {
      const int err = errno;
      unlinkat(folder_, name_.c_str(), 0);
      errno = err;
    }
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  int fd() const { return fd_; }

  // Gives the file the name final: a file without a name is linked there
  // (failing with EEXIST where the name is taken), a named one renamed over it.
  bool putAt(const std::string& final, bool replacing) {
    if (name_.empty() && replacing) {  // a name first, then the rename over the old file
      for (int i = 0; name_.empty() && i < kNameTries; ++i) {
        const std::string name = temporaryName();
        if (link(name)) name_ = name;
        else if (errno != EEXIST) return false;
      }
      if (name_.empty()) return false;
    }
    if (name_.empty()) return link(final);
    if (!replacing) {  // a new name must not take the place of a file made there meanwhile
      if (renameat2Compatible(final)) return name_.clear(), true;
      return false;
    }
    if (retried([&] { return renameat(folder_, name_.c_str(), folder_, final.c_str()); }) != 0) return false;
    name_.clear();
    return true;
  }

 private:
  bool link(const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    if (retried([&] { return linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW); }) == 0)
      return true;
    if (errno != ENOENT) return false;  // no /proc: the privileged form
    return retried([&] { return linkat(fd_, "", folder_, name.c_str(), AT_EMPTY_PATH); }) == 0;
  }
  // A rename that fails where the name is taken; a file system without such
  // a rename gets a link and an unlink of the temporary name.
  bool renameat2Compatible(const std::string& final) {
    if (retried([&] { return renameat2(folder_, name_.c_str(), folder_, final.c_str(), RENAME_NOREPLACE); }) == 0)
      return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (retried([&] { return linkat(folder_, name_.c_str(), folder_, final.c_str(), 0); }) != 0) return false;
    unlinkat(folder_, name_.c_str(), 0);
    return true;
  }

  int folder_;
  int fd_ = -1;
  std::string name_;  // empty: no name (yet, or any more)
};

// A rename made durable is worth a try; a folder opened only to work in cannot be synced.
void syncFolder(int folder) { fsync(folder); }

// The rename road's end: Done, Failed (reported, old file kept) or Refused
// (the folder or file system will not take it; the old file is written in place).
enum class Road { Done, Failed, Refused };

Road endOfRoad(WriteFailure& failure, int err) {
  failErrno(failure, err, true);
  return err == EIO ? Road::Failed : Road::Refused;  // a failing device: the old file is not touched
}

Road replaceByRename(int folder, const std::string& name, int old, const struct stat& was, const std::string& content,
                     WriteFailure& failure) {
  if (folderKeepsNames(folder)) return Road::Refused;
  NewFile made(folder);
  if (made.fd() < 0 || !makeLike(made.fd(), old, was)) return endOfRoad(failure, errno ? errno : EPERM);
  if (!writeRange(made.fd(), content, 0, content.size()) || retried([&] { return fsync(made.fd()); }) != 0)
    return endOfRoad(failure, errno);
  struct stat now;  // the rename replaces the file the user agreed to replace, or nothing
  if (fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(now, was))
    return fail(failure, kChanged, true), Road::Failed;
  if (!made.putAt(name, true)) return endOfRoad(failure, errno);
  syncFolder(folder);
  return Road::Done;
}

// The old file written where it lies. The space is reserved without growing
// the file; a longer report writes its part past the old end first, so a
// full disk finds every old byte still there; the old bytes are overwritten
// last, then the file is cut to the report's length and synced.
bool writeInPlace(int fd, off_t oldSize, const std::string& content, bool created, WriteFailure& failure) {
  const std::size_t size = content.size();
  const std::size_t kept = std::min(size, static_cast<std::size_t>(oldSize));
  auto failKept = [&](int err) { return failErrno(failure, err, !created); };
  auto failDamaged = [&](int err) { return failErrno(failure, err, false); };

  rlimit limit;
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size > limit.rlim_cur)
    return failKept(EFBIG);
  if (size > 0 && retried([&] { return fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)); }) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL)
    return failKept(errno);
  if (!writeRange(fd, content, kept, size)) {
    const int err = errno;
    struct stat now;
    if (fstat(fd, &now) != 0 || (now.st_size != oldSize && retried([&] { return ftruncate(fd, oldSize); }) != 0))
      return failDamaged(err);
    if (err == ENOSPC || err == EDQUOT || err == EFBIG) return failKept(err);
    // Some file systems (FUSE FAT) take a file's bytes only in order, as a plain save writes them.
    if (!writeRange(fd, content, 0, size)) return failDamaged(errno);
  } else if (!writeRange(fd, content, 0, kept)) {
    return failDamaged(errno);
  }
  if (size < static_cast<std::size_t>(oldSize) &&
      retried([&] { return ftruncate(fd, static_cast<off_t>(size)); }) != 0)
    return failDamaged(errno);
  if (retried([&] { return fsync(fd); }) != 0) return failDamaged(errno);
  return true;
}

}  // namespace

ReportTarget::~ReportTarget() {
  if (file_ >= 0) close(file_);
  if (folder_ >= 0) close(folder_);
}

bool ReportTarget::open(const std::string& path, WriteFailure& failure) {
  if (path.empty()) return failErrno(failure, ENOENT);
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  name_ = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name_.empty()) name_ = ".";  // "folder/": the folder itself
  folder_ = openFolder(folder);
  if (folder_ < 0) return failErrno(failure, errno);
  if (onPseudoFileSystem(folder_)) return fail(failure, kSystemFile, true);

  Found found;
  if (!look(folder_, name_, found, failure)) return false;
  taken_ = found.taken;
  throughLink_ = found.link;
  if (!found.leadsTo) return true;  // a new file
  if (S_ISDIR(found.st.st_mode)) return failErrno(failure, EISDIR);
  if (!S_ISREG(found.st.st_mode)) return fail(failure, kNotRegular, true);  // a pipe would block the window

  file_ = retried([&] { return openat(folder_, name_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC); });
  if (file_ < 0) return failErrno(failure, errno);
  if (fstat(file_, &old_) != 0) return failErrno(failure, errno);
  if (!S_ISREG(old_.st_mode) || !sameFile(old_, found.st)) return fail(failure, kChanged, true);
  if (onPseudoFileSystem(file_)) return fail(failure, kSystemFile, true);  // mounted over the name
  return true;
}

bool ReportTarget::unchanged() const {
  Found now;
  WriteFailure ignored;
  if (folder_ < 0 || !look(folder_, name_, now, ignored) || now.link != throughLink_) return false;
  if (file_ < 0) return !now.leadsTo;
  return now.leadsTo && sameFile(now.st, old_);
}

bool ReportTarget::write(const std::string& content, WriteFailure& failure) {
  if (folder_ < 0) return failErrno(failure, EBADF);
  if (!unchanged()) return fail(failure, kChanged, true);
  IgnoreFileSizeSignal noSignal;

  if (file_ < 0 && throughLink_) {  // a link to no file yet: the system creates its target, as a plain save
    const int fd = retried([&] {
      return openat(folder_, name_.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666);
    });
    if (fd < 0) return failErrno(failure, errno);
    struct stat st;
    const bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? writeInPlace(fd, st.st_size, content, true, failure)
                                                                : fail(failure, kNotRegular, false);
    close(fd);
    return ok;
  }
  if (file_ < 0) {  // a new name: the report appears under it only when whole
    {
      NewFile made(folder_);
      if (made.fd() >= 0 && writeRange(made.fd(), content, 0, content.size()) &&
          retried([&] { return fsync(made.fd()); }) == 0) {
        if (made.putAt(name_, false)) return syncFolder(folder_), true;
        if (errno == EEXIST) return failErrno(failure, EEXIST);  // made meanwhile by another program
      }
    }
    // The folder takes no file beside the name: the name made and written as by a plain save.
    const int fd = retried([&] {
      return openat(folder_, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    });
    if (fd < 0) return failErrno(failure, errno);
    const bool ok = writeRange(fd, content, 0, content.size()) && retried([&] { return fsync(fd); }) == 0;
    const int err = errno;
    close(fd);
    if (ok) return syncFolder(folder_), true;
    unlinkat(folder_, name_.c_str(), 0);
    return failErrno(failure, err);
  }

  if (!lockFile(file_)) return fail(failure, kBusy, true);
  if (fstat(file_, &old_) != 0) return failErrno(failure, errno);
  if (old_.st_nlink == 0) return fail(failure, kChanged, true);  // replaced while this save waited
  if (!throughLink_ && old_.st_nlink == 1) {  // a second name would keep the old text under the rename
    const Road road = replaceByRename(folder_, name_, file_, old_, content, failure);
    if (road != Road::Refused) return road == Road::Done;
    failure = WriteFailure();
  }
  return writeInPlace(file_, old_.st_size, content, false, failure);
}

bool replaceFileContent(const std::string& path, const std::string& content, WriteFailure& failure) {
  ReportTarget target;
  return target.open(path, failure) && target.write(content, failure);
}
