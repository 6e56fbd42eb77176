/*
 * Defaults, comparison and the question of what a Compute reads all walk the field tables of
 * record_fields.h and go by each field's role. The two checks handle the temperature apart,
 * through the member tempGiven selects.
 */
#include "flow_case.h"

#include <cstring>

#include "record_fields.h"

namespace {

// The temperature a Compute starts from: T ref when it is given, To otherwise.
double FlowCase::*givenTemperature(const FlowCase& f) { return f.tempGiven == 1 ? &FlowCase::tRef : &FlowCase::tTotal; }

// Unlike ==, this tells 0.0 from -0.0 and takes a NaN as the same as its own copy.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void setDefaults(FlowCase& flow) {
  for (const RecordField<int>& f : kIntFields)
    if (f.role == FieldRole::Input) flow.*f.member = f.initial;
  for (const RecordField<double>& f : kDoubleFields)
    if (typedInput(f.role)) flow.*f.member = f.initial;
}

bool sameComputeInputs(const FlowCase& a, const FlowCase& b) {
  if (a.tempGiven != b.tempGiven) return false;  // first: the same temperature is given
  for (const RecordField<int>& f : kIntFields)
    if (f.role == FieldRole::Input && a.*f.member != b.*f.member) return false;
  for (const RecordField<double>& f : kDoubleFields)
    if (f.role == FieldRole::Input && !sameBits(a.*f.member, b.*f.member)) return false;
  // The flags are equal here, so both sides pick the same member: tRef with tempGiven 1, tTotal
  // otherwise.
  return sameBits(a.*givenTemperature(a), b.*givenTemperature(b));
}

bool readByCompute(const FlowCase& flow, const void* field) {
  for (const RecordField<int>& f : kIntFields)
    if (f.role == FieldRole::Input && field == &(flow.*f.member)) return true;
  for (const RecordField<double>& f : kDoubleFields)
    if (f.role == FieldRole::Input && field == &(flow.*f.member)) return true;
  return field == &(flow.*givenTemperature(flow));
}
