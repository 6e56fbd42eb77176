#include "report_dialog.h"

#include <memory>
#include <vector>

#include "compute/flow_case.h"
#include "report_file.h"
#include "report_text.h"

using namespace FX;

namespace {

std::string text(const FXString& s) { return std::string(s.text(), static_cast<std::size_t>(s.length())); }

// The level rows 2 .. tableRows+1, as far as the table has them.
std::vector<ReportRow> levelRows(const FlowCase& flow, const FXTable* table) {
  std::vector<ReportRow> rows;
  for (FXint r = 2; r - 1 <= flow.tableRows && r < table->getNumRows(); ++r) {
    ReportRow row;
    row.header = text(table->getRowText(r));
    for (FXint c = 0; c < 4; ++c) row.cells[c] = text(table->getItemText(r, c));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

bool writeReport(const FXString& path, FlowCase& flow, const FXTable* table, std::string& error) {
  return replaceFileContent(text(path), reportText(flow, levelRows(flow, table)), error);
}

void saveReportAs(FXWindow* owner, FlowCase& flow, const FXTable* table) {
  std::unique_ptr<FXFileDialog> dialog(new FXFileDialog(owner, "Save file", 0, 0, 0, 500, 300));
  dialog->setPatternList("All Files (*)\nMorvane, output Files (*.out)");
  dialog->setDirectory(".");
  if (!dialog->execute(PLACEMENT_CURSOR)) return;  // cancelled: no file is touched
  const FXString path = dialog->getFilename();
  std::string error;
  if (!writeReport(path, flow, table, error))
    FXMessageBox::error(owner, MBOX_OK, "Save file", "The report could not be written to\n%s\n\n%s",
                        path.text(), error.c_str());
}
