#include "formula_inputs.h"

#include <algorithm>

namespace {

void addOnce(std::vector<const void*>& inputs, const void* input) {
  if (std::find(inputs.begin(), inputs.end(), input) == inputs.end()) inputs.push_back(input);
}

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

}  // namespace

std::vector<const void*> inputsOf(const FlowCase& f, const void* result) {
  std::vector<const void*> inputs;
  if (result == (f.tempGiven == 1 ? &f.tTotal : &f.tRef)) {
    addTemperatureInputs(f, true, inputs);
  } else if (const Formula* formula = formulaOf(f, result)) {
    addInputsOf(f, *formula, inputs);
  }
  return inputs;
}
