// Every field of the record by name, for comparing two records field by field.
#pragma once

#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "compute/flow_case.h"

// The pointer to member lets one loop read the same field from both records.
struct DoubleField {
  double FlowCase::*field;
  const char* name;
};
// A table of its own because a pointer to member carries the field's type: an int field cannot be
// listed among the doubles.
struct IntField {
  int FlowCase::*field;
  const char* name;
};

// Pointer and name come from one token, so they cannot disagree: MORVANE_FIELD(mach) gives
// {&FlowCase::mach, "mach"}.
#define MORVANE_FIELD(f) {&FlowCase::f, #f}
// The comparison knows only what is listed here and in kIntFields. A double added to FlowCase goes
// unchecked until it has an entry.
inline const DoubleField kDoubleFields[] = {
    MORVANE_FIELD(mach),        MORVANE_FIELD(tRef),        MORVANE_FIELD(reynolds),
    MORVANE_FIELD(lRef),        MORVANE_FIELD(sRef),        MORVANE_FIELD(alphaDeg),
    MORVANE_FIELD(alphaRad),    MORVANE_FIELD(soundSpeed),  MORVANE_FIELD(uRef),
    MORVANE_FIELD(tTotal),      MORVANE_FIELD(nu),          MORVANE_FIELD(mu),
    MORVANE_FIELD(rho),         MORVANE_FIELD(pressure),    MORVANE_FIELD(dynPressure),
    MORVANE_FIELD(refForce),    MORVANE_FIELD(cellSize),    MORVANE_FIELD(nodeCount),
    MORVANE_FIELD(liftDirX),    MORVANE_FIELD(liftDirY),    MORVANE_FIELD(dragDirX),
    MORVANE_FIELD(dragDirY),    MORVANE_FIELD(ux),          MORVANE_FIELD(uy),
    MORVANE_FIELD(growthRatio), MORVANE_FIELD(stackHeight), MORVANE_FIELD(y1),
    MORVANE_FIELD(xOverLRef),   MORVANE_FIELD(yPlus),       MORVANE_FIELD(initialCellSize),
    MORVANE_FIELD(dispThickness), MORVANE_FIELD(blThickness), MORVANE_FIELD(cfTurb),
};
inline const IntField kIntFields[] = {
    MORVANE_FIELD(maxRefinement), MORVANE_FIELD(refinementLevel), MORVANE_FIELD(tableRows),
    MORVANE_FIELD(cellCount),     MORVANE_FIELD(tempGiven),
};
#undef MORVANE_FIELD

// Same bits in every double (so NaNs and signed zeros compare too), same ints.
inline void expectSameRecord(const FlowCase& actual, const FlowCase& expected) {
  // A difference does not end the loop, so one run names all the fields that differ.
  for (const DoubleField& d : kDoubleFields)
    EXPECT_EQ(std::memcmp(&(actual.*d.field), &(expected.*d.field), sizeof(double)), 0)
        << d.name << ": " << actual.*d.field << " vs " << expected.*d.field;
  // Ints have no two values that differ in bits yet compare equal, so plain equality is enough
  // here.
  for (const IntField& i : kIntFields) EXPECT_EQ(actual.*i.field, expected.*i.field) << i.name;
}
