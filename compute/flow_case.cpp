#include "flow_case.h"

void setDefaults(FlowCase& flow) {
  flow.mach = 0.8;
  flow.tRef = 293.0;             // K
  flow.reynolds = 5.0e6;
  flow.lRef = 1.0;               // m
  flow.sRef = 1.0;               // m*m
  flow.alphaDeg = 0.0;           // degrees
  flow.tTotal = 300.0;           // K, replaced by the first computation
  flow.growthRatio = 1.2;
  flow.xOverLRef = 1.0;
  flow.yPlus = 1.0;
  flow.maxRefinement = 10;
  flow.cellCount = 10;
  flow.initialCellSize = 5.0;    // m
  flow.tempGiven = 1;            // the static temperature is given
}
