// The report's text: every input, result and table row of the flow case, as
// the lines of report_layout.h, then the table's rows and a rule, with CR LF
// breaks and none after the last line.
#pragma once

#include <string>
#include <vector>

#include "refinement_texts.h"

struct FlowCase;

// rows[i] is the table's level i (the coarsest first), its texts written as
// they stand, but a line break in one is written as a space; tableRows of
// them at the most. Each row's level is computed afresh from maxRefinement
// and tableRows; it only chooses the spacing before the header text. The
// record is only read (the level a report leaves in it: leaveReportedLevel,
// refinement_levels.h).
std::string reportText(const FlowCase& flow, const std::vector<TableRow>& rows);

// The table rows a report of these rows writes.
std::size_t reportedRows(const FlowCase& flow, const std::vector<TableRow>& rows);

// The values of the report of these that are not numbers (an infinity or a
// NaN, which a reader such as C's strtod takes for 1 or -1), each named as
// its line names it ("Rho", "Lift direction X"), and the table's rows that
// hold one ("level 5"), in the report's order.
std::vector<std::string> nonNumbersIn(const FlowCase& flow, const std::vector<TableRow>& rows);

// The report's values that a Compute made zero from inputs none of which is
// zero (compute/formula_inputs.h): an underflow, or a division by an
// overflow (Re 1e-310 makes Nu infinite and Rho 0), each named as its line
// names it, in the report's order.
std::vector<std::string> underflowsIn(const FlowCase& flow);

// The values of these lists as a sentence names them: "values that are not
// numbers (an overflow or a division by zero): Nu, level 5; zeros from an
// underflow (values too close to zero for a double): Rho"; empty where both
// are empty.
std::string oddValuesText(const std::vector<std::string>& nonNumbers, const std::vector<std::string>& underflows);

// The report's values from other inputs than those shown (compute/
// formula_inputs.h's outOfDate of the record now against the record as
// the last Compute left it), named as their lines name them, then "the
// refinement table" where its rows are; empty where the report is current.
std::vector<std::string> outOfDateIn(const FlowCase& now, const FlowCase& computed);
