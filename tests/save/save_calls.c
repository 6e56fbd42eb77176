/* The C library's calls a save makes, each taken here first (save_calls.h):
   this program's own definitions stand before the C library's, and each
   hands on to the C library's through dlsym(RTLD_NEXT). Built without the
   checked buffer functions, so that the definitions are plain; the checked
   ones the save calls (__read_chk ...) are taken here too. A system call
   made by a call missing here shows when the names recorded are set beside
   strace's (save_under_faults.cpp). */
#define _GNU_SOURCE
#include "save_calls.h"

#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

enum { kMaxCalls = 4096, kMaxFaults = 8 };

static int recording;
static size_t made;
static const char* names[kMaxCalls];
static struct SaveFault faults[kMaxFaults];
static size_t faultCount;
static int reached[kMaxFaults];

void saveCallsRecord(const struct SaveFault* f, size_t count) {
  faultCount = count < kMaxFaults ? count : kMaxFaults;
  for (size_t i = 0; i < faultCount; ++i) faults[i] = f[i], reached[i] = 0;
  made = 0;
  recording = 1;
}

size_t saveCallsStop(const char** out, size_t max) {
  recording = 0;
  for (size_t i = 0; i < made && i < max && i < kMaxCalls; ++i) out[i] = names[i];
  return made;
}

int saveCallsAllReached(void) {
  for (size_t i = 0; i < faultCount; ++i)
    if (!reached[i]) return 0;
  return 1;
}

/* Counts a call that makes the system call sys; 0 where it is to fail
   (errno set), and no return where the program is to die there. */
static const char* beforeSys;
static void (*beforeAction)(void*);
static void* beforeData;

void saveCallsBefore(const char* sys, void (*action)(void*), void* data) {
  beforeSys = sys;
  beforeAction = action;
  beforeData = data;
}

static int goesOn(const char* sys) {
  if (!recording) return 1;
  if (beforeSys && strcmp(beforeSys, sys) == 0) {
    beforeSys = NULL;
    recording = 0;
    beforeAction(beforeData);
    recording = 1;
  }
  const size_t at = made++;
  if (at < kMaxCalls) names[at] = sys;
  for (size_t i = 0; i < faultCount; ++i) {
    if (faults[i].position != at) continue;
    reached[i] = 1;
    if (faults[i].error == 0) raise(SIGKILL);  /* before the call, as a crash there */
    errno = faults[i].error;
    return 0;
  }
  return 1;
}

