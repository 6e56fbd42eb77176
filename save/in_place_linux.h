// The in-place road: the old file's own bytes overwritten, for a file that
// another path, name, writer or owner shares. Locked against a second
// writer, its space reserved first, never truncated first, and a failure
// told from the bytes on disk.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

#include "report_file.h"

namespace linuxSave {

// The file asked about, opened for writing or for reading in mode; never
// for both, as a plain save never opens it so (FUSE FAT places the bytes of
// a file open for reading and writing wrongly). A program holding a lease on
// it is told to let go, as a plain open does, and waited for up to 3 s;
// waits runs before the first wait.
int openAskedFile(int folder, const std::string& name, int mode, WriteFailure& failure,
                  const std::function<void()>& waits);

// The file locked against a second writer, by both kinds of lock programs
// take: flock and a POSIX (open file description) lock; a file system without
// locks is no error. Where another program holds one, waits up to 3 s, then
// says which: a shared lock is a reader's, an exclusive one a writer's;
// waits runs before the first wait.
bool lockFile(int fd, WriteFailure& failure, const std::function<void()>& waits);

// content over the file open as fd (for writing), oldSize bytes long;
// reader, where the user may read it (else -1), keeps a copy of the bytes
// overwritten, so that a failure is told from what the disk holds.
bool writeInPlace(int fd, int reader, off_t oldSize, const std::string& content, WriteFailure& failure);

}  // namespace linuxSave
