#include "refinement_texts.h"

#include <climits>
#include <cstdint>

#include "compute/constants.h"
#include "number_text.h"

namespace {

// Each kind of cell's form: precision and printf form.
struct Form {
  int precision;
  NumberForm form;
};
constexpr Form kYPlusForm{6, NumberForm::General};   // "%.6G"
constexpr Form kSizeForm{2, NumberForm::Exponent};   // "%.2E"
constexpr Form kRatioForm{6, NumberForm::General};   // "%.6G", after "k = "
constexpr Form kCountForm{1, NumberForm::Fixed};     // "%.1f"
// A count ln(h*(k-1)/y1 + 1)/ln k: |ln| of a double stays below 745, so a
// count has at most four digits before its point.
constexpr int kCountDigits = 4;

std::string text(double value, Form f) { return numberText(value, f.precision, f.form); }
std::string ratioText(double k) { return "k = " + text(k, kRatioForm); }
std::vector<std::string> longest(Form f, int integerDigits = 0) {
  return longestNumberTexts(f.precision, f.form, integerDigits);
}

}  // namespace

RefinementTexts refinementTexts(const RefinementLevels& t) {
  RefinementTexts texts;
  texts.yPlus = text(t.yPlus, kYPlusForm);
  texts.y1 = text(t.y1, kSizeForm);
  for (int i = 0; i < RefinementLevels::kRatios; ++i) texts.ratio[i] = ratioText(t.ratio[i]);
  texts.rows.resize(RefinementLevels::kLevels);
  for (int r = 0; r < RefinementLevels::kLevels; ++r) {
    const RefinementRow& row = t.row[r];
    TableRow& out = texts.rows[static_cast<std::size_t>(r)];
    out.header = std::to_string(row.level);
    out.cells[0] = text(row.cellSize, kSizeForm);
    for (int c = 0; c < RefinementLevels::kRatios; ++c) out.cells[c + 1] = text(row.nodeCount[c], kCountForm);
  }
  return texts;
}

TableTextBounds longestTableTexts() {
  TableTextBounds bounds;
  bounds.yPlus = longest(kYPlusForm);
  bounds.size = longest(kSizeForm);
  for (double k : morvane::kGrowthRatios) bounds.ratio.push_back(ratioText(k));
  bounds.count = longest(kCountForm, kCountDigits);
  // the lowest level, maxRefinement - 5 for the lowest int
  bounds.level = {digitsAsW(std::to_string(std::int64_t{INT_MIN} - (RefinementLevels::kLevels - 1)))};
  return bounds;
}
