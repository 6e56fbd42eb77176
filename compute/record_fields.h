// Every field of the record, named once, with what a Compute makes of it:
// the comparison of two records' inputs and the tests' lists of fields are
// made from these two tables. The window binds a field where it lays it out
// (Morvane::bind), with the label the user reads it by.
#pragma once

#include "flow_case.h"

enum class FieldRole {
  Input,        // read by every Compute
  Temperature,  // tRef or tTotal: read while it is the one given (tempGiven)
  Result,       // written by a Compute
  Working,      // the refinement table's working values
};

template <typename T>
struct RecordField {
  T FlowCase::*member;
  const char* name;  // the member's name
  FieldRole role;
};

#define MORVANE_FIELD(member, role) {&FlowCase::member, #member, FieldRole::role}
inline constexpr RecordField<double> kDoubleFields[] = {
    MORVANE_FIELD(mach, Input),          MORVANE_FIELD(tRef, Temperature),    MORVANE_FIELD(reynolds, Input),
    MORVANE_FIELD(lRef, Input),          MORVANE_FIELD(sRef, Input),          MORVANE_FIELD(alphaDeg, Input),
    MORVANE_FIELD(alphaRad, Result),     MORVANE_FIELD(soundSpeed, Result),   MORVANE_FIELD(uRef, Result),
    MORVANE_FIELD(tTotal, Temperature),  MORVANE_FIELD(nu, Result),           MORVANE_FIELD(mu, Result),
    MORVANE_FIELD(rho, Result),          MORVANE_FIELD(pressure, Result),     MORVANE_FIELD(dynPressure, Result),
    MORVANE_FIELD(refForce, Result),     MORVANE_FIELD(cellSize, Working),    MORVANE_FIELD(nodeCount, Working),
    MORVANE_FIELD(liftDirX, Result),     MORVANE_FIELD(liftDirY, Result),     MORVANE_FIELD(dragDirX, Result),
    MORVANE_FIELD(dragDirY, Result),     MORVANE_FIELD(ux, Result),           MORVANE_FIELD(uy, Result),
    MORVANE_FIELD(growthRatio, Input),   MORVANE_FIELD(stackHeight, Result),  MORVANE_FIELD(y1, Result),
    MORVANE_FIELD(xOverLRef, Input),     MORVANE_FIELD(yPlus, Input),         MORVANE_FIELD(initialCellSize, Input),
    MORVANE_FIELD(dispThickness, Result), MORVANE_FIELD(blThickness, Result), MORVANE_FIELD(cfTurb, Result),
};
inline constexpr RecordField<int> kIntFields[] = {
    MORVANE_FIELD(maxRefinement, Input), MORVANE_FIELD(refinementLevel, Working), MORVANE_FIELD(tableRows, Working),
    MORVANE_FIELD(cellCount, Input),     MORVANE_FIELD(tempGiven, Input),
};
#undef MORVANE_FIELD
