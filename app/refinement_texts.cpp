#include "refinement_texts.h"

#include "fox_version.h"

using foxver::RealForm;

RefinementTexts refinementTexts(const RefinementLevels& t) {
  RefinementTexts texts;
  texts.yPlus = foxver::fromDouble(t.yPlus, 6, RealForm::General);
  texts.y1 = foxver::fromDouble(t.y1, 2, RealForm::Exponent);
  for (int i = 0; i < RefinementLevels::kRatios; ++i)
    texts.ratio[i] = "k = " + foxver::fromDouble(t.ratio[i], 6, RealForm::General);
  for (int r = 0; r < RefinementLevels::kLevels; ++r) {
    const RefinementRow& row = t.row[r];
    RefinementTexts::Row& out = texts.row[r];
    out.header = foxver::fromLong(row.level);
    out.cells[0] = foxver::fromDouble(row.cellSize, 2, RealForm::Exponent);
    for (int c = 0; c < RefinementLevels::kRatios; ++c)
      out.cells[c + 1] = foxver::fromDouble(row.nodeCount[c], 1, RealForm::Fixed);
  }
  return texts;
}
