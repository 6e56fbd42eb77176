#include "path_walk_linux.h"

#include <climits>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "calls_linux.h"

namespace linuxSave {

namespace {

// Magic numbers of the kernel's pseudo file systems that linux/magic.h lacks
// (from the kernel's fs/fuse/control.c, fs/configfs/mount.c, ipc/mqueue.c,
// drivers/dma-buf/dma-buf.c).
constexpr unsigned long kFuseCtlMagic = 0x65735543;
constexpr unsigned long kConfigFsMagic = 0x62656570;
constexpr unsigned long kMqueueMagic = 0x19800202;
constexpr unsigned long kDmaBufMagic = 0x444d4142;

// The kernel's pseudo file systems: the type the mount table names each by,
// and the magic number statfs gives its files.
struct PseudoFileSystem {
  const char* type;
  unsigned long magic;
};
constexpr PseudoFileSystem kPseudoFileSystems[] = {
    {"proc", PROC_SUPER_MAGIC},         {"sysfs", SYSFS_MAGIC},           {"debugfs", DEBUGFS_MAGIC},
    {"tracefs", TRACEFS_MAGIC},         {"securityfs", SECURITYFS_MAGIC}, {"cgroup", CGROUP_SUPER_MAGIC},
    {"cgroup2", CGROUP2_SUPER_MAGIC},   {"bpf", BPF_FS_MAGIC},            {"pstore", PSTOREFS_MAGIC},
    {"efivarfs", EFIVARFS_MAGIC},       {"selinuxfs", SELINUX_MAGIC},     {"smackfs", SMACK_MAGIC},
    {"binfmt_misc", BINFMTFS_MAGIC},    {"devpts", DEVPTS_SUPER_MAGIC},   {"pipefs", PIPEFS_MAGIC},
    {"sockfs", SOCKFS_MAGIC},           {"anon_inodefs", ANON_INODE_FS_MAGIC}, {"nsfs", NSFS_MAGIC},
    {"autofs", AUTOFS_SUPER_MAGIC},     {"resctrl", RDTGROUP_SUPER_MAGIC}, {"xenfs", XENFS_SUPER_MAGIC},
    {"usbdevfs", USBDEVICE_SUPER_MAGIC}, {"bdev", BDEVFS_MAGIC},          {"secretmem", SECRETMEM_MAGIC},
    {"devmem", DEVMEM_MAGIC},           {"hugetlbfs", HUGETLBFS_MAGIC},   {"fusectl", kFuseCtlMagic},
    {"configfs", kConfigFsMagic},       {"mqueue", kMqueueMagic},         {"dmabuf", kDmaBufMagic},
};

}  // namespace

bool onPseudoFileSystem(int fd) {
  struct statfs fs;
  if (fstatfs(fd, &fs) != 0) return false;
  for (const PseudoFileSystem& p : kPseudoFileSystems)
    if (static_cast<unsigned long>(fs.f_type) == p.magic) return true;
  return false;
}

bool pseudoFileSystemNamed(const std::string& type) {
  for (const PseudoFileSystem& p : kPseudoFileSystems)
    if (type == p.type) return true;
  return false;
}

namespace {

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

}  // namespace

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

int workingFolder(int found) {
  const int fd = retried([&] { return openat(found, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return found;
  close(found);
  return fd;
}

}  // namespace linuxSave
