// Where a chosen name leads, found one part at a time from open folders, as
// the system would follow the path, with the shared-folder rule for links
// held in every folder; and the kernel's own file systems, which hold no
// documents.
#pragma once

#include <string>
#include <sys/stat.h>

#include "report_file.h"

namespace linuxSave {

struct Place {
  int folder = -1;           // the folder the last part stands in (O_PATH), owned by the caller
  std::string name;          // that part, never a link
  bool throughLink = false;  // the path's last part is a link, or a chain of them
  bool exists = false;       // name leads to an object, st
  struct stat st {};
};

// What the system would follow (links in a folder part or at the end,
// through other links, at most the kernel's 40) and nothing more; a link
// that another user put into a sticky folder everybody may write is refused,
// with its path, as the kernel's protected_symlinks rule does.
bool resolve(const std::string& path, Place& place, WriteFailure& failure);

// The folder reopened for reading where the user may, else kept as a place
// to work in (a drop box); found is given over.
int workingFolder(int found);

// A file that stands for the kernel's own state or a control of it (proc,
// sysfs and their kin), where whatever is written acts.
// (refused as saveReason::kSystemFile).
bool onPseudoFileSystem(int fd);
// The same file systems by the type the mount table names them by ("proc").
bool pseudoFileSystemNamed(const std::string& type);

}  // namespace linuxSave
