// Replaces a file's whole content so that the user finds either the old
// content or the whole new one, and the file as they know it: its owner,
// group, mode and every name it has.
#pragma once

#include <string>

struct WriteFailure {
  std::string reason;        // the system's reason, as the user reads it
  bool fileAsBefore = true;  // the file under the name (or its absence) is as it was
};

// Writes content to path; a symbolic link has the file it points to updated.
// Where the folder lets a new file take the old one's place with its owner
// and group, and the file has no other name, the content goes to a new file
// beside it, synced, then renamed over it. Otherwise the file is written in
// place as a plain save does, but never truncated first: the space is
// reserved, the content written, the file cut to its length and synced. A
// new file gets 0666 less the umask. On failure no temporary file remains and
// failure says why and whether the file is as it was.
bool replaceFileContent(const std::string& path, const std::string& content, WriteFailure& failure);
