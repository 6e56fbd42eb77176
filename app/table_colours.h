// The refinement table's colours in the user's scheme, the faded text of
// results from other inputs and the mark of a refused field, each kept
// legible: at least 4.5:1 against its background, the WCAG AA contrast for
// normal text; and the lines that show where a control is, at least 3:1.
#pragma once

#include <fx.h>

constexpr double kLegibleContrast = 4.5;  // WCAG 2 AA, normal text
constexpr double kOutlineContrast = 3.0;  // WCAG 2.1 AA, non-text contrast of a control's parts

// WCAG 2 contrast ratio of two opaque colours, 1 to 21.
double contrastRatio(FX::FXColor a, FX::FXColor b);

struct TableColours {
  FX::FXColor back;         // behind the cells
  FX::FXColor cell[2][2];   // by parity of row and column
  FX::FXColor text;
};

// In a light scheme (the user's background lighter than its text): white
// and the three pastels by parity. In a dark one: the same pattern in tints
// of the user's background. The text is the user's, or black or white where
// the user's would fall below the legible contrast on a cell.
TableColours tableColours(FX::FXColor userBack, FX::FXColor userText);

// The text colour of results shown as out of date: the text moved as far
// towards the first background as it can go while keeping the legible
// contrast against every one of the backgrounds.
FX::FXColor fadedText(FX::FXColor text, const FX::FXColor* backs, int count);

// The mark of a field whose text reads as no number: a red at the legible
// contrast against the background it stands on.
FX::FXColor markColour(FX::FXColor back);

// A line that shows where a control is (a frame, a radio's ring and dot, the
// table's grid): the toolkit's colour where it has the outline contrast
// against every one of the backgrounds, else that colour moved towards
// black (on a light first background) or white (on a dark one) until it has.
FX::FXColor outlineColour(FX::FXColor wanted, const FX::FXColor* backs, int count);
