// The output command: the save dialog and the report written from the
// record and the refinement table as they stand.
#pragma once

#include <fx.h>
#include <string>

struct FlowCase;

// Writes the report into the file named by path, exactly as given. Returns
// false with the system's reason when the file could not be written in full;
// the file is then as it was before.
bool writeReport(const FX::FXString& path, FlowCase& flow, const FX::FXTable* table, std::string& error);

// Asks for a file and writes the report into it; a report that cannot be
// written is reported in a message box naming the file and the reason.
void saveReportAs(FX::FXWindow* owner, FlowCase& flow, const FX::FXTable* table);
