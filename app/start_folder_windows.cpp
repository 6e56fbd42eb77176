/*
 * Asks the shell for the Documents folder, falling back to the working directory on failure or
 * empty text.
 */
#include "start_folder.h"

#include <shlobj.h>
#include <windows.h>

#include <string>

#include "save/utf16_windows.h"

FX::FXString startFolder() {
  PWSTR documents = nullptr;
  std::string folder;
  if (SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &documents) == S_OK && documents)
    folder = utf16::toUtf8(documents);
  // Needed after a failed call too; null is accepted.
  CoTaskMemFree(documents);
  return folder.empty() ? FX::FXSystem::getCurrentDirectory() : FX::FXString(folder.c_str());
}
