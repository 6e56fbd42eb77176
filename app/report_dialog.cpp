#include "report_dialog.h"

#include <memory>
#include <string>
#include <vector>

#include "compute/flow_case.h"
#include "desktop_font.h"
#include "display_path.h"
#include "field_note.h"
#include "long_path_guard.h"
#include "refinement_table.h"
#include "start_folder.h"
#include "widget_search.h"
#include "work_area.h"
#include "text/report_text.h"

using namespace FX;

namespace {

std::string text(const FXString& s) { return std::string(s.text(), static_cast<std::size_t>(s.length())); }

// The report of the record and the table's level rows, as the save writes
// it; the record left as a report leaves it (its working level).
std::string reportOf(FlowCase& flow, const FXTable* table) {
  const std::vector<TableRow> rows = levelRows(flow, table);
  leaveReportedLevel(flow, reportedRows(flow, rows));
  return reportText(flow, rows);
}

// The dialog's file-name field: the text field that the file selector takes its name from.
FXTextField* fileNameField(FXWindow* root) {
  FXTextField* found = nullptr;
  forEachWidget(root, [&found](FXWindow* w) {
    if (!found && w->isMemberOf(FXMETACLASS(FXTextField)) && w->getTarget() &&
        w->getTarget()->isMemberOf(FXMETACLASS(FXFileSelector)))
      found = static_cast<FXTextField*>(w);
  });
  return found;
}

// In a question, the answer that changes nothing has the keyboard and
// Return; the other is no longer the default.
void makeDefault(FXButton* safe, FXButton* other) {
  other->setButtonStyle(other->getButtonStyle() & ~BUTTON_INITIAL);
  other->setDefault(false);
  safe->setButtonStyle(safe->getButtonStyle() | BUTTON_INITIAL);
  safe->setFocus();
  safe->setDefault(true);
}

// "Yes" replaces the file; "No", the default, leaves it.
bool askToReplace(FXWindow* owner, const FXString& path) {
  const FXString question = "The file\n" + displayPath(path) + "\nexists already. Replace it?";
  FXMessageBox box(owner, "Save file", question, nullptr, MBOX_YES_NO);
  box.create();
  FXButton* yes = buttonWithText(&box, "Yes");
  FXButton* no = buttonWithText(&box, "No");
  if (yes && no) makeDefault(no, yes);
  return box.execute(PLACEMENT_OWNER) == MBOX_CLICKED_YES;
}

// A message box whose three buttons are named anew (the toolkit's boxes
// have only fixed names); the first is the default.
void nameButtons(FXMessageBox& box, const char* yes, const char* no) {
  box.create();
  if (FXButton* b = buttonWithText(&box, "Yes")) b->setText(yes);
  if (FXButton* b = buttonWithText(&box, "No")) b->setText(no);
}

// "Save anyway" writes a report whose values include non-numbers or zeros
// from an underflow; "Cancel", the default, writes none.
bool askToSaveOddValues(FXWindow* owner, const std::vector<std::string>& nonNumbers,
                        const std::vector<std::string>& underflows) {
  const FXString question = ("The report would hold " + oddValuesText(nonNumbers, underflows) + ".\n" +
                             (nonNumbers.empty() ? "" : "A solver or a script may read them as numbers. ") +
                             "Save anyway?").c_str();
  FXMessageBox box(owner, "Save file", question, nullptr, MBOX_OK_CANCEL);
  box.create();
  FXButton* save = buttonWithText(&box, "OK");
  FXButton* cancel = buttonWithText(&box, "Cancel");
  if (save && cancel) {
    save->setText("&Save anyway");
    makeDefault(cancel, save);
  }
  return box.execute(PLACEMENT_OWNER) == MBOX_CLICKED_OK;
}

void tellFailure(FXWindow* owner, const FXString& path, const WriteFailure& failure, bool existed) {
  const char* state = !failure.checked      ? fileState::kNotChecked
                      : failure.fileAsBefore ? (existed ? fileState::kAsItWas : fileState::kNoneWritten)
                      : existed              ? fileState::kEarlierLost
                                             : fileState::kMayBeIncomplete;
  const FXString message = "The report could not be written to\n" + displayPath(path) + "\n\n" +
                           displayText(FXString("Reason: ") + failure.reason.c_str()) + "\n" + displayText(state);
  FXMessageBox::error(owner, MBOX_OK, "Save file", "%s", message.text());
}

}  // namespace

bool writeReport(const FXString& path, FlowCase& flow, const FXTable* table, WriteFailure& failure) {
  return replaceFileContent(text(path), reportOf(flow, table), failure);
}

