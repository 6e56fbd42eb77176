/*
 * Formats computed levels into the strings a table shows, with a fixed precision and form for each
 * kind of number.
 */
#include "refinement_texts.h"

#include "fox_version.h"
#include "number_text.h"

RefinementTexts refinementTexts(const RefinementLevels& t) {
  RefinementTexts texts;
  texts.yPlus = numberText(t.yPlus, 6, DecimalForm::General);
  texts.y1 = numberText(t.y1, 2, DecimalForm::Exponent);
  for (int i = 0; i < RefinementLevels::kRatios; ++i)
    texts.ratio[i] = "k = " + numberText(t.ratio[i], 6, DecimalForm::General);
  for (int r = 0; r < RefinementLevels::kLevels; ++r) {
    const RefinementRow& row = t.row[r];
    RefinementTexts::Row& out = texts.row[r];
    out.header = foxver::fromLong(row.level);
    // A cell size of 0.00123 becomes 1.23E-03.
    out.cells[0] = numberText(row.cellSize, 2, DecimalForm::Exponent);
    // Count c goes to cell c + 1, as cell 0 holds the size.
    for (int c = 0; c < RefinementLevels::kRatios; ++c)
      out.cells[c + 1] = numberText(row.nodeCount[c], 1, DecimalForm::Fixed);
  }
  return texts;
}
