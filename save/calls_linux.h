// The small pieces every part of the Linux save uses: failures told, a call
// again after a signal, a descriptor closed on every way out, one file
// known by its device and inode, bytes written at their offsets.
#pragma once

#include <cerrno>
#include <csignal>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "found.h"

namespace linuxSave {

bool failErrno(WriteFailure& failure, int err, bool asBefore = true);
// err told, where what the file holds now cannot be known (a failing device).
bool failUnchecked(WriteFailure& failure, int err);

// A call again while a signal interrupts it.
template <class Call>
auto retried(Call call) {
  decltype(call()) result;
  do result = call();
  while (result < 0 && errno == EINTR);
  return result;
}

void closeKeepingErrno(int fd);

// A descriptor closed when it goes out of scope; -1: none.
struct Closer {
  int fd = -1;
  ~Closer() {
    if (fd >= 0) closeKeepingErrno(fd);
  }
};

inline bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes all of content[from, to) at its own offsets.
bool writeRange(int fd, const std::string& content, std::size_t from, std::size_t to);

// A file-size limit must fail the write with EFBIG, not end the program.
class IgnoreFileSizeSignal {
 public:
  IgnoreFileSizeSignal();
  ~IgnoreFileSizeSignal();
  IgnoreFileSizeSignal(const IgnoreFileSizeSignal&) = delete;
  IgnoreFileSizeSignal& operator=(const IgnoreFileSizeSignal&) = delete;

 private:
  struct sigaction saved_ {};
};

// One of the waits for another program to let go of a file
// (saveReason::kWaitTries of saveReason::kWaitMs).
void waitAMoment();

}  // namespace linuxSave
