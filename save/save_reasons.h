// What a save tells the user in its own words, where the system has none,
// and how long it waits and how often it tries, which the words promise:
// every reason of either platform's save, in this one place.
#pragma once

namespace saveReason {

// Refused before the question, on either platform
constexpr const char* kSystemFile = "a file of the system's own (proc, sysfs), not a document";
constexpr const char* kImmutable = "the file is immutable: nothing may change it (chattr -i lifts that)";
constexpr const char* kAppendOnly = "the file is append-only: it may only grow (chattr -a lifts that)";
// Names Windows refuses or takes for something else, and its read-only and held files
constexpr const char* kColon = "a colon cannot be part of a file name: Windows would write a hidden stream of another file";
constexpr const char* kForbiddenCharacter = "a file name cannot hold any of < > \" | ? * or a control character";
constexpr const char* kDevice = " is a name Windows keeps for a device, with any extension: no file can have it";  // after the name
constexpr const char* kOnlyDots = "a file name cannot be only dots and spaces";
constexpr const char* kFolder = "the name is a folder";
constexpr const char* kReadOnly = "the file is read-only: clear Read-only in its Properties to replace it";
// A file held without sharing: the program's name, or "another program", then the rest.
constexpr const char* kAnotherProgram = "another program";
constexpr const char* kHasItOpenWithoutSharing = " has the file open and lets no other program write it: close it there";
// While the file is written

constexpr const char* kNotRegular = "not a regular file";
constexpr const char* kChanged = "the name was given to another file meanwhile; nothing was written";
// After kChanged where another program's swaps left the user's file under the save's temporary name.
constexpr const char* kNowNamed = "; your file is now named ";
constexpr const char* kInItsFolder = " in the same folder";
// ... and where they gave the new report another name: kExchanged, kNowNamed, the name, kAndTheReport.
constexpr const char* kExchanged = "another program exchanged the names meanwhile";
constexpr const char* kAndTheReport = " and the new report ";
constexpr const char* kBusy = "another program is writing the file";
constexpr const char* kLockedByReader = "another program holds the file locked";
constexpr const char* kHeldOpen = "another program holds the file open and did not let it go";

// What a save waits for, up to 3 s, told as it starts to wait: 300 waits of 10 ms.
constexpr const char* kWaitingForLock = "Waiting for another program that holds the file locked (up to 3 s)";
constexpr const char* kWaitingForHolder = "Waiting for another program to let go of the file (up to 3 s)";
constexpr int kWaitTries = 300;
constexpr int kWaitMs = 10;
// Temporary names a save tries before the folder counts as refusing one.
constexpr int kNameTries = 100;

}  // namespace saveReason
