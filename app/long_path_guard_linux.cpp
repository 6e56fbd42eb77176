/*
 * Passes every folder and typed path on to the file dialog whatever its length; only the folder
 * tests ask the file system.
 */
#include "long_path_guard.h"

#include <sys/stat.h>

#include <cerrno>

using namespace FX;

bool dialogCanShowFolderOf(const FXString&) { return true; }

FXString folderToOpen(FXWindow*, const FXString& wanted, const FXString& fallback) {
  return FXStat::isDirectory(wanted) ? wanted : fallback;
}

namespace dialogPaths {

FXString typedPath(const FXString& folder, const FXString& typed) { return FXPath::absolute(folder, FXPath::expand(typed)); }

bool isFolder(const FXString& path) { return FXStat::isDirectory(path); }

bool noFolderAt(const FXString& path) {
  struct stat st;
  if (stat(path.text(), &st) == 0) return !S_ISDIR(st.st_mode);
  // Other failures, such as EACCES, give false: they leave open whether a folder is there, while
  // these two errors settle it.
  return errno == ENOENT || errno == ENOTDIR;
}

Typed judgeTyped(FXWindow*, const FXString&, bool) { return Typed::PassOn; }

bool mayOpen(FXWindow*, const FXString&) { return true; }

}  // namespace dialogPaths
