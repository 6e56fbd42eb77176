// What the user's locale says about writing numbers, read apart from the
// program's own locale: the toolkit keeps LC_NUMERIC at "C", so that every
// number text and conversion of the program stays in the C form.
#pragma once

// Whether the user writes decimals with a comma: LC_NUMERIC's decimal point
// as the environment sets it (LC_ALL, LC_NUMERIC, LANG) on Linux, the
// user's decimal symbol on Windows.
bool userWritesDecimalComma();
