/*
 * Walks the formula tables back from a result to what it rests on, as addresses inside the record.
 * inputsOf keeps only the inputs where the walk ends; valuesBehind also keeps the results passed
 * on the way. The out-of-date checks compare those values between two records.
 */
#include "formula_inputs.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "record_fields.h"

namespace {

void addOnce(std::vector<const void*>& inputs, const void* input) {
  if (std::find(inputs.begin(), inputs.end(), input) == inputs.end()) inputs.push_back(input);
}

// Null for a field no formula writes: an input, or either temperature, which the callers handle
// apart.
const Formula* formulaOf(const FlowCase& f, const void* result) {
  for (const Formula& formula : kFormulas)
    if (&(f.*formula.result) == result) return &formula;
  return nullptr;
}

// The inputs behind the static temperature, or behind the one derived.
void addTemperatureInputs(const FlowCase& f, bool withMach, std::vector<const void*>& inputs) {
  addOnce(inputs, &f.tempGiven);
  addOnce(inputs, f.tempGiven == 1 ? &f.tRef : &f.tTotal);
  if (withMach) addOnce(inputs, &f.mach);
}

// Depth first: for nu with tempGiven 1, uRef leads to soundSpeed and so to tempGiven and tRef,
// then come mach, lRef and reynolds. The recursion ends because no formula in kFormulas leads back
// to itself.
void addInputsOf(const FlowCase& f, const Formula& formula, std::vector<const void*>& inputs) {
  for (const FormulaRead& read : formula.reads) {
    if (read.staticTemperature) addTemperatureInputs(f, f.tempGiven != 1, inputs);
    if (read.count) addOnce(inputs, &(f.*read.count));
    if (!read.number) continue;
    if (const Formula* before = formulaOf(f, &(f.*read.number)))
      addInputsOf(f, *before, inputs);
    else
      addOnce(inputs, &(f.*read.number));
  }
}

// What a formula reads, and what is behind each value it reads, into values.
void addValuesBehind(const FlowCase& f, const FormulaRead* reads, std::size_t count, std::vector<const void*>& values) {
  for (std::size_t i = 0; i < count; ++i) {
    const FormulaRead& read = reads[i];
    if (read.staticTemperature) {
      addTemperatureInputs(f, f.tempGiven != 1, values);
      if (f.tempGiven != 1) addOnce(values, &f.tRef);  // derived, typed over maybe
    }
    if (read.count) addOnce(values, &(f.*read.count));
    if (!read.number) continue;
    // A result read is kept along with what is behind it, so a value typed over it shows up as a
    // difference.
    addOnce(values, &(f.*read.number));
    if (const Formula* before = formulaOf(f, &(f.*read.number)))
      addValuesBehind(f, before->reads, std::size(before->reads), values);
  }
}

// The value at the same place in another record, bit for bit.
bool sameAt(const FlowCase& a, const FlowCase& b, const void* at) {
  const std::size_t offset = static_cast<std::size_t>(static_cast<const char*>(at) - reinterpret_cast<const char*>(&a));
  bool count = false;  // an int of the record, else a double
  // Comparing a double's width at an int would take in its neighbour, such as refinementLevel
  // after maxRefinement.
  for (const RecordField<int>& i : kIntFields) count = count || at == &(a.*i.member);
  return std::memcmp(reinterpret_cast<const char*>(&a) + offset, reinterpret_cast<const char*>(&b) + offset,
                     count ? sizeof(int) : sizeof(double)) == 0;
}

bool anyDiffers(const FlowCase& now, const FlowCase& computed, const std::vector<const void*>& values) {
  for (const void* v : values)
    if (!sameAt(now, computed, v)) return true;
  return false;
}

}  // namespace

std::vector<const void*> valuesBehind(const FlowCase& f, const void* result) {
  std::vector<const void*> values;
  // The derived temperature has no entry in kFormulas, so it is caught here. For the given one
  // both branches miss and the list stays empty.
  if (result == (f.tempGiven == 1 ? &f.tTotal : &f.tRef)) {
    addTemperatureInputs(f, true, values);
  } else if (const Formula* formula = formulaOf(f, result)) {
    addValuesBehind(f, formula->reads, std::size(formula->reads), values);
  }
  return values;
}

bool outOfDate(const FlowCase& now, const FlowCase& computed, const void* field) {
  // The addresses lie in now, so it must go first: sameAt takes its offsets from the first record.
  return anyDiffers(now, computed, valuesBehind(now, field));
}

bool tableOutOfDate(const FlowCase& now, const FlowCase& computed) {
  std::vector<const void*> values;
  addValuesBehind(now, kTableReads, std::size(kTableReads), values);
  return anyDiffers(now, computed, values);
}

std::vector<const void*> inputsOf(const FlowCase& f, const void* result) {
  std::vector<const void*> inputs;
  if (result == (f.tempGiven == 1 ? &f.tTotal : &f.tRef)) {
    addTemperatureInputs(f, true, inputs);
  } else if (const Formula* formula = formulaOf(f, result)) {
    addInputsOf(f, *formula, inputs);
  }
  return inputs;
}
