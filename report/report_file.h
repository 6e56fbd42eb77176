// Replaces a file's whole content so that it is never left truncated or
// half-written: the text goes to a new file in the same folder, is synced,
// and only then renamed over the chosen name.
#pragma once

#include <string>

// Writes content to path. A replaced file keeps its permission bits (and,
// where allowed, its owner); a new file gets 0666 less the umask; a symbolic
// link has the file it points to updated. On failure the old file is left as
// it was, no temporary file remains, and error holds the system's reason.
bool replaceFileContent(const std::string& path, const std::string& content, std::string& error);
