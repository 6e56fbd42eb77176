#include "rename_road_linux.h"

#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>

#include "attributes_linux.h"
#include "calls_linux.h"
#include "save_reasons.h"

namespace linuxSave {

using namespace saveReason;

namespace {

// The new file's name while it is put in place: short, relative to the folder.
constexpr const char* kTemporaryPrefix = ".morvane-";
constexpr std::size_t kTemporaryLetters = 6;  // after the prefix, of [0-9a-z]
constexpr int kNameTries = 100;  // names tried before the folder counts as refusing

std::string temporaryName() {
  static std::uint32_t counter = 0;
  std::uint64_t x = (static_cast<std::uint64_t>(getpid()) << 32) ^ reinterpret_cast<std::uintptr_t>(&counter) ^
                    (++counter * 0x9E3779B97F4A7C15ull);
  x ^= x >> 29;
  x *= 0xBF58476D1CE4E5B9ull;
  std::string name = kTemporaryPrefix;
  for (std::size_t i = 0; i < kTemporaryLetters; ++i, x /= 36) name += "0123456789abcdefghijklmnopqrstuvwxyz"[x % 36];
  return name;
}

bool temporaryNamed(const char* name) {
  if (std::strncmp(name, kTemporaryPrefix, std::strlen(kTemporaryPrefix)) != 0) return false;
  const char* letters = name + std::strlen(kTemporaryPrefix);
  if (std::strlen(letters) != kTemporaryLetters) return false;
  for (const char* c = letters; *c; ++c)
    if (!((*c >= '0' && *c <= '9') || (*c >= 'a' && *c <= 'z'))) return false;
  return true;
}

// The user's own temporary files in the folder that no save holds (one
// killed before its end left them): removed. A save holds its temporary
// file locked; one that cannot be locked stays.
void removeLeftovers(int folder) {
  const int list = retried([&] { return openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (list < 0) return;  // a drop box: its names cannot be read
  const Closer closeList{list};
  alignas(dirent64) char entries[8192];
  for (ssize_t n; (n = retried([&] { return getdents64(list, entries, sizeof entries); })) > 0;) {
    for (ssize_t at = 0; at < n;) {
      const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
      at += entry->d_reclen;
      if (!temporaryNamed(entry->d_name)) continue;
      struct stat st;
      if (fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
          st.st_uid != geteuid())
        continue;
      const Closer left{retried([&] {
        return openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      })};
      struct stat held;
      if (left.fd >= 0 && retried([&] { return flock(left.fd, LOCK_EX | LOCK_NB); }) == 0 &&
          fstat(left.fd, &held) == 0 && sameFile(held, st))
        unlinkat(folder, entry->d_name, 0);
    }
  }
}

// The road ends: err told; a failing device fails the save, the old file
// untouched, anything else turns to the in-place road.
Road endOfRoad(WriteFailure& failure, int err) {
  failErrno(failure, err, true);
  return err == EIO ? Road::Failed : Road::Refused;
}

// A file with no name where the file system allows one, else (where the
// folder lets names go again) under a temporary name, locked while it is
// written and removed again on every way out but a successful swap.
class NewFile {
 public:
  // mode: what the file is created with (the umask and the folder's default
  // access list then take their part), so that it is never readable by more
  // users than the file it becomes.
  NewFile(int folder, mode_t mode) : folder_(folder) {
    fd_ = retried([&] { return openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode); });
    if (fd_ >= 0 || folderKeepsNames(folder_)) return;
    for (int i = 0; fd_ < 0 && i < kNameTries; ++i) {
      const std::string name = temporaryName();
      fd_ = retried([&] {
        return openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
      });
      if (fd_ >= 0) name_ = name, hold();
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

  // Under a new name: linked there, failing with EEXIST where the name is
  // taken (a file without a name), or renamed there where it is free.
  bool putAtNewName(const std::string& final) {
    if (name_.empty()) return link(final);
    if (!renameat2Compatible(final)) return false;
    name_.clear();
    return true;
  }

  // In the place of was under final, by an exchange of the two names, then
  // what came out under the temporary name checked and removed; see
  // replaceByRename.
  Road swapIn(const std::string& final, const struct stat& was, WriteFailure& failure) {
    if (!named()) return endOfRoad(failure, errno);
    if (retried([&] { return renameat2(folder_, name_.c_str(), folder_, final.c_str(), RENAME_EXCHANGE); }) != 0) {
      if (errno != EINVAL && errno != ENOSYS) return endOfRoad(failure, errno);
      // a file system without the exchange: the rename, after a last look
      struct stat now;
      if (fstatat(folder_, final.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(now, was))
        return fail(failure, kChanged, true), Road::Failed;
      if (retried([&] { return renameat(folder_, name_.c_str(), folder_, final.c_str()); }) != 0)
        return endOfRoad(failure, errno);
      name_.clear();
      return Road::Done;
    }
    struct stat out;  // what stood under the name at the moment of the swap
    if (fstatat(folder_, name_.c_str(), &out, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(out, was)) {
      unlinkat(folder_, name_.c_str(), 0);
      name_.clear();
      return Road::Done;
    }
    // another file came to the name at that moment: given its name back
    if (retried([&] { return renameat2(folder_, name_.c_str(), folder_, final.c_str(), RENAME_EXCHANGE); }) == 0)
      return fail(failure, kChanged, true), Road::Failed;
    name_.clear();  // the other file stays under the temporary name: it is not the save's to remove
    return fail(failure, kChanged, false), Road::Failed;
  }

 private:
  // A file without a name gets a temporary one, held locked.
  bool named() {
    if (!name_.empty()) return true;
    hold();
    for (int i = 0; i < kNameTries; ++i) {
      const std::string name = temporaryName();
      if (link(name)) return name_ = name, true;
      if (errno != EEXIST) return false;
    }
    return false;
  }
  // Locked, so that another save's clean-up leaves it; a file system
  // without locks leaves it to the name.
  void hold() { retried([&] { return flock(fd_, LOCK_EX | LOCK_NB); }); }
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

// The kernel's file systems that hold no document: their mount points are
// not looked at (an automount would wake).
bool holdsNoDocuments(const std::string& type) {
  for (const char* pseudo : {"proc", "sysfs", "cgroup", "cgroup2", "devpts", "mqueue", "debugfs", "tracefs",
                             "securityfs", "pstore", "bpf", "configfs", "fusectl", "binfmt_misc", "hugetlbfs",
                             "autofs", "efivarfs", "nsfs"})
    if (type == pseudo) return true;
  return false;
}

// The file shows at a mount point of its own somewhere (a bind mount of it,
// a container's volume): a new file swapped in under one of its names would
// leave the old text under the others. Each mount of a part of a file
// system (not its root) is judged by what its mount point is: the same
// device and inode as the file (the device numbers of the mount table differ
// from a file's on btrfs and overlayfs). A mount that cannot be judged, or a
// table that cannot be read whole, counts as one.
bool mountedAnywhere(const struct stat& file) {
  const int fd = retried([] { return ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC); });
  if (fd < 0) return true;
  std::string table;
  char chunk[4096];
  ssize_t n;
  while ((n = retried([&] { return read(fd, chunk, sizeof chunk); })) > 0) table.append(chunk, static_cast<std::size_t>(n));
  close(fd);
  if (n < 0) return true;
  for (std::size_t from = 0, end; from < table.size(); from = end + 1) {
    end = std::min(table.find('\n', from), table.size());
    const std::string line = table.substr(from, end - from);
    // id, parent id, major:minor, root, mount point, options, optional fields, "-", type, ...
    std::size_t field = 0;
    std::string fields[5];
    for (std::string& f : fields) {
      const std::size_t space = line.find(' ', field);
      f = line.substr(field, space - field);
      field = space == std::string::npos ? line.size() : space + 1;
    }
    const std::size_t dash = line.find(" - ");
    const std::string type = dash == std::string::npos ? "" : line.substr(dash + 3, line.find(' ', dash + 3) - dash - 3);
    if (fields[3] == "/" || holdsNoDocuments(type)) continue;  // a whole file system's root is a folder
    struct stat point;
    if (stat(unescaped(fields[4]).c_str(), &point) != 0) {
      if (errno == ENOENT || errno == ENOTDIR) continue;  // no path of this view shows it
      return true;
    }
    if (sameFile(point, file)) return true;
  }
  return false;
}

// No other program has the file open for writing: the kernel grants a read
// lease only then, and only to the file's owner or a holder of CAP_LEASE, on
// a file system that has leases; readers do not stand in its way. The lease
// is given back at once.
bool noOtherWriter(int reader) {
  if (fcntl(reader, F_SETLEASE, F_RDLCK) != 0) return false;
  fcntl(reader, F_SETLEASE, F_UNLCK);
  return true;
}

}  // namespace

Road replaceByRename(int folder, const std::string& name, int reader, const struct stat& was,
                     const std::string& content, WriteFailure& failure) {
  if (folderKeepsNames(folder) || mountedAnywhere(was) || !noOtherWriter(reader)) return Road::Refused;
  removeLeftovers(folder);
  NewFile made(folder, 0600 & was.st_mode);
  if (made.fd() < 0 || !makeLike(made.fd(), reader, was)) return endOfRoad(failure, errno ? errno : EPERM);
  if (!writeRange(made.fd(), content, 0, content.size()) || retried([&] { return fsync(made.fd()); }) != 0)
    return endOfRoad(failure, errno);
  // held against another save's clean-up while it stands under the temporary name
  retried([&] { return flock(reader, LOCK_EX | LOCK_NB); });
  const Road road = made.swapIn(name, was, failure);
  if (road == Road::Done) syncFolder(folder);
  return road;
}

bool writeNew(int folder, const std::string& name, const std::string& content, WriteFailure& failure) {
  removeLeftovers(folder);
  {
    NewFile made(folder, 0666);
    if (made.fd() >= 0 && writeRange(made.fd(), content, 0, content.size()) &&
        retried([&] { return fsync(made.fd()); }) == 0) {
      if (made.putAtNewName(name)) return syncFolder(folder), true;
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

}  // namespace linuxSave
