// The rename road: a new file made whole beside the name, synced, and
// swapped in at once, so that every reader finds the old report or the whole
// new one; readers of the old file go on reading it, as with every editor's
// save. Only for a file that no other path shows and no other program
// writes; and the road of every new file.
#pragma once

#include <string>
#include <sys/stat.h>

#include "report_file.h"

namespace linuxSave {

// Done; Failed (told, the old file kept); or Refused: the file, its folder
// or its file system is not for this road, and it is written in place.
enum class Road { Done, Failed, Refused };

// The old file (reader: open for reading, was: as asked about) replaced by
// a new one with all of its attributes. The swap is checked as it happens:
// where another file than was came out of the name, it is put back, and the
// save fails with the name changed, to be asked about again.
Road replaceByRename(int folder, const std::string& name, int reader, const struct stat& was,
                     const std::string& content, WriteFailure& failure);

// A new report under the name: made whole beside it and put in place only
// where the name is still free, else (a folder that takes no file beside it)
// made there as a plain save makes it, and removed again if it cannot be
// written in full.
bool writeNew(int folder, const std::string& name, const std::string& content, WriteFailure& failure);

}  // namespace linuxSave
