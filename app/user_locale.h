// What the user's locale says about writing numbers, read apart from the
// program's own locale: the toolkit keeps LC_NUMERIC at "C", so that every
// number text and conversion of the program stays in the C form.
#pragma once

#include "text/field_input.h"

// The user's decimal sign and digit-group sign: LC_NUMERIC's as the
// environment sets it (LC_ALL, LC_NUMERIC, LANG) on Linux, the user's
// decimal and digit-grouping symbols on Windows.
NumberLocale userNumberLocale();
