// A path as Windows reads it: the names it refuses or takes for something
// else (a colon that names a hidden stream, a device's reserved name, the
// characters no file name may hold), the name it gives a file whose name
// ends in dots or spaces, and the path in the form its calls take at any
// length.
#pragma once

#include <string>

namespace windowsSave {

// Why no file of this name can be saved, in the user's words (save_reasons.h); empty where
// it can. Only the parts after the path's root (a drive, a share) are judged.
std::string nameRefusal(const std::wstring& path);

// The path with the trailing dots and spaces of its last part taken off, as
// Windows names the file.
std::wstring nameWindowsGives(const std::wstring& path);

// The path made whole (GetFullPathNameW, asked for its size first) and, where
// it is longer than the system's old limit of MAX_PATH, in the \\?\ form
// that every file call takes at any length; false with the last error set.
bool systemForm(const std::wstring& path, std::wstring& out);

// The path without a \\?\ or \\?\UNC\ prefix, as the user writes it.
std::wstring withoutLongPrefix(std::wstring path);

}  // namespace windowsSave
