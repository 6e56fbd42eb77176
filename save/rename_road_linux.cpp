#include "rename_road_linux.h"

#include <csignal>
#include <cstdint>
#include <functional>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>

#include "attributes_linux.h"
#include "calls_linux.h"
#include "mounts_linux.h"
#include "path_walk_linux.h"
#include "save_reasons.h"

namespace linuxSave {

using namespace saveReason;

namespace {

// The new file's name while it is put in place: short, relative to the folder.
constexpr const char* kTemporaryPrefix = ".morvane-";
constexpr std::size_t kTemporaryLetters = 6;  // after the prefix, of [0-9a-z]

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

// The road ends: err told; a failing device fails the save, the old file
// untouched, anything else turns to the in-place road.
Road endOfRoad(WriteFailure& failure, int err) {
  failErrno(failure, err, true);
  return err == EIO ? Road::Failed : Road::Refused;
}

// A file with no name where the file system allows one, else (where the
// folder lets names go again) under a temporary name, removed again on
// every way out but a kill and a successful swap. Nothing but a name that
// still leads to this very file is ever removed: a save removes no file it
// did not make (one a killed save left stays, as editors leave theirs).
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
      if (fd_ >= 0) name_ = name;
      else if (errno != EEXIST) break;
    }
  }
  ~NewFile() {
    const int err = errno;
    removeName();
    if (fd_ >= 0) close(fd_);
    errno = err;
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
  // replaceByRename. A file system without the exchange refuses the road:
  // a plain rename would destroy a file put at the name after a last look.
  // Where a writer opened the old file meanwhile (writerCame), the names are
  // exchanged back, so that its lines go into the file the name shows, and
  // the save stops; where a mount came to show the old file at another path
  // (mountCame), they are exchanged back and the road refused, for the
  // in-place road to write the file every path shows.
  Road swapIn(const std::string& final, const struct stat& was, const std::function<bool()>& writerCame,
              const std::function<bool()>& mountCame, WriteFailure& failure) {
    if (!named()) return endOfRoad(failure, errno);
    if (retried([&] { return renameat2(folder_, name_.c_str(), folder_, final.c_str(), RENAME_EXCHANGE); }) != 0)
      return errno == EINVAL || errno == ENOSYS ? Road::Refused : endOfRoad(failure, errno);
    struct stat out;  // what stood under the name at the moment of the swap
    if (fstatat(folder_, name_.c_str(), &out, AT_SYMLINK_NOFOLLOW) != 0 && errno != ENOENT) {
      name_.clear();  // what it is cannot be known (a failing device): nothing is removed or put back
      return failUnchecked(failure, errno), Road::Failed;
    }
    if (sameFile(out, was) && writerCame()) {
      if (retried([&] { return renameat2(folder_, name_.c_str(), folder_, final.c_str(), RENAME_EXCHANGE); }) == 0)
        return fail(failure, kBusy, true), Road::Failed;
      fail(failure, std::string(kBusy) + kNowNamed + name_ + kInItsFolder, false);
      failure.checked = false;  // the writer's lines go into the user's file under the temporary name
      name_.clear();
      return Road::Failed;
    }
    if (sameFile(out, was) && mountCame()) {
      if (retried([&] { return renameat2(folder_, name_.c_str(), folder_, final.c_str(), RENAME_EXCHANGE); }) == 0)
        return Road::Refused;
      fail(failure, std::string(kChanged) + kNowNamed + name_ + kInItsFolder, false);
      failure.checked = false;
      name_.clear();
      return Road::Failed;
    }
    if (fstatat(folder_, name_.c_str(), &out, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(out, was)) {
      const bool removed = retried([&] { return unlinkat(folder_, name_.c_str(), 0); }) == 0;
      name_.clear();
      if (!removed) return failUnchecked(failure, errno), Road::Failed;  // the old report under the temporary name
      return Road::Done;
    }
    // another file came to the name at that moment: given its name back
    if (retried([&] { return renameat2(folder_, name_.c_str(), folder_, final.c_str(), RENAME_EXCHANGE); }) != 0) {
      name_.clear();  // the other file stays under the temporary name: it is not the save's to remove
      return fail(failure, kChanged, false), Road::Failed;
    }
    // the user's file itself under the temporary name (a second swap by another program): left there, and
    // said, with the name the new report stands under now where another program's swap gave it one
    if (fstatat(folder_, name_.c_str(), &out, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(out, was)) {
      const std::string report = nameOfMine();
      fail(failure,
           report.empty() ? std::string(kChanged) + kNowNamed + name_ + kInItsFolder
                          : std::string(kExchanged) + kNowNamed + name_ + kAndTheReport + report + kInItsFolder,
           false);
      failure.checked = false;  // the name holds another program's file
      name_.clear();
      return Road::Failed;
    }
    return fail(failure, kChanged, true), Road::Failed;
  }

 private:
  // A file without a name gets a temporary one.
  bool named() {
    if (!name_.empty()) return true;
    for (int i = 0; i < kNameTries; ++i) {
      const std::string name = temporaryName();
      if (link(name)) return name_ = name, true;
      if (errno != EEXIST) return false;
    }
    return false;
  }
  // A name in the folder that leads to this file, other than its temporary
  // one (another program's swap moved it there); "" where it has none.
  std::string nameOfMine() const {
    struct stat mine;
    if (fd_ < 0 || fstat(fd_, &mine) != 0 || mine.st_nlink == 0) return "";
    const int listed = retried([&] { return openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    DIR* folder = listed >= 0 ? fdopendir(listed) : nullptr;
    if (!folder) return listed >= 0 ? (close(listed), "") : "";
    std::string found;
    for (const dirent* e; found.empty() && (e = readdir(folder));) {
      struct stat there;
      if (e->d_ino == mine.st_ino && name_ != e->d_name &&
          fstatat(folder_, e->d_name, &there, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(there, mine))
        found = e->d_name;
    }
    closedir(folder);
    return found;
  }
  // The temporary name removed where it still leads to this file; another
  // program's file put there stays.
  void removeName() {
    struct stat mine, there;
    if (!name_.empty() && fd_ >= 0 && fstat(fd_, &mine) == 0 &&
        fstatat(folder_, name_.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(mine, there))
      unlinkat(folder_, name_.c_str(), 0);
    name_.clear();
  }
  bool link(const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    if (retried([&] { return linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW); }) == 0)
      return true;
    if (errno != ENOENT) return false;  // no /proc: the privileged form
    return retried([&] { return linkat(fd_, "", folder_, name.c_str(), AT_EMPTY_PATH); }) == 0;
  }
  // A rename that fails where the name is taken; a file system without such
  // a rename gets a link and the temporary name removed.
  bool renameat2Compatible(const std::string& final) {
    if (retried([&] { return renameat2(folder_, name_.c_str(), folder_, final.c_str(), RENAME_NOREPLACE); }) == 0)
      return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (retried([&] { return linkat(folder_, name_.c_str(), folder_, final.c_str(), 0); }) != 0) return false;
    removeName();
    return true;
  }
  int folder_;
  int fd_ = -1;
  std::string name_;  // empty: no name (yet, or any more)
};

// A rename made durable: the folder synced, then the name opened again to
// read, which a file system shut down under the save refuses where its
// folder's sync did not (XFS answers a folder's sync after a shutdown as
// done). A folder the save could open only to work in (no read permission:
// EBADF) or a file system without the call cannot be synced, as for a plain
// save; any other failure (a failing device, a file system shut down)
// leaves what the disk holds unknown.
bool folderSynced(int folder, const std::string& name, WriteFailure& failure) {
  if (retried([&] { return fsync(folder); }) != 0 && errno != EBADF && errno != EINVAL)
    return failUnchecked(failure, errno);
  const int again = retried([&] {
    return openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  });
  if (again < 0 && errno != EACCES && errno != EWOULDBLOCK) return failUnchecked(failure, errno);
  if (again >= 0) close(again);
  return true;
}

// No other program has the file open for writing, from the look through
// the swap: the kernel grants a read lease only while none has, and only to
// the file's owner or a holder of CAP_LEASE, on a file system that has
// leases; readers do not stand in its way. While it is held, a program that
// opens the file for writing waits in its open until the lease is given
// back, and the lease shows it breaking (writerCame). The kernel tells a
// break by SIGIO, which would end the program: ignored while it is held.
class WriterWatch {
 public:
  explicit WriterWatch(int reader) : reader_(reader) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGIO, &ignore, &saved_);
    held_ = fcntl(reader_, F_SETLEASE, F_RDLCK) == 0;
  }
  ~WriterWatch() {
    if (held_) fcntl(reader_, F_SETLEASE, F_UNLCK);
    sigaction(SIGIO, &saved_, nullptr);
  }
  WriterWatch(const WriterWatch&) = delete;
  WriterWatch& operator=(const WriterWatch&) = delete;
  bool held() const { return held_; }
  bool writerCame() const { return fcntl(reader_, F_GETLEASE) != F_RDLCK; }

 private:
  int reader_;
  bool held_ = false;
  struct sigaction saved_ {};
};

// Another program holds the file's exclusive flock, a writer's lock, even
// on a descriptor opened only for reading: the in-place road waits for it
// and names it. A reader's shared lock does not stand in the way of a swap.
bool writerLocked(int reader) {
  if (retried([&] { return flock(reader, LOCK_SH | LOCK_NB); }) != 0) return errno == EWOULDBLOCK;
  flock(reader, LOCK_UN);
  return false;
}

}  // namespace

Road replaceByRename(int folder, const std::string& name, int reader, const struct stat& was,
                     const std::string& content, WriteFailure& failure) {
  if (folderKeepsNames(folder) || mountedAnywhere(reader, was) || inOverlayLayer(folder) || writerLocked(reader))
    return Road::Refused;
  const WriterWatch writers(reader);
  if (!writers.held()) return Road::Refused;
  NewFile made(folder, 0600 & was.st_mode);
  if (made.fd() < 0 || !makeLike(made.fd(), reader, was)) return endOfRoad(failure, errno ? errno : EPERM);
  if (!writeRange(made.fd(), content, 0, content.size()) || retried([&] { return fsync(made.fd()); }) != 0)
    return endOfRoad(failure, errno);
  const Road road = made.swapIn(
      name, was, [&writers] { return writers.writerCame(); }, [&] { return mountedAnywhere(reader, was); }, failure);
  if (road == Road::Done && !folderSynced(folder, name, failure)) return Road::Failed;
  return road;
}

bool writeNew(int folder, const std::string& name, const std::string& content, WriteFailure& failure) {
  {
    NewFile made(folder, 0666);
    if (made.fd() >= 0 && writeRange(made.fd(), content, 0, content.size()) &&
        retried([&] { return fsync(made.fd()); }) == 0) {
      if (made.putAtNewName(name)) return folderSynced(folder, name, failure);
      if (errno == EEXIST) return fail(failure, kChanged, true);  // made meanwhile by another program
    }
  }
  const int fd = retried([&] {
    return openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC, 0666);
  });
  if (fd < 0) return errno == EEXIST ? fail(failure, kChanged, true) : failErrno(failure, errno);
  const bool ok = writeRange(fd, content, 0, content.size()) && retried([&] { return fsync(fd); }) == 0;
  const int err = errno;
  // nothing was saved: no empty or partial file stays, where the name still leads to it
  struct stat mine, there;
  const bool stillMine = fstat(fd, &mine) == 0 && fstatat(folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
                         sameFile(mine, there);
  close(fd);
  if (ok) return folderSynced(folder, name, failure);
  if (stillMine) unlinkat(folder, name.c_str(), 0);
  return failErrno(failure, err, stillMine);
}

}  // namespace linuxSave
