// What a file is besides its bytes, which a new file put in its place must
// have too: owner, group, mode, extended attributes (access lists and
// security labels among them), flags and the file system's own attributes;
// and the flags that forbid a save its change.
#pragma once

#include <sys/stat.h>

namespace linuxSave {

// Gives made everything of old's above; false where any differs still.
bool makeLike(int made, int old, const struct stat& was);

// A folder that keeps every name added to it (chattr +a) would keep a
// temporary name too; a folder whose flags cannot be read counts as one.
bool folderKeepsNames(int folder);

// Why no save may change the file (looked at, O_PATH), or null: an
// immutable file takes no change, an append-only one only grows.
// (saveReason::kImmutable, kAppendOnly).
const char* refusesChange(int file);

}  // namespace linuxSave
