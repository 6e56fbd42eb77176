// Free-stream reference quantities and the flat-plate boundary-layer estimate.
#pragma once

struct FlowCase;

// Derives every free-stream result from the inputs (Mach, Reynolds, one of
// the two temperatures, lengths, angle of attack).
void computeFreeStream(FlowCase& flow);

// Turbulent flat-plate estimate at the station xOverLRef*lRef, from the
// uRef and nu that computeFreeStream has just written.
void computeBoundaryLayer(FlowCase& flow);

// Both, in that order: what one Compute does to the record.
void computeReferenceValues(FlowCase& flow);
