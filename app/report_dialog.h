// The output command: the save dialog and the report written from the
// record and the refinement table as they stand.
#pragma once

#include <fx.h>

#include <string>
#include <vector>

#include "save/report_file.h"

struct FlowCase;

// What a failed save tells of the file, last in its message box.
namespace fileState {
constexpr const char* kAsItWas = "The file is as it was.";
constexpr const char* kNoneWritten = "No file was written.";
constexpr const char* kEarlierLost = "The file's earlier content is lost: it may hold an incomplete report.";
constexpr const char* kMayBeIncomplete = "The file may hold an incomplete report.";
constexpr const char* kNotChecked = "What the file holds now could not be checked: look at it before you use it.";
}  // namespace fileState

// Writes the report into the file named by path, exactly as given. Returns
// false when it could not be written in full; failure says why and whether
// the file is as it was.
bool writeReport(const FX::FXString& path, FlowCase& flow, const FX::FXTable* table, WriteFailure& failure);

// What the user answers to "The results are from other inputs than those
// shown: Rho, P. Compute before saving?", naming the report's values out of
// date (text/report_text.h's outOfDateIn).
enum class OutOfDateAnswer { ComputeAndSave, SaveAsShown, Cancel };
OutOfDateAnswer askAboutOutOfDateResults(FX::FXWindow* owner, const std::vector<std::string>& names);

// The dialog's memory of the folder of the last report saved forgotten, as
// at the program's start (a test's fresh window starts so too).
void forgetLastReportFolder();

// Asks for a file, asks again before replacing one that exists ("No" by
// default, which goes back to the file dialog with the name kept), and writes the report into the file asked about, only while the
// name still leads to it. A name no report can go to is refused before any
// question; a report that cannot be written is reported in a message box
// naming the file, the reason and what became of the file.
void saveReportAs(FX::FXWindow* owner, FlowCase& flow, const FX::FXTable* table);
