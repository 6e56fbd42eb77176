/*
 * Judges and reshapes Windows paths as plain text before a save, except where systemForm asks the
 * system to make a path whole. One root scan tells the refusal check and the trimming of a last
 * part where names begin, so a drive's colon is not judged as part of a name. The refusal check
 * also calls the trimming, to find a last part that would vanish altogether. No state is kept
 * between calls.
 */
#include "names_windows.h"

#include "save_reasons.h"
#include "utf16_windows.h"

#include <windows.h>

#include <cwctype>

namespace windowsSave {

using namespace saveReason;

namespace {

// Where the parts after the root start: past "C:", "C:\", "\\server\share\",
// "\\?\C:\" or "\\?\UNC\server\share\".
std::size_t rootLength(const std::wstring& p) {
  auto separator = [&](std::size_t i) { return i < p.size() && (p[i] == L'\\' || p[i] == L'/'); };
  std::size_t at = 0;
  if (p.rfind(L"\\\\?\\UNC\\", 0) == 0) {
    at = 8;
  } else if (p.rfind(L"\\\\?\\", 0) == 0) {
    at = 4;
  } else if (separator(0) && separator(1)) {  // \\server\share
    at = 2;
  } else {
    if (p.size() >= 2 && p[1] == L':' && std::iswalpha(p[0])) at = 2;
    // "C:\a" gives 3, "C:a" gives 2, "\a" gives 1 and "a" gives 0.
    return separator(at) ? at + 1 : at;
  }
  if (at == 4 && p.size() >= at + 2 && p[at + 1] == L':') return separator(at + 2) ? at + 3 : at + 2;
  for (int parts = 0; parts < 2 && at < p.size(); ++parts) {  // the server and the share
    while (at < p.size() && !separator(at)) ++at;
    if (separator(at)) ++at;
  }
  return at;
}

// "CON", "aux.txt", "com1 .log", "CONIN$", "COM\u00B9": a device's name
// before any extension; the ports' numbers 1 to 9 and the superscript
// digits 1, 2 and 3, which Windows takes for them too.
bool reservedName(const std::wstring& part) {
  // Cut at the first dot, not the last, so "aux.tar.gz" is still judged as "aux".
  std::wstring base = part.substr(0, part.find(L'.'));
  while (!base.empty() && base.back() == L' ') base.pop_back();
  for (wchar_t& c : base) c = static_cast<wchar_t>(std::towupper(c));
  for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"})
    if (base == device) return true;
  // The length test lets "COM10" and a bare "COM" through.
  const bool port = base.size() == 4 && (base.rfind(L"COM", 0) == 0 || base.rfind(L"LPT", 0) == 0);
  return port && ((base[3] >= L'1' && base[3] <= L'9') || base[3] == L'\u00B9' || base[3] == L'\u00B2' ||
                  base[3] == L'\u00B3');
}

}  // namespace

std::string nameRefusal(const std::wstring& path) {
  std::size_t from = rootLength(path);
  // A trailing separator leaves from equal to the size: one empty part is looked at, which passes,
  // and the next step ends the loop.
  while (from <= path.size()) {
    std::size_t end = path.find_first_of(L"\\/", from);
    if (end == std::wstring::npos) end = path.size();
    const std::wstring part = path.substr(from, end - from);
    if (part.find(L':') != std::wstring::npos)
      return kColon;
    for (wchar_t c : part)
      if (c < 32 || std::wstring(L"<>\"|?*").find(c) != std::wstring::npos)
        return kForbiddenCharacter;
    // Folder parts are judged too: "C:\con\a.txt" is refused, with "CON" in the message.
    if (reservedName(part)) {
      std::wstring base = part.substr(0, part.find(L'.'));
      while (!base.empty() && base.back() == L' ') base.pop_back();
      for (wchar_t& c : base) c = static_cast<wchar_t>(std::towupper(c));
      return utf16::toUtf8(base) + kDevice;
    }
    from = end + 1;
  }
  // "C:\a\..." is trimmed to "C:\a\", which leaves no last part, while a path that itself ends in
  // a separator is let through.
  const std::wstring last = nameWindowsGives(path);
  const std::size_t slash = last.find_last_of(L"\\/");
  const std::wstring lastPart = slash == std::wstring::npos ? last : last.substr(slash + 1);
  if (lastPart.empty() && !path.empty() && path.back() != L'\\' && path.back() != L'/')
    return kOnlyDots;
  return "";
}

std::wstring nameWindowsGives(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  const std::size_t start = slash == std::wstring::npos ? rootLength(path) : slash + 1;
  const std::wstring part = path.substr(start);
  // These two name folders; trimming their dots would change where the path leads.
  if (part == L"." || part == L"..") return path;
  std::size_t end = path.size();
  while (end > start && (path[end - 1] == L'.' || path[end - 1] == L' ')) --end;
  return path.substr(0, end);
}

bool systemForm(const std::wstring& path, std::wstring& out) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return false;
  std::wstring full(size, L'\0');
  const DWORD n = GetFullPathNameW(path.c_str(), size, &full[0], nullptr);
  // The first call counts the terminating null and a successful second one does not, so n reaches
  // size only if the path grew in between, as when the current folder changed.
  if (n == 0 || n >= size) return false;
  full.resize(n);
  // room for a temporary file's name beside it ("\morXXXX.TMP") within the old limit
  if (full.size() + 13 < MAX_PATH || full.rfind(L"\\\\?\\", 0) == 0) {
    // With MAX_PATH at 260, a full path of up to 246 characters goes out unprefixed.
    out = full;
  } else if (full.rfind(L"\\\\", 0) == 0) {
    out = L"\\\\?\\UNC\\" + full.substr(2);
  } else {
    // The prefix goes on last because Windows no longer resolves ".." or turns "/" into "\" behind
    // it.
    out = L"\\\\?\\" + full;
  }
  return true;
}

std::wstring withoutLongPrefix(std::wstring path) {
  // The longer prefix is tested first, since the shorter one matches it too and would leave
  // "UNC\server\share".
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) path.replace(0, 8, L"\\\\");
  else if (path.rfind(L"\\\\?\\", 0) == 0) path.erase(0, 4);
  return path;
}

}  // namespace windowsSave
