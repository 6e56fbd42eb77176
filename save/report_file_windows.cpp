// Saving a report on Windows: the decision, with the promises of the POSIX
// road: the user finds the old content or the whole new one. The name is
// judged as Windows reads it (names_windows.h) and the file looked at before
// the question; after it, the name must still lead to that file. A free
// name gets a new file made whole beside it; an existing file with one name,
// reached through no link, is replaced by one written beside it and put in
// its place by ReplaceFileW; any other, and one in a folder that takes no
// new file, is written in place (roads_windows.h).
#include <windows.h>

#include <filesystem>

#include "found.h"
#include "names_windows.h"
#include "roads_windows.h"
#include "save_reasons.h"
#include "utf16_windows.h"

namespace windowsSave {

namespace {

using namespace saveReason;

// The folder a path names its file in: "C:\\", "C:" or "\\" for a root, "."
// where the path is a bare name.
std::wstring folderOf(const std::wstring& path) {
  const std::wstring folder = std::filesystem::path(path).parent_path().wstring();
  return folder.empty() ? L"." : folder;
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
  ~WindowsFound() override { closeFile(); }
  bool exists() const override { return exists_; }
  bool open(const std::string& path, WriteFailure& failure) override;
  bool unchanged() const override;
  bool write(const std::string& content, WriteFailure& failure) override;

 private:
  bool openName(const std::string& path, WriteFailure& failure);
  bool lookAt(DWORD attributes, WriteFailure& failure);
  bool mayWrite(WriteFailure& failure);
  void closeFile() {
    if (file_) CloseHandle(file_);
    file_ = nullptr;
  }

  FoundFile found_;           // the name, its folder and the file it leads to
  HANDLE file_ = nullptr;     // that file: looked at, then open for writing
  bool exists_ = false;       // a file stood at the name
  bool throughLink_ = false;  // the name is a link of any kind (symbolic, junction)
};

bool WindowsFound::open(const std::string& path, WriteFailure& failure) {
  if (!openName(path, failure)) return false;
  const DWORD attributes = GetFileAttributesW(found_.path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) return lookAt(attributes, failure);
  const DWORD code = GetLastError();
  if (code != ERROR_FILE_NOT_FOUND) return failCode(failure, code, found_.path);
  const DWORD folder = GetFileAttributesW(found_.folder.c_str());  // a new name: its folder must be there
  if (folder == INVALID_FILE_ATTRIBUTES) return failCode(failure, GetLastError(), found_.folder);
  if (!(folder & FILE_ATTRIBUTE_DIRECTORY)) return failCode(failure, ERROR_DIRECTORY, found_.folder);
  return true;
}

// The name judged as Windows reads it, and put in the form its calls take.
bool WindowsFound::openName(const std::string& path, WriteFailure& failure) {
  std::wstring typed;
  if (!utf16::fromUtf8(path, typed)) return failCode(failure, ERROR_NO_UNICODE_TRANSLATION, L"");
  const std::string refused = nameRefusal(typed);
  if (!refused.empty()) return fail(failure, refused, true);
  const std::wstring named = nameWindowsGives(typed);  // "report.out." is report.out
  shown = utf16::toUtf8(named);
  if (!systemForm(named, found_.path)) return failCode(failure, GetLastError(), named);  // every call below at any length
  found_.folder = folderOf(found_.path);
  return true;
}

// Something stands at the name: a file of the user's is looked at, with the
// right to read its attributes only, so that nothing a writer's open sets
// off happens before the user says "Yes".
bool WindowsFound::lookAt(DWORD attributes, WriteFailure& failure) {
  taken = true;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return fail(failure, kFolder, true);
  throughLink_ = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  found_.attributes = attributes;
  // Windows refuses to write a read-only file; said here whoever runs the
  // program (a system that maps the attribute to permissions may let an
  // administrator through).
  if (attributes & FILE_ATTRIBUTE_READONLY) return fail(failure, kReadOnly, true);
  const HANDLE h = CreateFileW(found_.path.c_str(), FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return failCode(failure, GetLastError(), found_.path);
  if (GetFileType(h) != FILE_TYPE_DISK || !identityOf(h, found_.id)) {  // a device or a pipe: CON, NUL, \\.\pipe\...
    CloseHandle(h);
    return fail(failure, kNotRegular, true);
  }
  file_ = h;
  exists_ = true;
  if (!reachedDirectly(h, found_.path)) throughLink_ = true;  // a link of any kind: written in place, the link kept
  return true;
}

// Opened as a plain save opens it, once the user said "Yes": a file the
// user may not write, or one another program holds open without sharing, is
// refused here, with the system's reason.
bool WindowsFound::mayWrite(WriteFailure& failure) {
  const HANDLE h = openSharedForWriting(found_.path);
  if (h == INVALID_HANDLE_VALUE) return failCode(failure, GetLastError(), found_.path);
  Identity id;
  const bool same = identityOf(h, id) && id.sameFile(found_.id);
  CloseHandle(h);
  return same || fail(failure, kChanged, true);
}

bool WindowsFound::unchanged() const { return exists() ? stillAt(found_.path, found_.id) : nothingAt(found_.path); }

bool WindowsFound::write(const std::string& content, WriteFailure& failure) {
  if (!unchanged()) return fail(failure, kChanged, true);
  if (!exists()) return saveNew(found_, content, failure);
  if (!mayWrite(failure)) return false;
  closeFile();  // the roads open the file themselves
  if (found_.id.links == 1 && !throughLink_) {
    const Replaced replaced = replaceBeside(found_, content, failure);
    if (replaced != Replaced::kInPlace) return replaced == Replaced::kDone;
  }
  return writeInPlace(found_, content, [this] { tellWaiting(kWaitingForHolder); }, failure);
}

}  // namespace

}  // namespace windowsSave

std::unique_ptr<FoundTarget> newFoundTarget() { return std::make_unique<windowsSave::WindowsFound>(); }
