// Saving a report on Windows, with the promises of the POSIX road: the user
// finds the old content or the whole new one. An existing file is replaced
// by a new file written beside it, flushed, and put in its place by
// ReplaceFileW, which gives it the old file's access list, attributes,
// creation time and streams. A file with several names, one reached through
// a link, or one in a folder that takes no new file is written in place.
#include "found.h"

#include <windows.h>

#include <cwchar>
#include <filesystem>

#include "names_windows.h"
#include "save_reasons.h"
#include "utf16_windows.h"

namespace {

using namespace saveReason;
using namespace windowsSave;

// The new file's name while it is put in place, beside the old one: its
// first three letters.
constexpr const wchar_t* kTemporaryPrefix = L"mor";
constexpr DWORD kChunk = 1 << 20;  // bytes a WriteFile call is given at the most
// The attributes a user sets on a document, carried over to the new file.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The system's reason for an error code, in the user's language, without its line break.
std::string systemReason(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                     FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string reason = n > 0 ? utf16::toUtf8(std::wstring(text, n)) : "";
  if (text) LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ')) reason.pop_back();
  return reason.empty() ? "system error " + std::to_string(code) : reason;
}

// A file another program holds without sharing is said so in words a user can act on.
bool failCode(WriteFailure& failure, DWORD code, bool asBefore = true) {
  return fail(failure, code == ERROR_SHARING_VIOLATION ? kHeldWithoutSharing : systemReason(code), asBefore);
}

// The folder a path names its file in: "C:\\", "C:" or "\\" for a root, "."
// where the path is a bare name.
std::wstring folderOf(const std::wstring& path) {
  const std::wstring folder = std::filesystem::path(path).parent_path().wstring();
  return folder.empty() ? L"." : folder;
}

struct Identity {
  DWORD volume = 0;
  unsigned long long index = 0;
  DWORD links = 0;
};

bool identityOf(HANDLE h, Identity& id) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info)) return false;
  id.volume = info.dwVolumeSerialNumber;
  id.index = static_cast<unsigned long long>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
  id.links = info.nNumberOfLinks;
  return true;
}

// The file a name leads to now, looked at without writing.
bool identityAt(const std::wstring& path, Identity& id) {
  const HANDLE h = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool ok = identityOf(h, id);
  CloseHandle(h);
  return ok;
}

