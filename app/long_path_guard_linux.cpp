#include "long_path_guard.h"

std::unique_ptr<FX::FXObject> guardLongPaths(FX::FXFileDialog*, FX::FXTextField*) { return nullptr; }

bool dialogCanShowFolderOf(const FX::FXString&) { return true; }
