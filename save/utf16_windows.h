// The program's UTF-8 and Windows' UTF-16, each way: the one conversion of
// the Windows build, for the save's paths and reasons and the window's
// paths, folders and locale texts.
#pragma once

#include <string>

namespace utf16 {

// text in UTF-16; false, out empty, for bytes that are no UTF-8.
bool fromUtf8(const std::string& text, std::wstring& out);

// UTF-16 in UTF-8.
std::string toUtf8(const std::wstring& text);

}  // namespace utf16
