// The toolkit's file dialog on Windows keeps a path in 260 characters when
// it looks at it (FXStat, FXFileList): a longer one overwrites the stack.
// There a typed name that makes a longer path, or that Windows refuses (a
// device's name, a colon), is accepted as it stands, without the toolkit
// looking at it (the save then judges it and says why), and a folder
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

// The path the user chose in the dialog: the name typed (environment
// variables in it expanded, as the toolkit expands them) in the folder
// shown, whole at any length. On Windows the toolkit's own getFilename
// expands it through a buffer of 2048 bytes and cuts a longer path.
FX::FXString chosenPath(FX::FXFileDialog* dialog, FX::FXTextField* name);

// The folder the dialog is to open in: wanted where it is a folder still,
// else fallback; and fallback too where the dialog cannot show it (on
// Windows: its files' paths past 260 characters, which the toolkit's own
// look at it would overflow), the user told why in a box of owner's first.
FX::FXString folderToOpen(FX::FXWindow* owner, const FX::FXString& wanted, const FX::FXString& fallback);
