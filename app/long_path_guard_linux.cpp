#include "long_path_guard.h"

std::unique_ptr<FX::FXObject> guardLongPaths(FX::FXFileDialog*, FX::FXTextField*) { return nullptr; }

bool dialogCanShowFolderOf(const FX::FXString&) { return true; }

FX::FXString chosenPath(FX::FXFileDialog* dialog, FX::FXTextField*) { return dialog->getFilename(); }

FX::FXString folderToOpen(FX::FXWindow*, const FX::FXString& wanted, const FX::FXString& fallback) {
  return FX::FXStat::isDirectory(wanted) ? wanted : fallback;
}