#define REAL(ret, name, params) \
  static ret(*real) params;     \
  if (!real) real = (ret(*) params)dlsym(RTLD_NEXT, #name)

/* A call with fixed parameters: ret name(params), making system call sys. */
#define PASSED(ret, name, sys, params, args) \
  ret name params {                          \
    REAL(ret, name, params);                 \
    if (!goesOn(#sys)) return (ret)-1;       \
    return real args;                        \
  }

PASSED(int, close, close, (int fd), (fd))
PASSED(ssize_t, read, read, (int fd, void* buf, size_t n), (fd, buf, n))
PASSED(ssize_t, __read_chk, read, (int fd, void* buf, size_t n, size_t size), (fd, buf, n, size))
PASSED(ssize_t, write, write, (int fd, const void* buf, size_t n), (fd, buf, n))
PASSED(ssize_t, pread, pread64, (int fd, void* buf, size_t n, off_t at), (fd, buf, n, at))
PASSED(ssize_t, __pread_chk, pread64, (int fd, void* buf, size_t n, off_t at, size_t size), (fd, buf, n, at, size))
PASSED(ssize_t, pwrite, pwrite64, (int fd, const void* buf, size_t n, off_t at), (fd, buf, n, at))
PASSED(int, fsync, fsync, (int fd), (fd))
PASSED(int, ftruncate, ftruncate, (int fd, off_t size), (fd, size))
PASSED(int, fallocate, fallocate, (int fd, int mode, off_t at, off_t size), (fd, mode, at, size))
PASSED(int, __open_2, openat, (const char* path, int flags), (path, flags))
PASSED(int, __openat_2, openat, (int dir, const char* path, int flags), (dir, path, flags))
PASSED(int, fstat, newfstatat, (int fd, struct stat* st), (fd, st))
PASSED(int, stat, newfstatat, (const char* restrict path, struct stat* restrict st), (path, st))
PASSED(int, lstat, newfstatat, (const char* restrict path, struct stat* restrict st), (path, st))
PASSED(int, fstatat, newfstatat, (int dir, const char* restrict path, struct stat* restrict st, int flags),
       (dir, path, st, flags))
PASSED(int, fstatfs, fstatfs, (int fd, struct statfs* fs), (fd, fs))
PASSED(int, faccessat, faccessat2, (int dir, const char* path, int mode, int flags), (dir, path, mode, flags))
PASSED(ssize_t, readlink, readlink, (const char* restrict path, char* restrict buf, size_t n), (path, buf, n))
PASSED(ssize_t, __readlink_chk, readlink, (const char* path, char* buf, size_t n, size_t size), (path, buf, n, size))
PASSED(ssize_t, readlinkat, readlinkat, (int dir, const char* restrict path, char* restrict buf, size_t n),
       (dir, path, buf, n))
PASSED(ssize_t, __readlinkat_chk, readlinkat, (int dir, const char* path, char* buf, size_t n, size_t size),
       (dir, path, buf, n, size))
PASSED(int, linkat, linkat, (int from, const char* old, int to, const char* name, int flags),
       (from, old, to, name, flags))
PASSED(int, unlinkat, unlinkat, (int dir, const char* name, int flags), (dir, name, flags))
PASSED(int, mkdirat, mkdirat, (int dir, const char* name, mode_t mode), (dir, name, mode))
PASSED(int, renameat, renameat, (int from, const char* old, int to, const char* name), (from, old, to, name))
PASSED(int, renameat2, renameat2, (int from, const char* old, int to, const char* name, unsigned flags),
       (from, old, to, name, flags))
PASSED(int, flock, flock, (int fd, int how), (fd, how))
PASSED(int, statx, statx, (int dir, const char* restrict path, int flags, unsigned mask, struct statx* restrict st),
       (dir, path, flags, mask, st))
PASSED(ssize_t, getdents64, getdents64, (int fd, void* buf, size_t n), (fd, buf, n))
PASSED(int, fchown, fchown, (int fd, uid_t uid, gid_t gid), (fd, uid, gid))
PASSED(int, fchmod, fchmod, (int fd, mode_t mode), (fd, mode))
PASSED(ssize_t, flistxattr, flistxattr, (int fd, char* list, size_t n), (fd, list, n))
PASSED(ssize_t, fgetxattr, fgetxattr, (int fd, const char* name, void* value, size_t n), (fd, name, value, n))
PASSED(int, fsetxattr, fsetxattr, (int fd, const char* name, const void* value, size_t n, int flags),
       (fd, name, value, n, flags))
PASSED(int, fremovexattr, fremovexattr, (int fd, const char* name), (fd, name))
PASSED(int, getrlimit, prlimit64, (__rlimit_resource_t which, struct rlimit* limit), (which, limit))
PASSED(int, sigaction, rt_sigaction, (int sig, const struct sigaction* restrict act, struct sigaction* restrict old),
       (sig, act, old))
PASSED(int, nanosleep, clock_nanosleep, (const struct timespec* wait, struct timespec* left), (wait, left))
PASSED(pid_t, getpid, getpid, (void), ())
PASSED(uid_t, geteuid, geteuid, (void), ())

/* The calls with a last parameter of their own kind: open's mode, where
   the flags make a file; fcntl's and ioctl's argument, an int or a pointer
   (a word either way, as the C library reads it). */
/* The mode after flags that make a file, read from the call's last parameter. */
#define MODE_OF(flags, mode)          \
  mode_t mode = 0;                    \
  if (__OPEN_NEEDS_MODE(flags)) {     \
    va_list ap;                       \
    va_start(ap, flags);              \
    mode = va_arg(ap, mode_t);        \
    va_end(ap);                       \
  }

int open(const char* path, int flags, ...) {
  REAL(int, open, (const char*, int, ...));
  MODE_OF(flags, mode)
  if (!goesOn("openat")) return -1;
  return real(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
  REAL(int, openat, (int, const char*, int, ...));
  MODE_OF(flags, mode)
  if (!goesOn("openat")) return -1;
  return real(dir, path, flags, mode);
}

#define WORD_ARGUMENT(name, sys, type)                \
  int name(int fd, type request, ...) {               \
    REAL(int, name, (int, type, ...));                \
    va_list ap;                                       \
    va_start(ap, request);                            \
    void* argument = va_arg(ap, void*);               \
    va_end(ap);                                       \
    if (!goesOn(#sys)) return -1;                     \
    return real(fd, request, argument);               \
  }

WORD_ARGUMENT(fcntl, fcntl, int)
WORD_ARGUMENT(fcntl64, fcntl, int)
WORD_ARGUMENT(ioctl, ioctl, unsigned long)
