// What a save tells the user in its own words, where the system has none:
// the same on every platform.
#pragma once

namespace saveReason {

constexpr const char* kNotRegular = "not a regular file";
constexpr const char* kChanged = "the name was given to another file meanwhile; nothing was written";
// After kChanged where another program's swaps left the user's file under the save's temporary name.
constexpr const char* kNowNamed = "; your file is now named ";
constexpr const char* kInItsFolder = " in the same folder";
constexpr const char* kBusy = "another program is writing the file";
constexpr const char* kLockedByReader = "another program holds the file locked";
constexpr const char* kHeldOpen = "another program holds the file open and did not let it go";

// What a save waits for, up to 3 s, told as it starts to wait.
constexpr const char* kWaitingForLock = "Waiting for another program that holds the file locked (up to 3 s)";
constexpr const char* kWaitingForHolder = "Waiting for another program to let go of the file (up to 3 s)";

}  // namespace saveReason
