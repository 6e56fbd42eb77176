#include "refinement_texts.h"

#include "number_text.h"

RefinementTexts refinementTexts(const RefinementLevels& t) {
  RefinementTexts texts;
  texts.yPlus = numberText(t.yPlus, 6, NumberForm::General);
  texts.y1 = numberText(t.y1, 2, NumberForm::Exponent);
  for (int i = 0; i < RefinementLevels::kRatios; ++i)
    texts.ratio[i] = "k = " + numberText(t.ratio[i], 6, NumberForm::General);
  texts.rows.resize(RefinementLevels::kLevels);
  for (int r = 0; r < RefinementLevels::kLevels; ++r) {
    const RefinementRow& row = t.row[r];
    TableRow& out = texts.rows[static_cast<std::size_t>(r)];
    out.header = std::to_string(row.level);
    out.cells[0] = numberText(row.cellSize, 2, NumberForm::Exponent);
    for (int c = 0; c < RefinementLevels::kRatios; ++c)
      out.cells[c + 1] = numberText(row.nodeCount[c], 1, NumberForm::Fixed);
  }
  return texts;
}
