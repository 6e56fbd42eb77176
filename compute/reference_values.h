// Free-stream reference quantities and the flat-plate boundary-layer estimate.
#pragma once

#include "flow_case.h"

// The temperature a Compute derives from the given one and Mach: the total
// temperature T0 = T*(1 + 0.2*M*M) while the static one is given, else the
// static one. Outside its physical domain (not finite, or not above 0 K)
// no Compute may write it into its field; `outside` names the input to
// mend: Mach where T0/T alone is out of range (at Mach 1e200), else the
// given temperature.
struct DerivedTemperature {
  double value;                           // K
  bool total;                             // the total temperature: T ref is given
  double FlowCase::*outside = nullptr;    // null: inside its domain
};
DerivedTemperature derivedTemperature(const FlowCase& flow);

// Derives every free-stream result from the inputs (Mach, Reynolds, one of
// the two temperatures, lengths, angle of attack).
void computeFreeStream(FlowCase& flow);

// Turbulent flat-plate estimate at the station xOverLRef*lRef, from the
// uRef and nu that computeFreeStream has just written.
void computeBoundaryLayer(FlowCase& flow);

// Both, in that order: what one Compute does to the record.
void computeReferenceValues(FlowCase& flow);
