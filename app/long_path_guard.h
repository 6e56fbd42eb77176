// The save dialog's guard: between the toolkit's file dialog and what the
// user types or double-clicks. A name typed in a folder that does not exist
// is refused with a word why (the toolkit would walk up to a folder that
// exists and say nothing); one in a folder the system cannot look at (on
// Linux a path past its 4,096 bytes, which the save still reaches part by
// part) is accepted as it stands. On Windows the toolkit keeps a path in 260
// characters when it looks at it (FXStat, FXFileList): a longer one
// overwrites the stack. There a typed name that makes a longer path, or that
// Windows refuses (a device's name, a colon), is accepted as it stands,
// without the toolkit looking at it (the save then judges it and says why),
// and a folder whose files' paths would be longer is not opened, with a word
// why. On Linux the toolkit takes paths of any length.
#pragma once

#include <fx.h>

#include <memory>

// For a dialog made and created, before it is shown, with its file-name
// field: the guard, to be kept while the dialog lives.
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

// The platform's half (long_path_guard_linux.cpp, _windows.cpp).
namespace dialogPaths {
// The typed name in the folder shown, its environment variables expanded.
FX::FXString typedPath(const FX::FXString& folder, const FX::FXString& typed);
// A folder stands at the path (looked at without the toolkit's buffers).
bool isFolder(const FX::FXString& path);
// No folder stands at the path, as the system says: nothing, or a file.
// False where it cannot be looked at (a path longer than the system's calls
// take here): the save then says whether it can write there.
bool noFolderAt(const FX::FXString& path);
// What becomes of a name typed and accepted: handed on to the toolkit's
// dialog, accepted as it stands, or stopped (the user told why, in owner).
enum class Typed { PassOn, AcceptAsItStands, Stop };
Typed judgeTyped(FX::FXWindow* owner, const FX::FXString& path, bool folder);
// Whether the dialog may open this folder, double-clicked (the user told
// why not, in owner).
bool mayOpen(FX::FXWindow* owner, const FX::FXString& folder);
}  // namespace dialogPaths
