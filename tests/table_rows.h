// The level rows of the report as the window's table holds them: the table's
// own texts for a computed table, without a display.
#pragma once

#include <string>
#include <vector>

#include "app/refinement_texts.h"
#include "report/report_text.h"

inline std::vector<ReportRow> tableRowsOf(const RefinementLevels& levels) {
  const RefinementTexts texts = refinementTexts(levels);
  std::vector<ReportRow> rows;
  for (const RefinementTexts::Row& r : texts.row) {
    ReportRow row;
    row.header = r.header.text();
    for (int c = 0; c < 4; ++c) row.cells[c] = r.cells[c].text();
    rows.push_back(row);
  }
  return rows;
}
