// What the mount table says about a file the rename road would replace:
// where else it shows, and whether it lies in a layer of an overlay.
#pragma once

#include <sys/stat.h>

namespace linuxSave {

// The file shows at a mount point of its own somewhere (a bind mount of it,
// a container's volume): a new file swapped in under one of its names would
// leave the old text under the others. Each mount of a part of a file
// system (not its root) is judged by what its mount point is: the same
// device and inode as the file (the device numbers of the mount table differ
// from a file's on btrfs and overlayfs). A mount point the user cannot look
// at counts where it shows the file or its folder: a mount of that part of
// the file's own file system (the mount table's device of the file's mount
// and its root there), or of any where the file's mount or its path in it
// is not known. A table that cannot be read whole counts as one.
bool mountedAnywhere(int fd, const struct stat& file);

// The folder is a layer of a mounted overlay (its lowerdir, upperdir or
// workdir in the mount table), or lies inside one: the overlay holds on to
// the file it found there, so a new file swapped in under the name would
// leave the old text showing through the overlay, where a write in place
// shows the new one. A table that cannot be read whole counts as one.
bool inOverlayLayer(int folder);

}  // namespace linuxSave
