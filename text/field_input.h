// What a number field makes of the text the user types or pastes into it:
// the user's way of writing a number turned into the field's own, and a note
// that names what the field refuses and why.
#pragma once

#include <string>

// The text to insert: the spaces of digit groups dropped (space, tab,
// no-break, figure, thin, hair and narrow no-break spaces, as locales and
// other programs write them) and, where the user's locale writes decimals
// with a comma, every comma made the decimal point ".". Elsewhere a comma
// stays, for the field to refuse: "1,000" is a thousand there, not one.
std::string fieldInput(const std::string& typed, bool decimalComma);

// The note shown when inserting piece (as fieldInput made it) would leave
// the field reading tentative, which the field's syntax refuses.
std::string refusalNote(const std::string& piece, const std::string& tentative, bool decimalComma);

// The int a field's text reads as: the sign and digits before the first
// other character, converted in 64 bits and narrowed to the int's 32 as the
// Linux toolkit's strtol and cast do (2147483648 reads -2147483648,
// 4294967297 reads 1), on every platform (Windows' long has 32 bits).
int fieldInt(const std::string& text);
