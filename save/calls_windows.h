// The small pieces every part of the Windows save uses: failures told in
// the user's words, one file known by its volume and number, bytes written
// at their offsets.
#pragma once

#include <windows.h>

#include <string>

#include "found.h"

namespace windowsSave {

// The system's reason for code; a file another program holds without
// sharing (path) is said so, with the program's name where the system can
// tell it.
bool failCode(WriteFailure& failure, DWORD code, const std::wstring& path, bool asBefore = true);

// One file: its volume's serial number and its number on the volume, and how
// many names it has.
struct Identity {
  DWORD volume = 0;
  unsigned long long index = 0;
  DWORD links = 0;
  bool sameFile(const Identity& other) const { return volume == other.volume && index == other.index; }
};
bool identityOf(HANDLE h, Identity& id);
// The file a name leads to now, looked at without writing.
bool identityAt(const std::wstring& path, Identity& id);
// The name still leads to the file id.
bool stillAt(const std::wstring& path, const Identity& id);
// No file, and no folder, at the name.
bool nothingAt(const std::wstring& path);

// Writes all of content[from, to) at its own offsets.
bool writeRange(HANDLE h, const std::string& content, std::size_t from, std::size_t to);
// All of content from the start, flushed to the disk.
bool writeWhole(HANDLE h, const std::string& content);
// The file's end set at size.
bool cutAt(HANDLE h, unsigned long long size);

// The file open as h (with the right to delete it) removed and closed: the
// very file opened, whatever its name leads to by now.
void removeAndClose(HANDLE h);

// Opened for writing, sharing reading, writing and removal with any other program.
HANDLE openSharedForWriting(const std::wstring& path);

}  // namespace windowsSave
