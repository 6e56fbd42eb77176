// Sizes from the fonts in use: every field wide enough for the longest text
// its value can show, the refinement table's columns for their widest texts
// (the forms of text/refinement_texts.h). Called once the fonts exist (after the
// widgets are created), so that they hold for whatever font the user set.
#pragma once

#include <fx.h>

// Widens every number field under root to the longest text of its kind:
// "%.6G" of any double ("-8.88888E-308", "-NAN"), a temperature the program
// derives in its 17 digits, any int ("-2147483648"), and the text it shows.
// Never narrows a field.
void fitFieldsToTheirValues(FX::FXWindow* root);

// Widens the table's columns and row header to the widest of their fixed
// texts and of the texts their numbers can take, and heightens its rows and
// column header to their fonts' lines. Never narrows or lowers one.
void fitTableToItsTexts(FX::FXTable* table);
