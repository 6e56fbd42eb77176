#include "report_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <linux/magic.h>
#include <map>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include "save_reasons.h"

namespace {

using namespace saveReason;

constexpr const char* kSystemFile = "a file of the system's own (proc, sysfs), not a document";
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

// Magic numbers of the kernel's pseudo file systems that linux/magic.h lacks
// (from the kernel's fs/fuse/control.c, fs/configfs/mount.c, ipc/mqueue.c,
// drivers/dma-buf/dma-buf.c).
constexpr unsigned long kFuseCtlMagic = 0x65735543;
constexpr unsigned long kConfigFsMagic = 0x62656570;
constexpr unsigned long kMqueueMagic = 0x19800202;
constexpr unsigned long kDmaBufMagic = 0x444d4142;

// Files that stand for the kernel's own state (or a control of it), not for
// documents: whatever is written there acts, and seeking may fail.
bool onPseudoFileSystem(int fd) {
  struct statfs fs;
  if (fstatfs(fd, &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case PROC_SUPER_MAGIC: case SYSFS_MAGIC: case DEBUGFS_MAGIC: case TRACEFS_MAGIC: case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC: case CGROUP2_SUPER_MAGIC: case BPF_FS_MAGIC: case PSTOREFS_MAGIC:
    case EFIVARFS_MAGIC: case SELINUX_MAGIC: case SMACK_MAGIC: case BINFMTFS_MAGIC: case DEVPTS_SUPER_MAGIC:
    case PIPEFS_MAGIC: case SOCKFS_MAGIC: case ANON_INODE_FS_MAGIC: case NSFS_MAGIC: case AUTOFS_SUPER_MAGIC:
    case RDTGROUP_SUPER_MAGIC: case XENFS_SUPER_MAGIC: case USBDEVICE_SUPER_MAGIC: case BDEVFS_MAGIC:
    case SECRETMEM_MAGIC: case DEVMEM_MAGIC: case HUGETLBFS_MAGIC: case kFuseCtlMagic: case kConfigFsMagic:
    case kMqueueMagic: case kDmaBufMagic:
      return true;
    default:
      return false;
  }
}

constexpr int kLinkLimit = 40;  // links one path may pass through: the kernel's MAXSYMLINKS

// The kernel's protected_symlinks rule, held also where it is switched off:
// in a sticky folder that everybody may write, a link is followed only for
// its owner or the folder's.
bool plantedLink(int folder, const struct stat& link) {
  struct stat dir;
  return fstat(folder, &dir) == 0 && (dir.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH) &&
         link.st_uid != geteuid() && link.st_uid != dir.st_uid;
}

std::string plantedReason(const std::string& link) {
  return link + " is a link that another user put into a shared folder, and it is not followed";
}

// A path's parts after its root; a trailing "/" names the folder itself (".").
std::deque<std::string> partsOf(const std::string& path) {
  std::deque<std::string> parts;
  for (const std::filesystem::path& part : std::filesystem::path(path).relative_path())
    parts.push_back(part.empty() ? "." : part.string());
  return parts;
}

// A path as the user reads it, one part further; ".." takes the last part
// off where there is one.
std::string joined(const std::string& at, const std::string& part) {
  if (part == "..") {
    const std::size_t slash = at.rfind('/');
    const std::string lastPart = slash == std::string::npos ? at : at.substr(slash + 1);
    if (!lastPart.empty() && lastPart != "..") return slash == std::string::npos ? "" : slash == 0 ? "/" : at.substr(0, slash);
  }
  return at.empty() ? part : at.back() == '/' ? at + part : at + "/" + part;
}

// Where a path leads, found one part at a time from open folders: what the
// system would follow (links in a folder part or at the end, through other
// links, at most kLinkLimit of them) and nothing more, each link judged by
// the shared-folder rule where it lies.
struct Place {
  int folder = -1;           // the folder the last part stands in (O_PATH), owned by the caller
  std::string name;          // that part, never a link
  bool throughLink = false;  // the path's last part is a link, or a chain of them
  bool exists = false;       // name leads to an object, st
  struct stat st {};
};

bool resolve(const std::string& path, Place& place, WriteFailure& failure) {
  std::deque<std::string> parts = partsOf(path);
  if (parts.empty()) return failErrno(failure, ENOENT);
  const bool absolute = path[0] == '/';
  int dir = ::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return failErrno(failure, errno);
  std::string at = absolute ? "/" : "";  // the folder's path as the user would read it
  int links = 0;
  auto failing = [&](auto result) {
    closeKeepingErrno(dir);
    return result;
  };
  while (!parts.empty()) {
    const std::string part = parts.front();
    parts.pop_front();
    const bool last = parts.empty();
    if (part == "." && !last) continue;
    struct stat st;
    if (fstatat(dir, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT && last) {  // a new name
        place.folder = dir, place.name = part;
        return true;
      }
      return failing(failErrno(failure, errno));
    }
    if (S_ISLNK(st.st_mode)) {
      if (plantedLink(dir, st)) return failing(fail(failure, plantedReason(joined(at, part)), true));
      if (++links > kLinkLimit) return failing(failErrno(failure, ELOOP));
      std::string target(PATH_MAX, '\0');
      const ssize_t n = readlinkat(dir, part.c_str(), &target[0], target.size());
      if (n <= 0) return failing(failErrno(failure, n == 0 ? ENOENT : errno));
      target.resize(static_cast<std::size_t>(n));
      if (last) place.throughLink = true;
      std::deque<std::string> more = partsOf(target);
      parts.insert(parts.begin(), more.begin(), more.end());
      if (target[0] == '/') {
        const int root = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (root < 0) return failing(failErrno(failure, errno));
        close(dir);
        dir = root;
        at = "/";
      }
      if (parts.empty()) return failing(failErrno(failure, ENOENT));
      continue;
    }
    if (last) {
      place.folder = dir, place.name = part, place.exists = true, place.st = st;
      return true;
    }
    const int next = openat(dir, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) return failing(failErrno(failure, errno == ELOOP ? ENOTDIR : errno));
    close(dir);
    dir = next;
    at = joined(at, part);
  }
  return failing(failErrno(failure, ENOENT));
}

// The folder reopened for reading where the user may, else kept as a place
// to work in (a drop box).
int workingFolder(int found) {
  const int fd = retried([&] { return openat(found, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return found;
  close(found);
  return fd;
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

// The file locked against a second writer, by both kinds of lock programs
// take: flock and a POSIX (open file description) lock; a file system without
// locks is no error. Where another program holds one, waits up to 3 s, then
// says which: a shared lock is a reader's, an exclusive one a writer's.
bool lockFile(int fd, WriteFailure& failure) {
  for (int i = 0; i < kLockTries; ++i) {
    const bool flocked = retried([&] { return flock(fd, LOCK_EX | LOCK_NB); }) == 0 || errno != EWOULDBLOCK;
    struct flock posix {};
    posix.l_type = F_WRLCK;
    posix.l_whence = SEEK_SET;
    const bool posixLocked = flocked && (retried([&] { return fcntl(fd, F_OFD_SETLK, &posix); }) == 0 ||
                                         (errno != EAGAIN && errno != EACCES));
    if (posixLocked) return true;
    if (flocked) flock(fd, LOCK_UN);
    const timespec wait{0, kLockWaitNs};
    nanosleep(&wait, nullptr);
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

// The file system's own attributes of a file (XFS and others: project id,
// extent-size hints, the x-flags), read and set by FS_IOC_FS[GS]ETXATTR;
// none where the file system has none.
bool readFsAttributes(int fd, fsxattr& out, bool& supported) {
  out = fsxattr{};
  supported = ioctl(fd, FS_IOC_FSGETXATTR, &out) == 0;
  return supported || errno == ENOTTY || errno == ENOTSUP || errno == EINVAL || errno == ENOSYS;
}

bool sameFs(const fsxattr& a, const fsxattr& b) {
  return a.fsx_xflags == b.fsx_xflags && a.fsx_extsize == b.fsx_extsize && a.fsx_projid == b.fsx_projid &&
         a.fsx_cowextsize == b.fsx_cowextsize;
}

// Gives made old's file-system attributes; false where they differ still.
bool sameFsAttributes(int made, int old) {
  fsxattr want, have;
  bool oldHas, madeHas;
  if (!readFsAttributes(old, want, oldHas) || !readFsAttributes(made, have, madeHas) || oldHas != madeHas)
    return false;
  if (!oldHas || sameFs(want, have)) return true;
  have.fsx_xflags = want.fsx_xflags, have.fsx_extsize = want.fsx_extsize, have.fsx_projid = want.fsx_projid;
  have.fsx_cowextsize = want.fsx_cowextsize;
  return ioctl(made, FS_IOC_FSSETXATTR, &have) == 0 && readFsAttributes(made, have, madeHas) && sameFs(want, have);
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
  if (!sameFsAttributes(made, old)) return false;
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
  // mode: what the file is created with (the umask and the folder's default
  // access list then take their part), so that it is never readable by more
  // users than the file it becomes.
  NewFile(int folder, mode_t mode) : folder_(folder) {
    fd_ = retried([&] { return openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode); });
    const bool mayName = fd_ < 0 && !folderKeepsNames(folder_);
    for (int i = 0; mayName && fd_ < 0 && i < kNameTries; ++i) {
      const std::string name = temporaryName();
      fd_ = retried([&] {
        return openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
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

// A mount point's path as /proc/self/mountinfo writes it: space, tab, line
// break and backslash as three octal digits after a backslash.
std::string unescaped(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      out += static_cast<char>(std::strtol(field.substr(i + 1, 3).c_str(), nullptr, 8));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

// The file is mounted somewhere, at this name or another (a bind mount of it,
// a container's volume): a new file renamed over one of its names would leave
// the old text under the others. A system that shows no mounts counts as one
// where it is.
bool mountedAnywhere(const struct stat& file) {
  const int fd = retried([] { return ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC); });
  if (fd < 0) return true;
  std::string table;
  char chunk[4096];
  ssize_t n;
  while ((n = retried([&] { return read(fd, chunk, sizeof chunk); })) > 0) table.append(chunk, static_cast<std::size_t>(n));
  close(fd);
  if (n < 0) return true;  // a table read in part shows not every mount
  for (std::size_t from = 0, end; from < table.size(); from = end + 1) {
    end = std::min(table.find('\n', from), table.size());
    const std::string line = table.substr(from, end - from);
    // id, parent id, major:minor, root, mount point, ...
    std::size_t field = 0;
    std::string fields[5];
    for (std::string& f : fields) {
      const std::size_t space = line.find(' ', field);
      f = line.substr(field, space - field);
      field = space == std::string::npos ? line.size() : space + 1;
    }
    if (fields[3] == "/") continue;  // a whole file system, not a file of one
    if (fields[2] != std::to_string(major(file.st_dev)) + ":" + std::to_string(minor(file.st_dev))) continue;
    struct stat point;  // only mounts of the file's own device are looked at: no other is woken
    if (stat(unescaped(fields[4]).c_str(), &point) == 0 && S_ISREG(point.st_mode) && sameFile(point, file)) return true;
  }
  return false;
}

// Nobody else has the file open: the kernel grants a write lease only then
// (and only to the file's owner or a holder of CAP_LEASE, on a file system
// that has leases). The lease is given back at once.
bool nobodyElseHasItOpen(int fd) {
  if (fcntl(fd, F_SETLEASE, F_WRLCK) != 0) return false;
  fcntl(fd, F_SETLEASE, F_UNLCK);
  return true;
}

Road replaceByRename(int folder, const std::string& name, int old, const struct stat& was, const std::string& content,
                     WriteFailure& failure) {
  if (folderKeepsNames(folder) || mountedAnywhere(was) || !nobodyElseHasItOpen(old)) return Road::Refused;
  NewFile made(folder, 0600 & was.st_mode);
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
// last, then the file is cut to the report's length and synced. After a
// failure the user is told what the disk holds: the bytes the save may have
// overwritten are read back and set beside a copy kept before writing.
bool writeInPlace(int fd, int reader, off_t oldSize, const std::string& content, bool created, WriteFailure& failure) {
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
    bool asBefore = fstat(fd, &now) == 0 &&
                    (now.st_size == oldSize || (now.st_size > oldSize && ftruncate(fd, oldSize) == 0));
    std::string after(kept, '\0');
    asBefore = asBefore && copied && readBack(after) && after == before;
    return failErrno(failure, err, asBefore && !created);
  };
  copied = readBack(before);  // a file the user may write but not read: no copy, no comparison

  rlimit limit;
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size > limit.rlim_cur)
    return failErrno(failure, EFBIG, !created);
  if (size > 0 && retried([&] { return fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)); }) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL)
    return failErrno(failure, errno, !created);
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
  if (retried([&] { return fsync(fd); }) != 0) return failErrno(failure, errno, false);
  return true;
}

}  // namespace

// The name's folder and the file it leads to, held from the look to the write.
struct ReportTarget::Found {
  int folder_ = -1;           // the folder the name stands in
  std::string name_;          // the name, relative to folder_
  int file_ = -1;             // the file it leads to (looked at, O_PATH); -1: none yet
  struct stat old_ {};        // that file as it was opened
  bool throughLink_ = false;  // the name is a symbolic link
  bool taken_ = false;        // something stood at the name

  ~Found() {
    if (file_ >= 0) close(file_);
    if (folder_ >= 0) close(folder_);
  }
  bool exists() const { return file_ >= 0; }
  bool open(const std::string& path, WriteFailure& failure);
  bool unchanged() const;
  bool write(const std::string& content, WriteFailure& failure);
};

bool ReportTarget::Found::open(const std::string& path, WriteFailure& failure) {
  if (path.empty()) return failErrno(failure, ENOENT);
  Place place;
  if (!resolve(path, place, failure)) return false;
  folder_ = workingFolder(place.folder);
  name_ = place.name;
  throughLink_ = place.throughLink;
  taken_ = place.exists || place.throughLink;
  if (onPseudoFileSystem(folder_)) return fail(failure, kSystemFile, true);
  if (!place.exists) return true;  // a new file
  if (S_ISDIR(place.st.st_mode)) return failErrno(failure, EISDIR);
  if (!S_ISREG(place.st.st_mode)) return fail(failure, kNotRegular, true);  // a pipe would block the window

  // Looked at, not opened for writing: nothing a writer's open sets off
  // (inotify, a copy-up, a lease break) happens before the user says "Yes".
  file_ = retried([&] { return openat(folder_, name_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC); });
  if (file_ < 0) return failErrno(failure, errno);
  if (fstat(file_, &old_) != 0) return failErrno(failure, errno);
  if (!S_ISREG(old_.st_mode) || !sameFile(old_, place.st)) return fail(failure, kChanged, true);
  if (onPseudoFileSystem(file_)) return fail(failure, kSystemFile, true);  // mounted over the name
  if (faccessat(folder_, name_.c_str(), W_OK, AT_EACCESS) != 0) return failErrno(failure, errno);
  return true;
}

bool ReportTarget::Found::unchanged() const {
  struct stat now;
  if (folder_ < 0) return false;
  if (fstatat(folder_, name_.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT && file_ < 0;
  return file_ >= 0 && !S_ISLNK(now.st_mode) && sameFile(now, old_);
}

namespace {

// The file asked about, opened for writing or for reading in mode; never
// for both, as a plain save never opens it so (FUSE FAT places the bytes of
// a file open for reading and writing wrongly). A program holding a lease on
// it is told to let go, as a plain open does, and waited for up to 3 s.
int openAskedFile(int folder, const std::string& name, int mode, WriteFailure& failure) {
  for (int i = 0; i < kLockTries; ++i) {
    const int fd = retried([&] {
      return openat(folder, name.c_str(), mode | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    });
    if (fd >= 0) return fd;
    if (errno != EWOULDBLOCK) return failErrno(failure, errno), -1;  // EWOULDBLOCK: a lease, broken now
    const timespec wait{0, kLockWaitNs};
    nanosleep(&wait, nullptr);
  }
  return fail(failure, kHeldOpen, true), -1;
}

// A new report under the name: made whole beside it and put in place only
// where the name is still free, else (a folder that takes no file beside it)
// made there as a plain save makes it, and removed again if it cannot be
// written in full.
bool writeNew(int folder, const std::string& name, const std::string& content, WriteFailure& failure) {
  {
    NewFile made(folder, 0666);
    if (made.fd() >= 0 && writeRange(made.fd(), content, 0, content.size()) &&
        retried([&] { return fsync(made.fd()); }) == 0) {
      if (made.putAt(name, false)) return syncFolder(folder), true;
      if (errno == EEXIST) return fail(failure, kChanged, true);  // made meanwhile by another program
    }
  }
  const int fd = retried([&] {
    return openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC, 0666);
  });
  if (fd < 0) return errno == EEXIST ? fail(failure, kChanged, true) : failErrno(failure, errno);
  const bool ok = writeRange(fd, content, 0, content.size()) && retried([&] { return fsync(fd); }) == 0;
  const int err = errno;
  close(fd);
  if (ok) return syncFolder(folder), true;
  unlinkat(folder, name.c_str(), 0);  // nothing was saved: no empty or partial file stays
  return failErrno(failure, err, true);
}

}  // namespace

bool ReportTarget::Found::write(const std::string& content, WriteFailure& failure) {
  if (folder_ < 0) return failErrno(failure, EBADF);
  if (!unchanged()) return fail(failure, kChanged, true);
  IgnoreFileSizeSignal noSignal;
  if (file_ < 0) return writeNew(folder_, name_, content, failure);  // through a link to nothing too

  struct Closer {
    int fd;
    ~Closer() {
      if (fd >= 0) close(fd);
    }
  };
  const int fd = openAskedFile(folder_, name_, O_WRONLY, failure);
  if (fd < 0) return false;
  const Closer closeFile{fd};
  struct stat now;
  if (fstat(fd, &now) != 0) return failErrno(failure, errno);
  if (!sameFile(now, old_)) return fail(failure, kChanged, true);  // swapped between the look and the open
  if (!lockFile(fd, failure)) return false;
  if (fstat(fd, &old_) != 0) return failErrno(failure, errno);
  if (old_.st_nlink == 0) return fail(failure, kChanged, true);  // replaced while this save waited
  if (!throughLink_ && old_.st_nlink == 1) {  // a second name would keep the old text under the rename
    const Road road = replaceByRename(folder_, name_, fd, old_, content, failure);
    if (road != Road::Refused) return road == Road::Done;
    failure = WriteFailure();
  }
  // for the copy of the bytes the report overwrites, where the user may read the file
  WriteFailure unreadable;
  Closer reader{openAskedFile(folder_, name_, O_RDONLY, unreadable)};
  struct stat read;
  if (reader.fd >= 0 && (fstat(reader.fd, &read) != 0 || !sameFile(read, old_))) close(reader.fd), reader.fd = -1;
  return writeInPlace(fd, reader.fd, old_.st_size, content, false, failure);
}

// ReportTarget's calls, answered by the Found above.
#include "report_target_calls.h"
