#include "long_path_guard.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "save/names_windows.h"
#include "save/utf16_windows.h"

using namespace FX;

namespace {

// The toolkit's buffers for a path it looks at: MAX_PATH characters, the
// terminating one among them.
constexpr std::size_t kToolkitPathLimit = MAX_PATH - 1;

std::wstring wide(const FXString& s) {
  std::wstring w;
  utf16::fromUtf8(std::string(s.text(), static_cast<std::size_t>(s.length())), w);
  return w;
}

FXString utf8(const std::wstring& w) {
  const std::string s = utf16::toUtf8(w);
  return FXString(s.c_str(), static_cast<FXint>(s.size()));
}

// The longest path the toolkit would look at in folder: the folder itself,
// or one of its files (listed here, at any length, in the \\?\ form).
std::size_t longestPathIn(const std::wstring& folder) {
  std::size_t longest = folder.size();
  std::wstring pattern = folder;
  if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  if (pattern.rfind(L"\\\\", 0) != 0) pattern = L"\\\\?\\" + pattern;
  WIN32_FIND_DATAW entry;
  const HANDLE list = FindFirstFileW(pattern.c_str(), &entry);
  if (list == INVALID_HANDLE_VALUE) return longest;
  do longest = std::max(longest, folder.size() + 1 + std::wcslen(entry.cFileName));
  while (FindNextFileW(list, &entry));
  FindClose(list);
  return longest;
}

// The path in the form every file call takes at any length (backslashes only).
std::wstring longForm(const FXString& path) {
  std::wstring w = wide(path);
  std::replace(w.begin(), w.end(), L'/', L'\\');
  return w.rfind(L"\\\\", 0) == 0 ? w : L"\\\\?\\" + w;
}

void sayTooLong(FXWindow* owner) {
  FXMessageBox::information(owner, MBOX_OK, "Save file",
                            "The paths in this folder are longer than the file dialog can show (260 characters).\n"
                            "Type the report's whole path, or a name, in a folder above it.");
}

}  // namespace

bool dialogCanShowFolderOf(const FXString& path) {
  std::wstring folder = wide(path);
  folder.erase(std::min(folder.size(), folder.find_last_of(L"\\/")));
  return longestPathIn(folder) <= kToolkitPathLimit;
}

FXString folderToOpen(FXWindow* owner, const FXString& wanted, const FXString& fallback) {
  if (!dialogPaths::isFolder(wanted)) return fallback;
  if (longestPathIn(wide(wanted)) <= kToolkitPathLimit) return wanted;
  FXMessageBox::information(owner, MBOX_OK, "Save file",
                            "The folder of the last report holds paths longer than the file dialog can show "
                            "(260 characters).\nThe dialog opens in your Documents folder instead.");
  return fallback;
}

namespace dialogPaths {

// %VARIABLES% expanded in a buffer of the size they need.
FXString typedPath(const FXString& folder, const FXString& typed) {
  const std::wstring name = wide(typed);
  const DWORD units = ExpandEnvironmentStringsW(name.c_str(), nullptr, 0);
  std::wstring expanded(units, L'\0');
  if (units == 0 || ExpandEnvironmentStringsW(name.c_str(), &expanded[0], units) != units) return FXPath::absolute(folder, typed);
  expanded.resize(units - 1);  // without the closing zero
  return FXPath::absolute(folder, utf8(expanded));
}

bool isFolder(const FXString& path) {
  const DWORD attributes = GetFileAttributesW(longForm(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool noFolderAt(const FXString& path) {
  const DWORD attributes = GetFileAttributesW(longForm(path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) return !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  const DWORD code = GetLastError();
  return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

// A folder whose files' paths the toolkit cannot hold is not opened; a path
// too long for the toolkit to look at, and a name Windows refuses (a
// device's, a colon), which the toolkit would look at as a file and leave
// the dialog open without a word, are accepted as they stand: the save then
// refuses them with its reason.
Typed judgeTyped(FXWindow* owner, const FXString& path, bool folder) {
  const std::wstring typed = wide(path);
  if (folder) return mayOpen(owner, path) ? Typed::PassOn : Typed::Stop;
  if (typed.size() > kToolkitPathLimit || !windowsSave::nameRefusal(typed).empty()) return Typed::AcceptAsItStands;
  return Typed::PassOn;
}

bool mayOpen(FXWindow* owner, const FXString& folder) {
  if (longestPathIn(wide(folder)) <= kToolkitPathLimit) return true;
  sayTooLong(owner);
  return false;
}

}  // namespace dialogPaths
