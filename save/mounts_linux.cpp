#include "mounts_linux.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "calls_linux.h"
#include "path_walk_linux.h"

namespace linuxSave {

namespace {

// A mount point's path as /proc/self/mountinfo writes it: space, tab, line
// break and backslash as three octal digits after a backslash.
std::string unescaped(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const bool escaped = field[i] == '\\' && i + 3 < field.size();
    out += escaped ? static_cast<char>(std::strtol(field.substr(i + 1, 3).c_str(), nullptr, 8)) : field[i];
    if (escaped) i += 3;
  }
  return out;
}

// A line of /proc/self/mountinfo: id, parent id, major:minor, root, mount
// point, options, optional fields, "-", type, source, the file system's options.
struct Mount {
  std::string id, parent, device, root, point, type, source, options;
};

// The mount table as this process sees it; false where it cannot be read whole.
bool readMounts(std::vector<Mount>& mounts) {
  const Closer in{retried([] { return ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC); })};
  std::string table;
  char chunk[4096];
  ssize_t n = -1;
  while (in.fd >= 0 && (n = retried([&] { return read(in.fd, chunk, sizeof chunk); })) > 0)
    table.append(chunk, static_cast<std::size_t>(n));
  if (n < 0) return false;
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);) {
    Mount m;
    std::istringstream(line) >> m.id >> m.parent >> m.device >> m.root >> m.point;
    if (line.find(" - ") != std::string::npos)
      std::istringstream(line.substr(line.find(" - ") + 3)) >> m.type >> m.source >> m.options;
    mounts.push_back(m);
  }
  return true;
}

// The folders an overlay's options name as its layers: lowerdir (a list
// split by ':'), upperdir and workdir. The table writes a comma, space or
// backslash of a path as an octal escape, so the options split at commas.
std::vector<std::string> layersOf(const std::string& options) {
  std::vector<std::string> layers;
  std::istringstream in(options);
  for (std::string option; std::getline(in, option, ',');) {
    const std::size_t equals = option.find('=');
    const std::string key = option.substr(0, equals);
    if (equals == std::string::npos || (key != "lowerdir" && key != "upperdir" && key != "workdir")) continue;
    std::istringstream paths(option.substr(equals + 1));
    for (std::string path; std::getline(paths, path, key == "lowerdir" ? ':' : '\0');)
      if (!path.empty()) layers.push_back(unescaped(path));
  }
  return layers;
}

// The path of the open file fd within the file system of its mount m (as
// a mount's root names a part of it): its path in this process's view, less
// the mount point, after the mount's root; "" where the view does not show
// it so (removed, or outside the mount).
std::string pathWithin(int fd, const Mount& m) {
  char path[4096];
  const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
  if (n <= 0) return "";
  const std::string seen(path, static_cast<std::size_t>(n)), point = unescaped(m.point), root = unescaped(m.root);
  const std::string below = point == "/" ? seen : seen.compare(0, point.size(), point) == 0 ? seen.substr(point.size()) : "";
  if (below.empty() || below[0] != '/' || below.find(" (deleted)") != std::string::npos) return "";
  return root == "/" ? below : root + below;
}

}  // namespace

bool mountedAnywhere(int fd, const struct stat& file) {
  std::vector<Mount> mounts;
  if (!readMounts(mounts)) return true;  // a table not read whole
  std::string fileDevice;  // the mount table's device of the file's own mount; "": not known
  std::string inFileSystem;  // the file's path within its file system, as a mount's root names it; "": not known
  struct statx sx {};
  if (statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_MNT_ID, &sx) == 0 && (sx.stx_mask & STATX_MNT_ID))
    for (const Mount& m : mounts)
      if (m.id == std::to_string(sx.stx_mnt_id)) fileDevice = m.device, inFileSystem = pathWithin(fd, m);
  const std::string folderInFileSystem = inFileSystem.substr(0, inFileSystem.rfind('/'));
  for (const Mount& m : mounts) {
    // a whole file system's root is a folder; the kernel's own file systems hold no document, and
    // their mount points are not looked at (an automount would wake)
    if (m.root == "/" || pseudoFileSystemNamed(m.type)) continue;
    struct stat point;
    if (stat(unescaped(m.point).c_str(), &point) != 0) {
      if (errno == ENOENT || errno == ENOTDIR) continue;  // no path of this view shows it
      if (fileDevice.empty() || inFileSystem.empty()) return true;  // it may show the file
      // a part of the file's own file system shows it where that part is the file or its folder
      const std::string root = unescaped(m.root);
      if (m.device == fileDevice && (root == inFileSystem || root == folderInFileSystem)) return true;
      continue;  // another part, or a part of another file system: the file is not there
    }
    if (sameFile(point, file)) return true;
  }
  return false;
}

bool inOverlayLayer(int folder) {
  std::vector<Mount> mounts;
  if (!readMounts(mounts)) return true;
  std::vector<struct stat> layers;
  for (const Mount& m : mounts) {
    if (m.type != "overlay") continue;
    for (const std::string& layer : layersOf(m.options)) {
      struct stat st;
      if (stat(layer.c_str(), &st) == 0) layers.push_back(st);
    }
  }
  if (layers.empty()) return false;
  // the folder and each folder above it, to the root
  Closer at{retried([&] { return openat(folder, ".", O_PATH | O_DIRECTORY | O_CLOEXEC); })};
  for (int depth = 0; at.fd >= 0 && depth < 4096; ++depth) {
    struct stat here;
    if (fstat(at.fd, &here) != 0) return true;
    for (const struct stat& layer : layers)
      if (sameFile(here, layer)) return true;
    const int up = retried([&] { return openat(at.fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC); });
    struct stat above;
    if (up < 0 || fstat(up, &above) != 0) {
      if (up >= 0) close(up);
      return true;  // a folder above that cannot be looked at: it may be a layer
    }
    close(at.fd);
    at.fd = up;
    if (sameFile(above, here)) break;  // the root
  }
  return false;
}

}  // namespace linuxSave
