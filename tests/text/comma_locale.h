// The C library's numbers in a locale that writes decimals with a comma,
// for checking that what we write does not follow the locale.
#pragma once

#include <string>

// Sets LC_NUMERIC to a German locale. Returns "" when it is in use, else
// why this machine has none.
std::string useCommaLocale();

// Sets LC_NUMERIC back to "C".
void leaveCommaLocale();
