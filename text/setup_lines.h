// The set-up values as the set-up window shows them and as its copy writes
// them, each once: the group it stands in, its label, the name a solver's
// input file or a script reads it by, its unit, and where its number is.
#pragma once

#include <string>
#include <vector>

#include "compute/setup_values.h"

struct SetupLine {
  const char* label;  // as the window shows it, before the value
  const char* key;    // as the copy names it: "name = value unit"
  const char* unit;   // "" for a number without one
  double SetupValues::*value = nullptr;      // a value of the last Compute, or
  double TurbulenceInflow::*input = nullptr;  // one of the window's two inputs
};

struct SetupGroup {
  const char* heading;
  std::vector<SetupLine> lines;
};

// The window's groups, top to bottom, the lines in each as they stand.
const std::vector<SetupGroup>& setupGroups();

// Every line, the inputs among them, one "key = value unit" a line ("key =
// value" where it has no unit), ended by a line break: the value in the C
// locale's number form with the fewest digits that read back as the very
// same double (text/number_text.h), so that a solver or a script takes
// exactly the number the window computed from.
std::string setupCopyText(const SetupValues& values, const TurbulenceInflow& inflow);