bool nothingAt(const std::wstring& path) {
  if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  const DWORD code = GetLastError();
  return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

// Writes all of content[from, to) at its own offsets.
bool writeRange(HANDLE h, const std::string& content, std::size_t from, std::size_t to) {
  while (from < to) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(from & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(static_cast<unsigned long long>(from) >> 32);
    const DWORD ask = static_cast<DWORD>(to - from < kChunk ? to - from : kChunk);
    DWORD done = 0;
    if (!WriteFile(h, content.data() + from, ask, &done, &at)) return false;
    if (done == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    from += done;
  }
  return true;
}

bool cutAt(HANDLE h, unsigned long long size) {
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(size);
  return SetFilePointerEx(h, at, nullptr, FILE_BEGIN) && SetEndOfFile(h);
}

// A new file beside the target under a name of its own ("morXXXX.TMP",
// made here: the system's GetTempFileNameW writes into a buffer of MAX_PATH
// characters whatever the folder's length), opened for writing;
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
  const bool ok = writeRange(h, content, 0, content.size()) && FlushFileBuffers(h);
  code = ok ? ERROR_SUCCESS : GetLastError();
  CloseHandle(h);
  if (!ok) DeleteFileW(name.c_str());
  return ok;
}

// Whether the file open as h is the very file the name path leads to, no
// link between: the path the system resolves the handle to is the name's own
// full path. Wine reports a Unix symbolic link as no reparse point, so this
// is what tells it; where the path cannot be had, it counts as a link.
bool reachedDirectly(HANDLE h, const std::wstring& path) {
  const DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
  const DWORD size = GetFinalPathNameByHandleW(h, nullptr, 0, flags);  // asked for its size first
  if (size == 0) return false;
  std::wstring final(size, L'\0');
  const DWORD n = GetFinalPathNameByHandleW(h, &final[0], size, flags);
  if (n == 0 || n >= size) return false;
  final.resize(n);
  std::wstring full;
  if (!systemForm(path, full)) return false;
  final = withoutLongPrefix(final);
  full = withoutLongPrefix(full);
  return CompareStringOrdinal(final.c_str(), static_cast<int>(final.size()), full.c_str(),
                              static_cast<int>(full.size()), TRUE) == CSTR_EQUAL;
}

// The name and the file it leads to, held from the look to the write.
class WindowsFound final : public FoundTarget {
 public:
  ~WindowsFound() override {
    if (file_) CloseHandle(file_);
  }
  bool exists() const override { return file_ != nullptr; }
  bool open(const std::string& path, WriteFailure& failure) override;
  bool unchanged() const override;
  bool write(const std::string& content, WriteFailure& failure) override;

 private:
  bool openForWriting(WriteFailure& failure);
  bool writeInPlace(const std::string& content, WriteFailure& failure);

  std::wstring path_, folder_;    // the name and its folder, in the system's UTF-16
  HANDLE file_ = nullptr;         // the file the name leads to: looked at, then open for writing
  DWORD volume_ = 0;              // that file's volume serial number ...
  unsigned long long index_ = 0;  // ... and its number on the volume: the file itself
  DWORD links_ = 0;               // its names (hard links)
  DWORD attributes_ = 0;          // its attributes (FILE_ATTRIBUTE_*)
  bool throughLink_ = false;      // the name is a reparse point: a symbolic link or junction
};

bool WindowsFound::open(const std::string& path, WriteFailure& failure) {
  std::wstring typed;
  if (!utf16::fromUtf8(path, typed)) return failCode(failure, ERROR_NO_UNICODE_TRANSLATION);
  const std::string refused = nameRefusal(typed);
  if (!refused.empty()) return fail(failure, refused, true);
  const std::wstring named = nameWindowsGives(typed);  // "report.out." is report.out
  shown = utf16::toUtf8(named);
  if (!systemForm(named, path_)) return failCode(failure, GetLastError());  // every call below at any length
  folder_ = folderOf(path_);
  const DWORD attributes = GetFileAttributesW(path_.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD code = GetLastError();
    if (code != ERROR_FILE_NOT_FOUND) return failCode(failure, code);
    const DWORD folder = GetFileAttributesW(folder_.c_str());  // a new name: its folder must be there
    if (folder == INVALID_FILE_ATTRIBUTES) return failCode(failure, GetLastError());
    if (!(folder & FILE_ATTRIBUTE_DIRECTORY)) return failCode(failure, ERROR_DIRECTORY);
    return true;
  }
  taken = true;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return fail(failure, kFolder, true);
  throughLink_ = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  attributes_ = attributes;
  // Windows refuses to write a read-only file; said here whoever runs the
  // program (a system that maps the attribute to permissions may let an
  // administrator through).
  if (attributes & FILE_ATTRIBUTE_READONLY) return fail(failure, kReadOnly, true);
  // Looked at, with the right to read its attributes only: nothing a
  // writer's open sets off happens before the user says "Yes".
  const HANDLE h = CreateFileW(path_.c_str(), FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return failCode(failure, GetLastError());
  Identity id;
  if (GetFileType(h) != FILE_TYPE_DISK || !identityOf(h, id)) {  // a device or a pipe: CON, NUL, \\.\pipe\...
    CloseHandle(h);
    return fail(failure, kNotRegular, true);
  }
  file_ = h;
  volume_ = id.volume;
  index_ = id.index;
  links_ = id.links;
  if (!reachedDirectly(h, path_)) throughLink_ = true;  // a link of any kind: written in place, the link kept
  return true;
}

// Opened as a plain save opens it, once the user said "Yes": a file the
// user may not write, or one another program holds open without sharing, is
// refused here, with the system's reason.
bool WindowsFound::openForWriting(WriteFailure& failure) {
  const HANDLE h = CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return failCode(failure, GetLastError());
  Identity id;
  if (!identityOf(h, id) || id.volume != volume_ || id.index != index_) {
    CloseHandle(h);
    return fail(failure, kChanged, true);
  }
  CloseHandle(file_);
  file_ = h;
  return true;
}

bool WindowsFound::unchanged() const {
  if (!exists()) return nothingAt(path_);
  Identity now;
  return identityAt(path_, now) && now.volume == volume_ && now.index == index_;
}

bool WindowsFound::write(const std::string& content, WriteFailure& failure) {
  std::wstring temporary;
  DWORD code = ERROR_SUCCESS;
  if (!exists()) {
    if (!unchanged()) return fail(failure, kChanged, true);
    if (writeTemporary(folder_, content, temporary, code)) {
      // put in place only where the name is still free
      if (MoveFileExW(temporary.c_str(), path_.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
      code = GetLastError();
      DeleteFileW(temporary.c_str());
      if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) return fail(failure, kChanged, true);
    }
    // the folder takes no second file: the new one made under its own name
    const HANDLE h = CreateFileW(path_.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      code = GetLastError();
      return code == ERROR_FILE_EXISTS ? fail(failure, kChanged, true) : failCode(failure, code);
    }
    const bool ok = writeRange(h, content, 0, content.size()) && FlushFileBuffers(h);
    code = GetLastError();
    CloseHandle(h);
    if (ok) return true;
    DeleteFileW(path_.c_str());
    return failCode(failure, code);
  }

  if (!unchanged()) return fail(failure, kChanged, true);
  if (!openForWriting(failure)) return false;
  if (links_ == 1 && !throughLink_ && writeTemporary(folder_, content, temporary, code)) {
    // The old file steps aside under a second temporary name while the new
    // one takes its place, so that a failure halfway leaves both whole.
    std::wstring aside;
    const HANDLE held = createTemporary(folder_, aside);
    if (held != INVALID_HANDLE_VALUE) {
      CloseHandle(held);
      DeleteFileW(aside.c_str());
      if (!unchanged()) {
        DeleteFileW(temporary.c_str());
        return fail(failure, kChanged, true);
      }
      // the new file with the old one's attributes (hidden, archive ...), for
      // a system whose replace does not carry them over
      SetFileAttributesW(temporary.c_str(), attributes_ & kKeptAttributes);
      CloseHandle(static_cast<HANDLE>(file_));  // the replace opens the old file itself
      file_ = nullptr;
      if (ReplaceFileW(path_.c_str(), temporary.c_str(), aside.c_str(), REPLACEFILE_WRITE_THROUGH, nullptr, nullptr)) {
        DeleteFileW(aside.c_str());
        return true;
      }
      code = GetLastError();
      if (code == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 && !MoveFileExW(aside.c_str(), path_.c_str(), MOVEFILE_WRITE_THROUGH)) {
        // the old file stepped aside and cannot come back: the new one takes the name
        if (MoveFileExW(temporary.c_str(), path_.c_str(), MOVEFILE_WRITE_THROUGH)) {
          DeleteFileW(aside.c_str());
          return true;
        }
        DeleteFileW(temporary.c_str());  // the old content stays, under the name aside
        return failCode(failure, code, false);
      }
      DeleteFileW(aside.c_str());
      // reopened for the write in place below, if it is still the file asked about
      const HANDLE h = CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      Identity id;
      if (h == INVALID_HANDLE_VALUE) {
        DeleteFileW(temporary.c_str());
        return failCode(failure, GetLastError());
      }
      file_ = h;
      if (!identityOf(h, id) || id.volume != volume_ || id.index != index_) {
        DeleteFileW(temporary.c_str());
        return fail(failure, kChanged, true);
      }
    }
    DeleteFileW(temporary.c_str());
  }
  return writeInPlace(content, failure);
}

// The old file's bytes overwritten where they stand: the part past the old
// end first, so that a full disk leaves the old content whole; then the old
// region, the new end and the flush. No other program writes meanwhile.
bool WindowsFound::writeInPlace(const std::string& content, WriteFailure& failure) {
  if (file_) {  // opened again below, without sharing the write
    CloseHandle(static_cast<HANDLE>(file_));
    file_ = nullptr;
  }
  HANDLE h = INVALID_HANDLE_VALUE;
  for (int i = 0; i < kWaitTries; ++i) {
    h = CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION) break;
    if (i == 0) tellWaiting(kWaitingForHolder);
    Sleep(kWaitMs);
  }
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    return code == ERROR_SHARING_VIOLATION ? fail(failure, kBusy, true) : failCode(failure, code);
  }
  struct Closer {
    HANDLE h;
    ~Closer() { CloseHandle(h); }
  } closer{h};
  Identity id;
  if (!identityOf(h, id) || id.volume != volume_ || id.index != index_) return fail(failure, kChanged, true);
  LARGE_INTEGER size;
  if (!GetFileSizeEx(h, &size)) return failCode(failure, GetLastError());
  const auto old = static_cast<unsigned long long>(size.QuadPart);
  const std::size_t common = static_cast<std::size_t>(old < content.size() ? old : content.size());
  if (content.size() > common && !writeRange(h, content, common, content.size())) {
    const DWORD code = GetLastError();
    cutAt(h, old);  // the old bytes are untouched: only the tail goes again
    return failCode(failure, code, true);
  }
  if (!writeRange(h, content, 0, common) || !cutAt(h, content.size()) || !FlushFileBuffers(h))
    return failCode(failure, GetLastError(), false);
  return true;
}

}  // namespace

std::unique_ptr<FoundTarget> newFoundTarget() { return std::make_unique<WindowsFound>(); }
