// What each result of a Compute is computed from: the values its formula in
// reference_values.cpp reads, inputs or results before it, written once
// beside those formulas. The static temperature T is the one given (T ref),
// or the one derived from To and Mach. From these, inputsOf follows each
// result back to the inputs it rests on.
#pragma once

#include <vector>

#include "flow_case.h"

// A value a formula reads: a double or an int of the record, or the static
// temperature T, which rests on the temperature given and, where To is
// given, on Mach.
struct FormulaRead {
  double FlowCase::*number = nullptr;
  int FlowCase::*count = nullptr;
  bool staticTemperature = false;
};

struct Formula {
  double FlowCase::*result;
  FormulaRead reads[4];  // as many as it reads; the rest empty
};

namespace formulaRead {
constexpr FormulaRead of(double FlowCase::*number) { return {number, nullptr, false}; }
constexpr FormulaRead count(int FlowCase::*count) { return {nullptr, count, false}; }
constexpr FormulaRead kT{nullptr, nullptr, true};
}  // namespace formulaRead

inline constexpr Formula kFormulas[] = {
    {&FlowCase::soundSpeed, {formulaRead::kT}},  // a = sqrt(gamma*R*T)
    {&FlowCase::uRef, {formulaRead::of(&FlowCase::soundSpeed), formulaRead::of(&FlowCase::mach)}},
    {&FlowCase::nu, {formulaRead::of(&FlowCase::uRef), formulaRead::of(&FlowCase::lRef), formulaRead::of(&FlowCase::reynolds)}},
    {&FlowCase::mu, {formulaRead::kT}},  // Sutherland
    {&FlowCase::rho, {formulaRead::of(&FlowCase::mu), formulaRead::of(&FlowCase::nu)}},
    {&FlowCase::pressure, {formulaRead::of(&FlowCase::rho), formulaRead::kT}},
    {&FlowCase::dynPressure, {formulaRead::of(&FlowCase::rho), formulaRead::of(&FlowCase::uRef)}},
    {&FlowCase::refForce, {formulaRead::of(&FlowCase::dynPressure), formulaRead::of(&FlowCase::sRef)}},
    {&FlowCase::alphaRad, {formulaRead::of(&FlowCase::alphaDeg)}},
    {&FlowCase::liftDirX, {formulaRead::of(&FlowCase::alphaRad)}},
    {&FlowCase::liftDirY, {formulaRead::of(&FlowCase::alphaRad)}},
    {&FlowCase::dragDirX, {formulaRead::of(&FlowCase::alphaRad)}},
    {&FlowCase::dragDirY, {formulaRead::of(&FlowCase::alphaRad)}},
    {&FlowCase::ux, {formulaRead::of(&FlowCase::alphaRad), formulaRead::of(&FlowCase::uRef)}},
    {&FlowCase::uy, {formulaRead::of(&FlowCase::alphaRad), formulaRead::of(&FlowCase::uRef)}},
    // Re_x = U*x/nu at x = X/L ref * L ref
    {&FlowCase::cfTurb, {formulaRead::of(&FlowCase::xOverLRef), formulaRead::of(&FlowCase::lRef),
                         formulaRead::of(&FlowCase::uRef), formulaRead::of(&FlowCase::nu)}},
    {&FlowCase::y1, {formulaRead::of(&FlowCase::yPlus), formulaRead::of(&FlowCase::cfTurb),
                     formulaRead::of(&FlowCase::reynolds), formulaRead::of(&FlowCase::lRef)}},
    {&FlowCase::stackHeight, {formulaRead::of(&FlowCase::growthRatio), formulaRead::count(&FlowCase::cellCount),
                              formulaRead::of(&FlowCase::y1)}},
    {&FlowCase::blThickness, {formulaRead::of(&FlowCase::xOverLRef), formulaRead::of(&FlowCase::lRef),
                              formulaRead::of(&FlowCase::uRef), formulaRead::of(&FlowCase::nu)}},
    {&FlowCase::dispThickness, {formulaRead::of(&FlowCase::blThickness)}},
};

// The refinement table, computed from y1 and, for its rows, y+ (its
// header), the initial cell's size and Max refinement (the levels and each
// level's cell size); each count from its row's cell size and y1.
inline constexpr FormulaRead kTableReads[] = {
    formulaRead::of(&FlowCase::y1), formulaRead::of(&FlowCase::yPlus), formulaRead::of(&FlowCase::initialCellSize),
    formulaRead::count(&FlowCase::maxRefinement)};

// Every value of the record a result rests on (addresses in flow): the
// inputs of inputsOf and the results its formulas read on the way, each once.
std::vector<const void*> valuesBehind(const FlowCase& flow, const void* result);

// Whether the result at `field` of the record now is from other inputs than
// those shown: a value behind it differs, bit for bit, from the record as
// the last Compute left it (computed), an input edited or a result it rests
// on typed by hand. An input is never, nor a result typed by hand itself:
// it is shown as typed, and what rests on it is out of date.
bool outOfDate(const FlowCase& now, const FlowCase& computed, const void* field);

// The same for the refinement table (kTableReads); a cell typed by hand is
// shown as typed, and nothing the window shows rests on it.
bool tableOutOfDate(const FlowCase& now, const FlowCase& computed);

// The inputs a result rests on, as the record of flow holds them (their
// addresses in flow): the temperature given, which one is given, and each
// input its formulas read, each once. A field no formula writes (an input)
// rests on none; the temperature a Compute derives rests on the given one,
// which one is given, and Mach.
std::vector<const void*> inputsOf(const FlowCase& flow, const void* result);
