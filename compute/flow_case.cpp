#include "flow_case.h"

#include <cstring>

namespace {

// The inputs a Compute reads whatever the temperature given.
constexpr double FlowCase::*kDoubleInputs[] = {
    &FlowCase::mach,        &FlowCase::reynolds,  &FlowCase::lRef,  &FlowCase::sRef,
    &FlowCase::alphaDeg,    &FlowCase::xOverLRef, &FlowCase::yPlus, &FlowCase::growthRatio,
    &FlowCase::initialCellSize};
constexpr int FlowCase::*kIntInputs[] = {&FlowCase::tempGiven, &FlowCase::cellCount, &FlowCase::maxRefinement};

// The temperature a Compute starts from: T ref when it is given, To otherwise.
double FlowCase::*givenTemperature(const FlowCase& f) { return f.tempGiven == 1 ? &FlowCase::tRef : &FlowCase::tTotal; }

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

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

bool sameComputeInputs(const FlowCase& a, const FlowCase& b) {
  for (int FlowCase::*field : kIntInputs)
    if (a.*field != b.*field) return false;  // tempGiven first: the same temperature is given
  for (double FlowCase::*field : kDoubleInputs)
    if (!sameBits(a.*field, b.*field)) return false;
  return sameBits(a.*givenTemperature(a), b.*givenTemperature(b));
}

bool readByCompute(const FlowCase& flow, const void* field) {
  for (int FlowCase::*input : kIntInputs)
    if (field == &(flow.*input)) return true;
  for (double FlowCase::*input : kDoubleInputs)
    if (field == &(flow.*input)) return true;
  return field == &(flow.*givenTemperature(flow));
}
