/* The C library's calls a save makes, seen from inside the process: while
   recording, every call is counted under the name of the system call it
   makes, and the calls named by position can be made to fail with an error
   or to kill the program, as a full disk, a failing device or a crash would.
   Outside a recording every call goes straight to the C library. */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The call at position (0: the first call recorded) fails with error, or,
   where error is 0, the program is killed as it makes it. */
struct SaveFault {
  size_t position;
  int error;
};

/* From now on every call is recorded; the count faults happen on the way. */
void saveCallsRecord(const struct SaveFault* faults, size_t count);

/* Ends the recording: the number of calls made, their system calls' names
   in names[0 .. max). */
size_t saveCallsStop(const char** names, size_t max);

/* action(data) runs once, right before the first call of the next
   recording that makes system call sys, as another program's step there;
   its own calls are not recorded. */
void saveCallsBefore(const char* sys, void (*action)(void*), void* data);

/* Every fault of the last recording reached its call. */
int saveCallsAllReached(void);

#ifdef __cplusplus
}
#endif
