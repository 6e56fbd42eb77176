// The report's text: every input, result and table row of the flow case, as
// 34 lines with CR LF breaks and none after the last line.
#pragma once

#include <string>
#include <vector>

#include "refinement_texts.h"

struct FlowCase;

// rows[i] is table row i+2, its texts written as they stand, but a line
// break in one is written as a space. Each row's level is computed afresh from
// maxRefinement and tableRows and left in refinementLevel; it only chooses
// the spacing before the header text.
std::string reportText(FlowCase& flow, const std::vector<TableRow>& rows);

// The values of a report that are not numbers (an infinity or a NaN, which
// a reader such as C's strtod takes for 1 or -1), each named as its line
// names it ("Rho", "Lift direction X"), and the table's rows that hold one
// ("level 5"), in the report's order.
std::vector<std::string> nonNumbersIn(const std::string& report);
