/*
 * Wraps Win32 file calls for the save. writeRange, writeWhole and cutAt leave the reason of a
 * failure in GetLastError for failCode to put into words, so a caller fetches it before its next
 * system call, cleanup included. Identities are read from open handles, so a path is opened before
 * it can be compared.
 */
#include "calls_windows.h"

#include "holders_windows.h"
#include "save_reasons.h"
#include "utf16_windows.h"

namespace windowsSave {

namespace {

constexpr DWORD kChunk = 1 << 20;  // bytes a WriteFile call is given at the most

// The system's reason for an error code, in the user's language, without its line break.
std::string systemReason(DWORD code) {
  wchar_t* text = nullptr;
  // The system allocates the buffer and stores its address in text, hence the cast and the
  // LocalFree below. Inserts stay as they are, since no arguments are passed for them.
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                     FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string reason = n > 0 ? utf16::toUtf8(std::wstring(text, n)) : "";
  if (text) LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ')) reason.pop_back();
  return reason.empty() ? "system error " + std::to_string(code) : reason;
}

}  // namespace

bool failCode(WriteFailure& failure, DWORD code, const std::wstring& path, bool asBefore) {
  if (code == ERROR_SHARING_VIOLATION) return fail(failure, heldReason(programsHolding(path)), asBefore);
  return fail(failure, systemReason(code), asBefore);
}

bool identityOf(HANDLE h, Identity& id) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info)) return false;
  id.volume = info.dwVolumeSerialNumber;
  // High 2 and low 5 give 0x200000005; the cast comes first because a 32-bit value cannot be
  // shifted by 32.
  id.index = static_cast<unsigned long long>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
  id.links = info.nNumberOfLinks;
  return true;
}

bool identityAt(const std::wstring& path, Identity& id) {
  // Asking for attributes alone and sharing everything keeps this look from clashing with other
  // programs; a folder opens only with FILE_FLAG_BACKUP_SEMANTICS.
  const HANDLE h = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool ok = identityOf(h, id);
  CloseHandle(h);
  return ok;
}

bool stillAt(const std::wstring& path, const Identity& id) {
  Identity now;
  return identityAt(path, now) && now.sameFile(id);
}

bool nothingAt(const std::wstring& path) {
  if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  const DWORD code = GetLastError();
  // Another error, such as access denied, does not prove the name free.
  return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

bool writeRange(HANDLE h, const std::string& content, std::size_t from, std::size_t to) {
  while (from < to) {
    OVERLAPPED at{};
    // The offset goes in as two halves: 4 GiB + 10 becomes Offset 10, OffsetHigh 1.
    at.Offset = static_cast<DWORD>(from & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(static_cast<unsigned long long>(from) >> 32);
    const DWORD ask = static_cast<DWORD>(to - from < kChunk ? to - from : kChunk);
    DWORD done = 0;
    if (!WriteFile(h, content.data() + from, ask, &done, &at)) return false;
    // No progress would loop forever, and a WriteFile that succeeded gives no error to report, so
    // one is set.
    if (done == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    from += done;
  }
  return true;
}

bool writeWhole(HANDLE h, const std::string& content) {
  return writeRange(h, content, 0, content.size()) && FlushFileBuffers(h);
}

bool cutAt(HANDLE h, unsigned long long size) {
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(size);
  // SetEndOfFile acts at the file pointer, so that is moved first.
  return SetFilePointerEx(h, at, nullptr, FILE_BEGIN) && SetEndOfFile(h);
}

void removeAndClose(HANDLE h) {
  FILE_DISPOSITION_INFO remove{};
  remove.DeleteFile = TRUE;
  SetFileInformationByHandle(h, FileDispositionInfo, &remove, sizeof remove);
  CloseHandle(h);
}

HANDLE openSharedForWriting(const std::wstring& path) {
  return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace windowsSave
