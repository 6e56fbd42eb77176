// The road that writes an existing file where it stands.
#include "roads_windows.h"
#include "save_reasons.h"

namespace windowsSave {

namespace {

using namespace saveReason;

// Opened for writing, sharing only reading, while another program writes
// it: asked again every 10 ms for up to 3 s.
HANDLE openAlone(const std::wstring& path, const std::function<void()>& waiting) {
  HANDLE h = INVALID_HANDLE_VALUE;
  for (int i = 0; i < kWaitTries; ++i) {
    h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION) break;
    if (i == 0 && waiting) waiting();
    Sleep(kWaitMs);
  }
  return h;
}

}  // namespace

// The part past the old end first, so that a full disk leaves the old
// content whole; then the old region, the new end and the flush.
bool writeInPlace(const FoundFile& at, const std::string& content, const std::function<void()>& waiting,
                  WriteFailure& failure) {
  const HANDLE h = openAlone(at.path, waiting);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    return code == ERROR_SHARING_VIOLATION ? fail(failure, kBusy, true) : failCode(failure, code, at.path);
  }
  struct Closer {
    HANDLE h;
    ~Closer() { CloseHandle(h); }
  } closer{h};
  Identity id;
  if (!identityOf(h, id) || !id.sameFile(at.id)) return fail(failure, kChanged, true);
  LARGE_INTEGER size;
  if (!GetFileSizeEx(h, &size)) return failCode(failure, GetLastError(), at.path);
  const auto old = static_cast<unsigned long long>(size.QuadPart);
  const std::size_t common = static_cast<std::size_t>(old < content.size() ? old : content.size());
  if (content.size() > common && !writeRange(h, content, common, content.size())) {
    const DWORD code = GetLastError();
    cutAt(h, old);  // the old bytes are untouched: only the tail goes again
    return failCode(failure, code, at.path, true);
  }
  if (!writeRange(h, content, 0, common) || !cutAt(h, content.size()) || !FlushFileBuffers(h))
    return failCode(failure, GetLastError(), at.path, false);
  return true;
}

}  // namespace windowsSave
