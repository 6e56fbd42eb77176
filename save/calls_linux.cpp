/*
 * Wraps POSIX calls so that a failure's errno outlives the cleanup and reaches the user as a
 * WriteFailure.
 */
#include "calls_linux.h"
#include "save_reasons.h"

#include <cstring>
#include <time.h>

namespace linuxSave {


bool failErrno(WriteFailure& failure, int err, bool asBefore) { return fail(failure, std::strerror(err), asBefore); }
bool failUnchecked(WriteFailure& failure, int err) {
  failErrno(failure, err, false);
  failure.checked = false;
  return false;
}

// close may set errno itself; Closer runs this while a function returns, before its caller has
// read the reason.
void closeKeepingErrno(int fd) {
  const int err = errno;
  close(fd);
  errno = err;
}

bool writeRange(int fd, const std::string& content, std::size_t from, std::size_t to) {
  while (from < to) {
    const ssize_t n = retried([&] { return pwrite(fd, content.data() + from, to - from, static_cast<off_t>(from)); });
    if (n < 0) return false;
    from += static_cast<std::size_t>(n);
  }
  return true;
}

// The disposition belongs to the whole process, so other threads ignore the signal too until the
// destructor puts saved_ back.
IgnoreFileSizeSignal::IgnoreFileSizeSignal() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &saved_);
}

IgnoreFileSizeSignal::~IgnoreFileSizeSignal() { sigaction(SIGXFSZ, &saved_, nullptr); }

void waitAMoment() {
  const timespec wait{0, saveReason::kWaitMs * 1'000'000L};
  nanosleep(&wait, nullptr);
}

}  // namespace linuxSave
