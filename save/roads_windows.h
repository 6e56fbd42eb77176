// The Windows save's three roads, each given the name as found: a new file
// made whole beside a free name and put in place; an existing file replaced
// by one written whole beside it (ReplaceFileW); an existing file written
// in place.
#pragma once

#include <functional>
#include <string>

#include "calls_windows.h"

namespace windowsSave {

// The name and the file it led to when the user was asked.
struct FoundFile {
  std::wstring path;    // in the form every call takes at any length
  std::wstring folder;  // the folder the name stands in
  Identity id;          // the file (none for a new name)
  DWORD attributes = 0;  // FILE_ATTRIBUTE_*
};

// A free name: the content in a new file beside it, put in place while the
// name is still free; in a folder that takes no second file, the new file
// made under the name itself.
bool saveNew(const FoundFile& at, const std::string& content, WriteFailure& failure);

// An existing file with one name and no link, replaced by a new one made
// whole beside it; the replacement keeps the old file's access list,
// attributes, creation time and streams. kInPlace where the folder takes no
// new file or the system cannot replace it: the file is as before, to be
// written in place.
enum class Replaced { kDone, kFailed, kInPlace };
Replaced replaceBeside(const FoundFile& at, const std::string& content, WriteFailure& failure);

// The old file's bytes overwritten where they stand, no other program
// writing meanwhile; waiting (told once) up to 3 s for one that writes it.
bool writeInPlace(const FoundFile& at, const std::string& content, const std::function<void()>& waiting,
                  WriteFailure& failure);

}  // namespace windowsSave
