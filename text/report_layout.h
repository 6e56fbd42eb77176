// The report's lines, each once: the text of a line with no value, or for
// each value on it the text before it, the record member written there (in
// the report's number form, report_number.h) and its name as the user finds
// it in the report; then the text after the last value, its unit. The
// table's rows follow these lines, then a rule with no break after it
// (report_text.h).
#pragma once

#include "compute/flow_case.h"

struct ReportValue {
  const char* before = nullptr;        // the text before the value: from the line's start, or the value before
  double FlowCase::*member = nullptr;  // none: the line is `before` alone
  const char* name = "";               // as the report names it: "Mach", "Lift direction X"
};

struct ReportLine {
  ReportValue first;
  ReportValue second{};  // where before is set: a second value on the line
  const char* after = "";  // after the last value: its unit
};

inline constexpr const char* kRule33 = "---------------------------------";
inline constexpr const char* kRule44 = "--------------------------------------------";
inline constexpr const char* kRule58 = "----------------------------------------------------------";

inline constexpr ReportLine kReportLines[] = {
    {{"--------Specified values --------"}},
    {{" Mach = ", &FlowCase::mach, "Mach"}},
    {{" Re   = ", &FlowCase::reynolds, "Re"}},
    {{" Alfa = ", &FlowCase::alphaDeg, "Alfa"}, {}, " grad"},
    {{kRule33}},
    {{" Tref = ", &FlowCase::tRef, "Tref"}, {}, " grad K"},
    {{" Lref = ", &FlowCase::lRef, "Lref"}, {}, " m"},
    {{" Sref = ", &FlowCase::sRef, "Sref"}, {}, " m*m"},
    {{kRule33}},
    {{"--------Calculated values -------"}},
    {{" Uref = ", &FlowCase::uRef, "Uref"}, {}, " m/sec"},
    {{" Ux   = ", &FlowCase::ux, "Ux"}, {"       Uy   = ", &FlowCase::uy, "Uy"}},
    {{" Mu   = ", &FlowCase::mu, "Mu"}, {}, " Pa*sec"},
    {{" Nu   = ", &FlowCase::nu, "Nu"}, {}, " (m*m)/sec"},
    {{" Rho  = ", &FlowCase::rho, "Rho"}, {}, " kg/(m*m*m)"},
    {{" P    = ", &FlowCase::pressure, "P"}, {}, " Pa = N/(m*m)"},
    {{kRule44}},
    {{"   0.5*Rho*U*U  = ", &FlowCase::dynPressure, "0.5*Rho*U*U"}, {}, " kg/(m*sec*sec)"},
    {{" S*0.5*Rho*U*U  = ", &FlowCase::refForce, "S*0.5*Rho*U*U"}, {}, " kg*m/(sec*sec)"},
    {{kRule44}},
    {{" Lift direction  X=", &FlowCase::liftDirX, "Lift direction X"}, {"    Y=", &FlowCase::liftDirY, "Lift direction Y"}},
    {{" Drag direction  X=", &FlowCase::dragDirX, "Drag direction X"}, {"    Y=", &FlowCase::dragDirY, "Drag direction Y"}},
    {{kRule58}},
    {{"   Data for BL node distribution   Yplus=", &FlowCase::yPlus, "Data for BL node distribution Yplus"},
     {"    Y1=", &FlowCase::y1, "Data for BL node distribution Y1"}},
    {{kRule58}},
    {{"   Refinement   SizeOfCell    k1= 1.20  k1= 1.25  k1=1.3"}},
    {{kRule58}},
};

// A table row's line: its level right-aligned in 9 characters (one or two
// digits), then each cell after its gap; the line after the last row is
// kRule58, with no break after it.
inline constexpr int kLevelWidth = 9;
inline constexpr const char* kCellGaps[] = {"        ", "        ", "      ", "      "};
