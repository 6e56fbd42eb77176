// Every field of the record, named once, with what a Compute makes of it,
// an input's default and its physical domain: the defaults, the comparison
// of two records' inputs, the numbers a field takes, the window tests' lists
// of fields, the names tools/tab_order and tools/record_corpus give the
// fields, and the inputs tools/validation_tables and tools/report_numbers
// draw are made from these two tables.
// The window binds a field where it lays it out (Morvane::bind), with the
// label the user reads it by.
#pragma once

#include <limits>

#include "flow_case.h"

enum class FieldRole {
  Input,        // read by every Compute
  Temperature,  // tRef or tTotal: read while it is the one given (tempGiven)
  Result,       // written by a Compute
  Working,      // the refinement table's working values
};

// A field the user types a number into that a Compute reads: an input, or
// either temperature (read while it is the one given).
constexpr bool typedInput(FieldRole role) { return role == FieldRole::Input || role == FieldRole::Temperature; }

// The numbers a double input has a physical meaning for: those above
// `above`, in `unit` (as the field's note names it); none below for others.
struct Domain {
  double above = -std::numeric_limits<double>::infinity();
  const char* unit = "";
};

template <typename T>
struct RecordField {
  T FlowCase::*member;
  const char* name;  // the member's name
  FieldRole role;
  T initial;         // an input's built-in default (setDefaults); results and working values keep theirs
  Domain domain{};   // a double input's physical domain (the counts' ranges are in flow_case.h)
};

#define MORVANE_INPUT(member, role, initial) {&FlowCase::member, #member, FieldRole::role, initial}
// An input that means something only above zero: a speed ratio, a length, an
// area, an absolute temperature, a Reynolds number, a growth ratio.
#define MORVANE_POSITIVE(member, role, initial, unit) {&FlowCase::member, #member, FieldRole::role, initial, {0.0, unit}}
#define MORVANE_FIELD(member, role) {&FlowCase::member, #member, FieldRole::role, {}}
inline constexpr RecordField<double> kDoubleFields[] = {
    MORVANE_POSITIVE(mach, Input, 0.8, ""),
    MORVANE_POSITIVE(tRef, Temperature, 293.0, "K"),
    MORVANE_POSITIVE(reynolds, Input, 5.0e6, ""),
    MORVANE_POSITIVE(lRef, Input, 1.0, "m"),
    MORVANE_POSITIVE(sRef, Input, 1.0, "m*m"),
    MORVANE_INPUT(alphaDeg, Input, 0.0),      // degrees
    MORVANE_FIELD(alphaRad, Result),
    MORVANE_FIELD(soundSpeed, Result),
    MORVANE_FIELD(uRef, Result),
    MORVANE_POSITIVE(tTotal, Temperature, 300.0, "K"),  // replaced by the first Compute (T ref is given)
    MORVANE_FIELD(nu, Result),
    MORVANE_FIELD(mu, Result),
    MORVANE_FIELD(rho, Result),
    MORVANE_FIELD(pressure, Result),
    MORVANE_FIELD(dynPressure, Result),
    MORVANE_FIELD(refForce, Result),
    MORVANE_FIELD(cellSize, Working),
    MORVANE_FIELD(nodeCount, Working),
    MORVANE_FIELD(liftDirX, Result),
    MORVANE_FIELD(liftDirY, Result),
    MORVANE_FIELD(dragDirX, Result),
    MORVANE_FIELD(dragDirY, Result),
    MORVANE_FIELD(ux, Result),
    MORVANE_FIELD(uy, Result),
    MORVANE_POSITIVE(growthRatio, Input, 1.2, ""),
    MORVANE_FIELD(stackHeight, Result),
    MORVANE_FIELD(y1, Result),
    MORVANE_POSITIVE(xOverLRef, Input, 1.0, ""),
    MORVANE_POSITIVE(yPlus, Input, 1.0, ""),
    MORVANE_POSITIVE(initialCellSize, Input, 5.0, "m"),
    MORVANE_FIELD(dispThickness, Result),
    MORVANE_FIELD(blThickness, Result),
    MORVANE_FIELD(cfTurb, Result),
};
inline constexpr RecordField<int> kIntFields[] = {
    MORVANE_INPUT(maxRefinement, Input, 10),
    MORVANE_FIELD(refinementLevel, Working),
    MORVANE_FIELD(tableRows, Working),
    MORVANE_INPUT(cellCount, Input, 10),
    MORVANE_INPUT(tempGiven, Input, 1),  // the static temperature is given
};
#undef MORVANE_INPUT
#undef MORVANE_POSITIVE
#undef MORVANE_FIELD
