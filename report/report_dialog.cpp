/*
 * Writes the report to a file, either straight to a given path or through a FOX file dialog. The
 * dialog's way opens the chosen name as a target, asks before replacing an existing file, and then
 * writes to that same target; a failure ends in a message about the file's state. Both ways take
 * the level rows from the table's displayed texts and the rest from the record.
 */
#include "report_dialog.h"

#include <memory>
#include <string>
#include <vector>

#include "compute/flow_case.h"
#include "display_path.h"
#include "report_text.h"

using namespace FX;

namespace {

std::string text(const FXString& s) { return std::string(s.text(), static_cast<std::size_t>(s.length())); }

// The level rows 2 .. tableRows+1, as far as the table has them.
std::vector<ReportRow> levelRows(const FlowCase& flow, const FXTable* table) {
  std::vector<ReportRow> rows;
  // With tableRows 6, r runs from 2 to 7; the second bound stops the loop early when the grid has
  // fewer rows than the record says.
  for (FXint r = 2; r - 1 <= flow.tableRows && r < table->getNumRows(); ++r) {
    ReportRow row;
    row.header = text(table->getRowText(r));
    for (FXint c = 0; c < 4; ++c) row.cells[c] = text(table->getItemText(r, c));
    rows.push_back(row);
  }
  return rows;
}

// The dialog's file-name field: the text field that the file selector takes its name from.
FXTextField* fileNameField(FXWindow* root) {
  // Searches depth first, testing each widget before its own children; null when no field fits.
  for (FXWindow* w = root->getFirst(); w; w = w->getNext()) {
    if (w->isMemberOf(FXMETACLASS(FXTextField)) && w->getTarget() &&
        w->getTarget()->isMemberOf(FXMETACLASS(FXFileSelector)))
      return static_cast<FXTextField*>(w);
    if (FXTextField* found = fileNameField(w)) return found;
  }
  return nullptr;
}

// The label must match exactly; a button with any other caption is passed over, and the result may
// be null.
FXButton* buttonNamed(FXWindow* root, const FXString& label) {
  for (FXWindow* w = root->getFirst(); w; w = w->getNext()) {
    if (w->isMemberOf(FXMETACLASS(FXButton)) && static_cast<FXButton*>(w)->getText() == label)
      return static_cast<FXButton*>(w);
    if (FXButton* found = buttonNamed(w, label)) return found;
  }
  return nullptr;
}

// "Yes" replaces the file; "No", which has the keyboard and Return, leaves it.
bool askToReplace(FXWindow* owner, const FXString& path) {
  const std::string question = "The file\n" + displayPath(text(path)) + "\nexists already. Replace it?";
  FXMessageBox box(owner, "Save file", question.c_str(), nullptr, MBOX_YES_NO);
  box.create();
  FXButton* yes = buttonNamed(&box, "Yes");
  FXButton* no = buttonNamed(&box, "No");
  // If either button was not found, the box keeps its own default button and the question is still
  // asked.
  if (yes && no) {
    yes->setButtonStyle(yes->getButtonStyle() & ~BUTTON_INITIAL);
    yes->setDefault(false);
    no->setButtonStyle(no->getButtonStyle() | BUTTON_INITIAL);
    no->setFocus();
    no->setDefault(true);
  }
  // Closing the box without an answer counts as "No".
  return box.execute(PLACEMENT_OWNER) == MBOX_CLICKED_YES;
}

void tellFailure(FXWindow* owner, const FXString& path, const WriteFailure& failure, bool existed) {
  const char* state = failure.fileAsBefore ? (existed ? "The file is as it was." : "No file was written.")
                      : existed            ? "The file's earlier content is lost: it may hold an incomplete report."
                                           : "The file may hold an incomplete report.";
  const std::string message = "The report could not be written to\n" + displayPath(text(path)) + "\n\nReason: " +
                              failure.reason + "\n" + state;
  // The message goes in as an argument, not as the format, because a path or reason may contain a
  // percent sign.
  FXMessageBox::error(owner, MBOX_OK, "Save file", "%s", message.c_str());
}

}  // namespace

bool writeReport(const FXString& path, FlowCase& flow, const FXTable* table, WriteFailure& failure) {
  return replaceFileContent(text(path), reportText(flow, levelRows(flow, table)), failure);
}

void saveReportAs(FXWindow* owner, FlowCase& flow, const FXTable* table) {
  std::unique_ptr<FXFileDialog> dialog(new FXFileDialog(owner, "Save file", 0, 0, 0, 500, 300));
  dialog->setPatternList("All Files (*)\nMorvane, output Files (*.out)");
  dialog->setDirectory(".");
  dialog->create();
  if (FXTextField* name = fileNameField(dialog.get())) name->setFocus();  // a typed name and Return save at once
  if (!dialog->execute(PLACEMENT_CURSOR)) return;  // cancelled: no file is touched
  const FXString path = dialog->getFilename();
  for (;;) {
    // Target and failure are made anew on each round, so after a change the same path is resolved
    // again from the start.
    ReportTarget target;  // the file the name leads to now: asked about, and the one written
    WriteFailure failure;
    if (!target.open(text(path), failure)) return tellFailure(owner, path, failure, target.nameTaken());
    if (target.exists()) {
      if (!askToReplace(owner, path)) return;
      // The name can change while the question is open, so a "Yes" counts only if the target is
      // still the one asked about.
      if (!target.unchanged()) continue;  // the name leads elsewhere now: ask about that
    }
    // The text is built only once the user has agreed: reportText takes the record by non-const
    // reference, and a cancelled save should not reach it.
    if (!target.write(reportText(flow, levelRows(flow, table)), failure))
      tellFailure(owner, path, failure, target.nameTaken());
    return;
  }
}
