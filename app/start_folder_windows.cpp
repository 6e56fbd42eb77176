#include "start_folder.h"

#include <shlobj.h>
#include <windows.h>

#include <string>

FX::FXString startFolder() {
  PWSTR documents = nullptr;
  std::string folder;
  if (SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &documents) == S_OK && documents) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, documents, -1, nullptr, 0, nullptr, nullptr);
    if (bytes > 1) {
      folder.assign(static_cast<std::size_t>(bytes), '\0');
      WideCharToMultiByte(CP_UTF8, 0, documents, -1, &folder[0], bytes, nullptr, nullptr);
      folder.resize(static_cast<std::size_t>(bytes - 1));  // without the closing zero
    }
  }
  CoTaskMemFree(documents);
  return folder.empty() ? FX::FXSystem::getCurrentDirectory() : FX::FXString(folder.c_str());
}
