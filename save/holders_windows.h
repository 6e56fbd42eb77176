// The programs that have a file open, as Windows' Restart Manager names
// them, and the reason a save gives when one of them lets no other program
// write the file.
#pragma once

#include <string>
#include <vector>

namespace windowsSave {

// The names of the programs that have the file at path open, as the user
// knows them ("Notepad"), each once; empty where the system cannot tell.
std::vector<std::string> programsHolding(const std::wstring& path);

// "Notepad has the file open and lets no other program write it: close it
// there"; "Notepad or Excel has ..." where several have it open (which of
// them refuses sharing the system does not say); "another program has ..."
// where none is known.
std::string heldReason(const std::vector<std::string>& programs);

}  // namespace windowsSave
