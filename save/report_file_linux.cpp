// Saving a report on Linux: the decision. The name is followed as the
// system would follow it (path_walk_linux.h) and the file looked at before
// the question; after it, the whole path is followed again, and any change
// asks again. A new name gets a file made whole beside it; an existing file
// that only this name shows, that no other program writes and whose
// attributes a new file can take is replaced by the rename road
// (rename_road_linux.h), where every reader sees the old report or the
// whole new one; any other is written in place (in_place_linux.h).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "attributes_linux.h"
#include "calls_linux.h"
#include "found.h"
#include "in_place_linux.h"
#include "path_walk_linux.h"
#include "rename_road_linux.h"
#include "save_reasons.h"

namespace linuxSave {

namespace {

using namespace saveReason;

class LinuxFound final : public FoundTarget {
 public:
  ~LinuxFound() override {
    if (file_ >= 0) close(file_);
    if (folder_ >= 0) close(folder_);
  }

  bool open(const std::string& path, WriteFailure& failure) override;
  bool exists() const override { return file_ >= 0; }
  bool unchanged() const override;
  bool write(const std::string& content, WriteFailure& failure) override;

 private:
  bool writeOver(const std::string& content, WriteFailure& failure);
  std::function<void()> waitsForHolder() {
    return [this] { tellWaiting(kWaitingForHolder); };
  }

  std::string path_;          // as the user chose it
  int folder_ = -1;           // the folder the name stands in
  struct stat folderWas_ {};  // that folder as it was found
  std::string name_;          // the name, relative to folder_
  int file_ = -1;             // the file it leads to (looked at, O_PATH); -1: none yet
  struct stat old_ {};        // that file as it was found
  bool throughLink_ = false;  // the name is a symbolic link
};

bool LinuxFound::open(const std::string& path, WriteFailure& failure) {
  if (path.empty()) return failErrno(failure, ENOENT);
  path_ = path;
  shown = path;
  Place place;
  if (!resolve(path, place, failure)) return false;
  folder_ = workingFolder(place.folder);
  name_ = place.name;
  throughLink_ = place.throughLink;
  taken = place.exists || place.throughLink;
  if (fstat(folder_, &folderWas_) != 0) return failErrno(failure, errno);
  if (onPseudoFileSystem(folder_)) return fail(failure, kSystemFile, true);
  if (!place.exists) return true;  // a new file
  if (S_ISDIR(place.st.st_mode)) return failErrno(failure, EISDIR);
  if (!S_ISREG(place.st.st_mode)) return fail(failure, kNotRegular, true);  // a pipe would block the window

  // Looked at, not opened: nothing an open sets off (inotify, a copy-up, a
  // lease break) happens before the user says "Yes".
  file_ = retried([&] { return openat(folder_, name_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC); });
  if (file_ < 0) return failErrno(failure, errno);
  if (fstat(file_, &old_) != 0) return failErrno(failure, errno);
  if (!S_ISREG(old_.st_mode) || !sameFile(old_, place.st)) return fail(failure, kChanged, true);
  if (onPseudoFileSystem(file_)) return fail(failure, kSystemFile, true);  // mounted over the name
  if (const char* refused = refusesChange(file_)) return fail(failure, refused, true);
  if (faccessat(folder_, name_.c_str(), W_OK, AT_EACCESS) != 0) return failErrno(failure, errno);
  return true;
}

// The whole path followed again: the same folder, the same last part, the
// same file (or still none).
bool LinuxFound::unchanged() const {
  if (folder_ < 0) return false;
  Place place;
  WriteFailure ignored;
  if (!resolve(path_, place, ignored)) return false;
  const Closer closeFolder{place.folder};
  struct stat folder;
  if (fstat(place.folder, &folder) != 0 || !sameFile(folder, folderWas_) || place.name != name_ ||
      place.throughLink != throughLink_)
    return false;
  return place.exists ? file_ >= 0 && sameFile(place.st, old_) : file_ < 0;
}

bool LinuxFound::write(const std::string& content, WriteFailure& failure) {
  if (folder_ < 0) return failErrno(failure, EBADF);
  if (!unchanged()) return fail(failure, kChanged, true);
  IgnoreFileSizeSignal noSignal;
  if (file_ < 0) return writeNew(folder_, name_, content, failure);  // through a link to nothing too

  // One name and no link: the rename road, where the user may read the file
  // (its attributes are copied from it) and the road takes it.
  if (!throughLink_ && old_.st_nlink == 1) {
    WriteFailure unreadable;
    const Closer reader{openAskedFile(folder_, name_, O_RDONLY, unreadable, waitsForHolder())};
    struct stat now;
    if (reader.fd >= 0 && fstat(reader.fd, &now) == 0 && sameFile(now, old_) && now.st_nlink == 1) {
      const Road road = replaceByRename(folder_, name_, reader.fd, now, content, failure);
      if (road != Road::Refused) return road == Road::Done;
      failure = WriteFailure();
    }
  }
  return writeOver(content, failure);
}

// The in-place road: opened for writing, the same file still, locked.
bool LinuxFound::writeOver(const std::string& content, WriteFailure& failure) {
  const Closer file{openAskedFile(folder_, name_, O_WRONLY, failure, waitsForHolder())};
  if (file.fd < 0) return false;
  struct stat now;
  if (fstat(file.fd, &now) != 0) return failErrno(failure, errno);
  if (!sameFile(now, old_)) return fail(failure, kChanged, true);  // swapped between the look and the open
  if (!lockFile(file.fd, failure, [this] { tellWaiting(kWaitingForLock); })) return false;
  if (fstat(file.fd, &now) != 0) return failErrno(failure, errno);
  if (now.st_nlink == 0) return fail(failure, kChanged, true);  // replaced while this save waited
  // for the copy of the bytes the report overwrites, where the user may read the file
  WriteFailure unreadable;
  Closer reader{openAskedFile(folder_, name_, O_RDONLY, unreadable, waitsForHolder())};
  struct stat read;
  if (reader.fd >= 0 && (fstat(reader.fd, &read) != 0 || !sameFile(read, now))) {
    close(reader.fd);
    reader.fd = -1;
  }
  return writeInPlace(file.fd, reader.fd, now.st_size, content, failure);
}

}  // namespace

}  // namespace linuxSave

std::unique_ptr<FoundTarget> newFoundTarget() { return std::make_unique<linuxSave::LinuxFound>(); }
