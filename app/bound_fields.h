// The record's fields the window shows, named once, in the order of their
// data targets (the window's machTarget, tRefTarget ...): X(member, label),
// label being the text just before the field, or nullptr where the field
// follows another field of its row. The "To" / "T ref" radio pair's target,
// tempGivenTarget, stands apart.
#pragma once

#include <cstddef>

#include "compute/flow_case.h"

#define MORVANE_BOUND_FIELDS(X)                    \
  X(mach, "Mach number")                           \
  X(tRef, "T ref")                                 \
  X(reynolds, "Re number")                         \
  X(lRef, "L ref")                                 \
  X(sRef, "S ref")                                 \
  X(alphaDeg, "Angle of attack")                   \
  X(tTotal, "To")                                  \
  X(uRef, "U=")                                    \
  X(ux, "Ux,(Uy or Uz)=")                          \
  X(uy, nullptr)                                   \
  X(mu, "Mu=")                                     \
  X(nu, "Nu=")                                     \
  X(rho, "Rho=")                                   \
  X(pressure, "P=")                                \
  X(dynPressure, "0.5*Rho*U*U=")                   \
  X(refForce, "S*0.5*Rho*U*U=")                    \
  X(liftDirX, "Lift direction")                    \
  X(liftDirY, nullptr)                             \
  X(dragDirX, "Drag direction")                    \
  X(dragDirY, nullptr)                             \
  X(growthRatio, "k =")                            \
  X(stackHeight, "y =")                            \
  X(y1, "y1 =")                                    \
  X(xOverLRef, "X/L ref=")                         \
  X(yPlus, "Yplus=")                               \
  X(cellCount, "n =")                              \
  X(maxRefinement, "Max refinement")               \
  X(initialCellSize, "The size of the initial cell") \
  X(dispThickness, "Dstar=")                       \
  X(blThickness, "D =")                            \
  X(cfTurb, "Cf turb plate (x/Lref) =")

// The same list as data: the member's name, its place in the record and its label.
struct BoundField {
  const char* member;
  std::size_t offset;  // offsetof(FlowCase, member)
  const char* label;
};
#define MORVANE_BOUND_FIELD(member, label) {#member, offsetof(FlowCase, member), label},
inline constexpr BoundField kBoundFields[] = {MORVANE_BOUND_FIELDS(MORVANE_BOUND_FIELD)};
#undef MORVANE_BOUND_FIELD
