// What the user's locale says about writing numbers, read apart from the
// program's own locale: the toolkit keeps LC_NUMERIC at "C", so that every
// number text and conversion of the program stays in the C form.
#pragma once

#include <string>

#include "text/field_input.h"

// The user's decimal sign and digit-group sign: LC_NUMERIC's as the
// environment sets it (LC_ALL, LC_NUMERIC, LANG) on Linux, the user's
// decimal and digit-grouping symbols on Windows.
NumberLocale userNumberLocale();

// A text the system gave in the user's character set as UTF-8, the form
// the toolkit and the fields hold: on X a key's text comes in the codeset of
// LC_CTYPE (ISO-8859-1 in de_DE, KOI8-R in ru_RU.koi8r; in the C locale its
// bytes above 127 are Latin-1, as X gives them there); on Windows it is
// UTF-8 already. A byte the character set has no character for becomes
// U+FFFD, the replacement character.
std::string inUtf8(const std::string& systemText);
