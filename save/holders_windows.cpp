/*
 * Runs one short Restart Manager session per question: register the path, list its users, end the
 * session; the names found then become the sentence the user reads.
 */
#include "holders_windows.h"

#include <windows.h>

#include <restartmanager.h>

#include <algorithm>

#include "save_reasons.h"
#include "utf16_windows.h"

namespace windowsSave {

std::vector<std::string> programsHolding(const std::wstring& path) {
  std::vector<std::string> names;
  DWORD session = 0;
  WCHAR key[CCH_RM_SESSION_KEY + 1] = {};
  if (RmStartSession(&session, 0, key) != ERROR_SUCCESS) return names;
  LPCWSTR files[] = {path.c_str()};
  std::vector<RM_PROCESS_INFO> found;
  UINT needed = 0, count = 0;
  DWORD reasons = 0;
  if (RmRegisterResources(session, 1, files, 0, nullptr, 0, nullptr) == ERROR_SUCCESS) {
    // asked for the count first; asked again while more programs open it meanwhile
    DWORD result = RmGetList(session, &needed, &count, nullptr, &reasons);
    // With no room in found, the first call gives ERROR_MORE_DATA and needed where a program has
    // the file open; the list may grow before the next call, hence a loop.
    while (result == ERROR_MORE_DATA) {
      found.resize(needed);
      count = needed;
      result = RmGetList(session, &needed, &count, found.data(), &reasons);
    }
    // After a failure the entries in found cannot be relied on, so none is read.
    if (result != ERROR_SUCCESS) count = 0;
  }
  RmEndSession(session);
  for (UINT i = 0; i < count && i < found.size(); ++i) {
    const std::string name = utf16::toUtf8(found[i].strAppName);
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

std::string heldReason(const std::vector<std::string>& programs) {
  std::string who = programs.empty() ? saveReason::kAnotherProgram : programs.front();
  // Only the last name is joined by "or": A, B and C become "A, B or C".
  for (std::size_t i = 1; i < programs.size(); ++i) who += (i + 1 < programs.size() ? ", " : " or ") + programs[i];
  return who + saveReason::kHasItOpenWithoutSharing;
}

}  // namespace windowsSave
