// Every C++ spelling and behaviour that differs between FOX 1.6 (built
// against here) and 1.7; the code uses these names, never the spellings:
//   FXbool FALSE, TRUE                      ->  false, true
// The build names the 1.6 package (pkg-config fox, reswrap-1.6) in CMakeLists.txt.
#pragma once

#include <fx.h>

namespace foxver {

// FOX 1.6's text field takes no horizontal justification as left; the text
// is centred where none is given, as the toolkit documents it.
inline void centreText(FX::FXTextField* field) { field->setJustify(field->getJustify() & ~FX::JUSTIFY_HZ_APART); }

constexpr FX::FXbool kNoNotify = FALSE;  // table edits made without telling the target
constexpr FX::FXbool kNotify = TRUE;     // ... and telling it, as a user's edit does
constexpr FX::FXbool kSync = TRUE;       // a flush that waits for the X server

}  // namespace foxver
