#include "long_path_guard.h"

using namespace FX;

bool dialogCanShowFolderOf(const FXString&) { return true; }

FXString folderToOpen(FXWindow*, const FXString& wanted, const FXString& fallback) {
  return FXStat::isDirectory(wanted) ? wanted : fallback;
}

namespace dialogPaths {

FXString typedPath(const FXString& folder, const FXString& typed) { return FXPath::absolute(folder, FXPath::expand(typed)); }

bool isFolder(const FXString& path) { return FXStat::isDirectory(path); }

Typed judgeTyped(FXWindow*, const FXString&, bool) { return Typed::PassOn; }

bool mayOpen(FXWindow*, const FXString&) { return true; }

}  // namespace dialogPaths
