// The program's own words as the user reads them, spelled here once for the
// tests, apart from the constants the program writes them from: a reworded
// or emptied text fails the test that looks for it.
#pragma once

namespace userText {

// What a refused field's note says, after the text it quotes (but the first).
namespace note {
constexpr const char* kEmpty = "No number: the field is empty.";
constexpr const char* kNotANumber = " is not a number: ";
constexpr const char* kTooLarge = " is too large for a number here";
constexpr const char* kTooSmall = " is too close to zero to hold";
constexpr const char* kCouldBe = " could be ";
constexpr const char* kWholeNumber = ": the field takes a whole number from ";
}  // namespace note

// The first words of the note Compute and Output show at a refused field.
constexpr const char* kNotComputed = "Not computed: ";
constexpr const char* kNotSaved = "Not saved: ";

// Why a save did not write, in the program's own words.
namespace reason {
constexpr const char* kNotRegular = "not a regular file";
constexpr const char* kBusy = "another program is writing the file";
constexpr const char* kLockedByReader = "another program holds the file locked";
constexpr const char* kHeldOpen = "another program holds the file open and did not let it go";
constexpr const char* kWaitingForLock = "Waiting for another program that holds the file locked (up to 3 s)";
constexpr const char* kWaitingForHolder = "Waiting for another program to let go of the file (up to 3 s)";
constexpr const char* kChanged = "the name was given to another file meanwhile; nothing was written";
constexpr const char* kSystemFile = "a file of the system's own (proc, sysfs), not a document";
constexpr const char* kImmutable = "the file is immutable: nothing may change it (chattr -i lifts that)";
constexpr const char* kAppendOnly = "the file is append-only: it may only grow (chattr -a lifts that)";
// Windows' names
constexpr const char* kColon = "a colon cannot be part of a file name: Windows would write a hidden stream of another file";
constexpr const char* kForbiddenCharacter = "a file name cannot hold any of < > \" | ? * or a control character";
constexpr const char* kDevice = " is a name Windows keeps for a device, with any extension: no file can have it";
constexpr const char* kOnlyDots = "a file name cannot be only dots and spaces";
constexpr const char* kFolder = "the name is a folder";
constexpr const char* kReadOnly = "the file is read-only: clear Read-only in its Properties to replace it";
constexpr const char* kHeldWithoutSharing = "another program has the file open and lets no other program write it: close it there";
}  // namespace reason

// What a failed save says of the file, last in its box.
namespace fileState {
constexpr const char* kAsItWas = "The file is as it was.";
constexpr const char* kNoneWritten = "No file was written.";
constexpr const char* kEarlierLost = "The file's earlier content is lost: it may hold an incomplete report.";
constexpr const char* kMayBeIncomplete = "The file may hold an incomplete report.";
constexpr const char* kNotChecked = "What the file holds now could not be checked: look at it before you use it.";
}  // namespace fileState

}  // namespace userText
