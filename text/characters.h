// The characters of a typed or pasted number as the field's reading rule
// sees them: UTF-8 taken apart, the invisible and space characters people
// paste, the minus signs, and the look-alikes a note names.
#pragma once

#include <string>
#include <utility>

// One UTF-8 character of s at `at`: its code point and length; a byte that
// starts no valid character stands for itself, one byte long.
std::pair<char32_t, std::size_t> characterAt(const std::string& s, std::size_t at);

// Format characters, invisible, that pasted text carries from web pages
// and documents: the soft hyphen, the Arabic letter mark, the Mongolian
// vowel separator, zero-width spaces and joiners, direction marks and
// embeddings, the word joiner and invisible operators, the byte-order mark.
bool isFormatCharacter(char32_t c);

// Unicode's space separators beside the plain, no-break, figure, thin and
// narrow no-break spaces: the Ogham space mark, the en and em quads and
// spaces, three- to six-per-em, the punctuation and hair spaces, the medium
// mathematical space, the ideographic space.
bool isOtherSpace(char32_t c);

// The minus signs Unicode's lenient number parsing takes (CLDR's set): the
// minus sign U+2212, the figure dash U+2012, the superscript and subscript
// minus U+207B and U+208B, the heavy minus U+2796, the small and full-width
// hyphen-minus U+FE63 and U+FF0D.
bool isMinusSign(char32_t c);

// "U+2013".
std::string codePoint(char32_t c);

// What a character no number holds is, and what to type instead, where it
// looks like a sign, a digit or an exponent's letter: "the dash – (U+2013)
// is not a minus sign: type -.", "٣ (U+0663) is an Arabic-Indic digit: type
// 3.", "the Cyrillic letter е (U+0435) is not the e of an exponent: type
// e."; empty for any other. character: c in UTF-8.
std::string lookAlikeNote(char32_t c, const std::string& character);