OutOfDateAnswer askAboutOutOfDateResults(FXWindow* owner, const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  const FXString question = ("The results are from other inputs than those shown: " + list + ". Compute before saving?").c_str();
  FXMessageBox box(owner, "Save file", question, nullptr, MBOX_YES_NO_CANCEL);
  nameButtons(box, "&Compute and save", "&Save as shown");
  switch (box.execute(PLACEMENT_OWNER)) {
    case MBOX_CLICKED_YES: return OutOfDateAnswer::ComputeAndSave;
    case MBOX_CLICKED_NO: return OutOfDateAnswer::SaveAsShown;
    default: return OutOfDateAnswer::Cancel;  // "Cancel", Escape, the window's close button
  }
}

namespace {

enum class Saved { Done, ChooseAgain };

constexpr const char* kProposedName = "Morvane.out";  // as the Output button names it
FXString lastReportFolder;  // the folder of the last report saved in this run; empty: none yet

// The dialog's size grown with the font (at 192 dpi as many rows of files
// as at 96), within the work area.
void fitToFontAndWorkArea(FXTopWindow* dialog) {
  const WorkArea area = workAreaFor(dialog);
  const FXFont* font = dialog->getApp()->getNormalFont();
  const FXint most[] = {area.roomWidth(), area.roomHeight()};
  const FXint width = scaledToFont(font, dialog->getWidth()), height = scaledToFont(font, dialog->getHeight());
  dialog->resize(most[0] > 0 ? FXMIN(width, most[0]) : width, most[1] > 0 ? FXMIN(height, most[1]) : height);
}

// What a save waits for, in a note beside the widget with the keyboard (the
// Output button), drawn at once: the window's events wait with the save.
void showWaiting(FieldNote& note, FXWindow* owner, const std::string& what) {
  FXWindow* focus = owner->getApp()->getFocusWindow();
  note.showBeside(focus ? focus : owner, what.c_str());
  owner->getApp()->flush(true);
  owner->getApp()->repaint();
  owner->getApp()->flush(true);
}

// The report into the file the name leads to now: the one asked about, and
// the one written; "No" to replacing it goes back to the dialog.
Saved saveTo(FXWindow* owner, const FXString& path, FlowCase& flow, const FXTable* table) {
  for (;;) {
    ReportTarget target;
    WriteFailure failure;
    FieldNote waiting(owner);
    target.onWait([&](const std::string& what) { showWaiting(waiting, owner, what); });
    if (!target.open(text(path), failure)) {
      tellFailure(owner, path, failure, target.nameTaken());
      return Saved::Done;
    }
    if (target.exists()) {
      if (!askToReplace(owner, target.name().c_str())) return Saved::ChooseAgain;
      if (!target.unchanged()) continue;  // the name leads elsewhere now: ask about that
    }
    if (!target.write(reportOf(flow, table), failure)) {
      // another file came to the name meanwhile: asked about, unless the user's file was moved on the way
      if (!target.unchanged() && failure.fileAsBefore) continue;
      tellFailure(owner, path, failure, target.nameTaken());
    } else {
      lastReportFolder = FXPath::directory(path);
    }
    return Saved::Done;
  }
}

}  // namespace

void saveReportAs(FXWindow* owner, FlowCase& flow, const FXTable* table) {
  const std::vector<std::string> odd = nonNumbersIn(flow, levelRows(flow, table)), zeros = underflowsIn(flow);
  if ((!odd.empty() || !zeros.empty()) && !askToSaveOddValues(owner, odd, zeros)) return;
  std::unique_ptr<FXObject> guard;  // outlives the dialog whose messages it passes on
  std::unique_ptr<FXFileDialog> dialog(new FXFileDialog(owner, "Save file", 0, 0, 0, 500, 300));
  dialog->setPatternList("All Files (*)\nMorvane, output Files (*.out)");
  // the name the button promises, in the folder of the last report saved in this run
  const FXString folder = lastReportFolder.empty() ? startFolder() : folderToOpen(owner, lastReportFolder, startFolder());
  dialog->setFilename(FXPath::absolute(folder, kProposedName));
  dialog->create();
  fitToFontAndWorkArea(dialog.get());
  FXTextField* name = fileNameField(dialog.get());  // found by its target, before the guard stands between
  guard = guardLongPaths(dialog.get(), name);
  for (;;) {
    if (name) name->setFocus(), name->selectAll();  // a typed name replaces the proposed one; Return saves at once
    if (!dialog->execute(PLACEMENT_CURSOR)) return;  // cancelled: no file is touched
    const FXString path = chosenPath(dialog.get(), name);
    if (saveTo(owner, path, flow, table) == Saved::Done) return;
    if (dialogCanShowFolderOf(path))
      dialog->setFilename(path);  // back in the dialog, in its folder, with the name as typed
    else if (name)
      name->setText(path);  // a folder the dialog cannot list: the whole path as typed
  }
}

void forgetLastReportFolder() { lastReportFolder = FXString::null; }
