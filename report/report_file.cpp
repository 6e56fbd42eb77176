#include "report_file.h"

#include <cerrno>
#include <csignal>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxLinkDepth = 40;  // as the system's own limit on nested links

std::string reason(int err) { return std::strerror(err); }

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }  // npos + 1 is 0

// The file a chain of symbolic links ends at (the path itself when it is none).
bool resolveLinks(std::string path, std::string& target, std::string& error) {
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      target = path;
      return true;
    }
    char buf[PATH_MAX];
    const ssize_t n = readlink(path.c_str(), buf, sizeof buf - 1);
    if (n < 0) {
      error = reason(errno);
      return false;
    }
    const std::string link(buf, static_cast<std::size_t>(n));
    path = link[0] == '/' ? link : folderOf(path) + "/" + link;
  }
  error = reason(ELOOP);
  return false;
}

mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool writeAll(int fd, const std::string& content) {
  const char* p = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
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

}  // namespace

bool replaceFileContent(const std::string& path, const std::string& content, std::string& error) {
  if (path.empty()) {
    error = reason(ENOENT);
    return false;
  }
  std::string target;
  if (!resolveLinks(path, target, error)) return false;

  mode_t mode = newFileMode();
  struct stat old;
  const bool exists = stat(target.c_str(), &old) == 0;
  if (exists) {
    if (!S_ISREG(old.st_mode)) {
      error = reason(S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
      return false;
    }
    // Only a file the user may write is replaced; opening it changes nothing.
    const int probe = open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (probe < 0) {
      error = reason(errno);
      return false;
    }
    close(probe);
    mode = old.st_mode & 07777;
  } else if (errno != ENOENT) {
    error = reason(errno);
    return false;
  }

  const std::string folder = folderOf(target);
  std::string temp = folder + "/." + nameOf(target) + ".XXXXXX";
  const int fd = mkostemp(&temp[0], O_CLOEXEC);
  if (fd < 0) {
    error = reason(errno);
    return false;
  }

  IgnoreFileSizeSignal noSignal;
  bool ok = fchmod(fd, mode) == 0;
  if (ok && exists && fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) ok = false;
  ok = ok && writeAll(fd, content) && fsync(fd) == 0;
  int err = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    unlink(temp.c_str());
    error = reason(err);
    return false;
  }

  // Make the rename itself durable.
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || fsync(dir) != 0) {
    error = reason(errno);
    if (dir >= 0) close(dir);
    return false;
  }
  close(dir);
  return true;
}
