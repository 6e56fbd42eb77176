// The roads that write a new file beside the name: for a free name, and to
// replace an existing file by ReplaceFileW.
#include <cwchar>

#include "roads_windows.h"
#include "save_reasons.h"

namespace windowsSave {

namespace {

using namespace saveReason;

// The new file's name while it is put in place, beside the old one: its
// first three letters.
constexpr const wchar_t* kTemporaryPrefix = L"mor";
// The attributes a user sets on a document, carried over to the new file.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// A new file beside the target under a name of its own ("morXXXX.TMP",
// made here: the system's GetTempFileNameW writes into a buffer of MAX_PATH
// characters whatever the folder's length), opened for writing and removal;
// INVALID_HANDLE_VALUE with the last error where the folder takes none.
HANDLE createTemporary(const std::wstring& folder, std::wstring& name) {
  static unsigned counter = GetCurrentProcessId();
  for (int i = 0; i < kNameTries; ++i) {
    wchar_t letters[5];
    std::swprintf(letters, 5, L"%04X", ++counter & 0xFFFFu);
    const bool separated = !folder.empty() && (folder.back() == L'\\' || folder.back() == L'/');
    name = folder + (separated ? L"" : L"\\") + kTemporaryPrefix + letters + L".TMP";
    const HANDLE h =
        CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return h;
  }
  return INVALID_HANDLE_VALUE;
}

// The content in a new file beside the target, flushed to the disk and
// closed; the file is removed again on failure.
bool writeTemporary(const std::wstring& folder, const std::string& content, std::wstring& name, DWORD& code) {
  const HANDLE h = createTemporary(folder, name);
  if (h == INVALID_HANDLE_VALUE) {
    code = GetLastError();
    return false;
  }
  if (!writeWhole(h, content)) {
    code = GetLastError();
    removeAndClose(h);
    return false;
  }
  CloseHandle(h);
  return true;
}

// The new file made under the name itself, where the folder takes no second file.
bool createUnderTheName(const FoundFile& at, const std::string& content, WriteFailure& failure) {
  const HANDLE h = CreateFileW(at.path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    return code == ERROR_FILE_EXISTS ? fail(failure, kChanged, true) : failCode(failure, code, at.path);
  }
  if (writeWhole(h, content)) {
    CloseHandle(h);
    return true;
  }
  const DWORD code = GetLastError();
  removeAndClose(h);
  return failCode(failure, code, at.path);
}

// Where the replace failed with the old file stepped aside under the name
// aside and not let back: the new file takes the name.
bool putNewInPlace(const FoundFile& at, const std::wstring& temporary, const std::wstring& aside, DWORD code,
                   WriteFailure& failure) {
  if (MoveFileExW(temporary.c_str(), at.path.c_str(), MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(aside.c_str());
    return true;
  }
  DeleteFileW(temporary.c_str());  // the old content stays, under the name aside
  return failCode(failure, code, at.path, false);
}

}  // namespace

bool saveNew(const FoundFile& at, const std::string& content, WriteFailure& failure) {
  std::wstring temporary;
  DWORD code = ERROR_SUCCESS;
  if (writeTemporary(at.folder, content, temporary, code)) {
    // put in place only where the name is still free
    if (MoveFileExW(temporary.c_str(), at.path.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
    code = GetLastError();
    DeleteFileW(temporary.c_str());
    if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) return fail(failure, kChanged, true);
  }
  return createUnderTheName(at, content, failure);
}

Replaced replaceBeside(const FoundFile& at, const std::string& content, WriteFailure& failure) {
  std::wstring temporary, aside;
  DWORD code = ERROR_SUCCESS;
  if (!writeTemporary(at.folder, content, temporary, code)) return Replaced::kInPlace;
  // The old file steps aside under a second temporary name while the new
  // one takes its place, so that a failure halfway leaves both whole.
  const HANDLE held = createTemporary(at.folder, aside);
  if (held == INVALID_HANDLE_VALUE) {
    DeleteFileW(temporary.c_str());
    return Replaced::kInPlace;
  }
  removeAndClose(held);
  if (!stillAt(at.path, at.id)) {
    DeleteFileW(temporary.c_str());
    fail(failure, kChanged, true);
    return Replaced::kFailed;
  }
  // the new file with the old one's attributes (hidden, archive ...), for a
  // system whose replace does not carry them over
  SetFileAttributesW(temporary.c_str(), at.attributes & kKeptAttributes);
  if (ReplaceFileW(at.path.c_str(), temporary.c_str(), aside.c_str(), REPLACEFILE_WRITE_THROUGH, nullptr, nullptr)) {
    DeleteFileW(aside.c_str());
    return Replaced::kDone;
  }
  code = GetLastError();
  if (code == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 && !MoveFileExW(aside.c_str(), at.path.c_str(), MOVEFILE_WRITE_THROUGH))
    return putNewInPlace(at, temporary, aside, code, failure) ? Replaced::kDone : Replaced::kFailed;
  DeleteFileW(aside.c_str());
  DeleteFileW(temporary.c_str());
  return Replaced::kInPlace;  // the old file as it was, written in place if it is still the one asked about
}

}  // namespace windowsSave
