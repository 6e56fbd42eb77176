// The toolkit's file dialog on Windows keeps a path in 260 characters when
// it looks at it (FXStat, FXFileList): a longer one overwrites the stack.
// There a typed name that makes a longer path is accepted as it stands,
// without the toolkit looking at it (the save then judges it), and a folder
// whose files' paths would be longer is not opened, with a word why. On
// Linux the toolkit takes paths of any length: nothing is guarded.
#pragma once

#include <fx.h>

#include <memory>

// For a dialog made and created, before it is shown, with its file-name
// field: the guard, to be kept while the dialog lives (none on Linux).
std::unique_ptr<FX::FXObject> guardLongPaths(FX::FXFileDialog* dialog, FX::FXTextField* name);

// Whether the toolkit's dialog can be shown the folder of this path (on
// Windows: its files' paths within its 260 characters).
bool dialogCanShowFolderOf(const FX::FXString& path);
