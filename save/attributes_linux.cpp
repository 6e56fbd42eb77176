#include "attributes_linux.h"
#include "save_reasons.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <map>
#include <sys/ioctl.h>
#include <sys/xattr.h>

#include "calls_linux.h"

namespace linuxSave {

using namespace saveReason;

namespace {

// The errors of a file system that has no flags or attributes of the kind asked for.
bool noSuchAttributes(int err) { return err == ENOTTY || err == ENOTSUP || err == EINVAL || err == ENOSYS; }

constexpr std::size_t kListSize = 65536;  // the system's limit on a file's list of attribute names, bytes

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

// Flags the kernel reports of a file but no program sets: how the file
// system stores it (extents, inline data, compressed clusters, a large
// attribute's inode, blocks past the end), its encryption and verity, which
// come with the folder or are sealed for good. A new file may differ in
// them and still be the same file to the user.
constexpr int kReportedFlags = FS_DIRTY_FL | FS_COMPRBLK_FL | FS_ENCRYPT_FL | FS_HUGE_FILE_FL | FS_EXTENT_FL |
                               FS_VERITY_FL | FS_EA_INODE_FL | FS_EOFBLOCKS_FL | FS_INLINE_DATA_FL;
// The same of XFS's x-flags: extents allocated ahead (fallocate), and that
// the file has extended attributes (FS_XFLAG_HASATTR).
constexpr unsigned kReportedXflags = FS_XFLAG_PREALLOC | FS_XFLAG_HASATTR;

// The file's flags (chattr); none where the file system has none.
bool readFlags(int fd, int& flags) {
  flags = 0;
  if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) return true;
  return noSuchAttributes(errno);
}

// The file system's own attributes of a file (XFS and others: project id,
// extent-size hints, the x-flags), read and set by FS_IOC_FS[GS]ETXATTR;
// none where the file system has none.
bool readFsAttributes(int fd, fsxattr& out, bool& supported) {
  out = fsxattr{};
  supported = ioctl(fd, FS_IOC_FSGETXATTR, &out) == 0;
  return supported || noSuchAttributes(errno);
}

bool sameFs(const fsxattr& a, const fsxattr& b) {
  return (a.fsx_xflags & ~kReportedXflags) == (b.fsx_xflags & ~kReportedXflags) && a.fsx_extsize == b.fsx_extsize && a.fsx_projid == b.fsx_projid &&
         a.fsx_cowextsize == b.fsx_cowextsize;
}

// Gives made old's file-system attributes; false where they differ still.
bool sameFsAttributes(int made, int old) {
  fsxattr want, have;
  bool oldHas, madeHas;
  if (!readFsAttributes(old, want, oldHas) || !readFsAttributes(made, have, madeHas) || oldHas != madeHas)
    return false;
  if (!oldHas || sameFs(want, have)) return true;
  have.fsx_xflags = (want.fsx_xflags & ~kReportedXflags) | (have.fsx_xflags & kReportedXflags), have.fsx_extsize = want.fsx_extsize, have.fsx_projid = want.fsx_projid;
  have.fsx_cowextsize = want.fsx_cowextsize;
  return ioctl(made, FS_IOC_FSSETXATTR, &have) == 0 && readFsAttributes(made, have, madeHas) && sameFs(want, have);
}

}  // namespace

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
  if ((oldFlags & ~kReportedFlags) != (madeFlags & ~kReportedFlags)) {
    int flags = (oldFlags & ~kReportedFlags) | (madeFlags & kReportedFlags);
    if (ioctl(made, FS_IOC_SETFLAGS, &flags) != 0 || !readFlags(made, madeFlags) ||
        (madeFlags & ~kReportedFlags) != (oldFlags & ~kReportedFlags))
      return false;
  }
  if (!sameFsAttributes(made, old)) return false;
  return fstat(made, &st) == 0 && st.st_uid == was.st_uid && st.st_gid == was.st_gid &&
         (st.st_mode & 07777) == (was.st_mode & 07777) && readAttributes(made, have, madeHas) && have == want;
}

bool folderKeepsNames(int folder) {
  int flags = 0;
  if (ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0) return (flags & FS_APPEND_FL) != 0;
  return !noSuchAttributes(errno);
}


const char* refusesChange(int file) {
  struct statx st {};
  if (statx(file, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_BASIC_STATS, &st) != 0) return nullptr;
  if (st.stx_attributes_mask & st.stx_attributes & STATX_ATTR_IMMUTABLE) return kImmutable;
  if (st.stx_attributes_mask & st.stx_attributes & STATX_ATTR_APPEND) return kAppendOnly;
  return nullptr;
}

}  // namespace linuxSave
