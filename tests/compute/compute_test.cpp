// The free-stream and boundary-layer computation, without a display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iomanip>
#include <set>
#include <limits>
#include <string>
#include <vector>

#include "compute/flow_case.h"
#include "compute/formula_inputs.h"
#include "compute/record_fields.h"
#include "compute/reference_values.h"
#include "compute/setup_values.h"
#include "reference_digits.h"
#include "worked_cases.h"

namespace {

FlowCase defaults() {
  FlowCase f{};
  setDefaults(f);
  return f;
}

FlowCase computed(const std::function<void(FlowCase&)>& edit = [](FlowCase&) {}) {
  FlowCase f = defaults();
  edit(f);
  computeReferenceValues(f);
  return f;
}

struct Value {
  double FlowCase::*field;
  const char* name;
  const char* reference;
};

struct ValuesCase {
  const char* name;
  std::function<void(FlowCase&)> edit;
  std::vector<Value> values;
};

#define F(field) &FlowCase::field, #field

// Reference digits: the defaults and the worked cases of the calculator's design.
const std::vector<ValuesCase> kValueCases = {
    {"defaults",
     [](FlowCase&) {},
     {{F(tTotal), "330.504"},     {F(soundSpeed), "343.1459"},    {F(uRef), "274.5168"},
      {F(nu), "5.490335e-05"},    {F(mu), "1.812688e-05"},        {F(rho), "0.3301598"},
      {F(pressure), "27773.14"},  {F(dynPressure), "12440.33"},   {F(refForce), "12440.33"},
      {F(dragDirX), "1"},         {F(liftDirY), "1"},             {F(cfTurb), "0.002634077"},
      {F(y1), "5.511004e-06"},    {F(stackHeight), "1.430584e-04"},
      {F(blThickness), "0.01692029"}, {F(dispThickness), "0.002115036"}}},
    {"total temperature given",
     [](FlowCase& f) { f.tempGiven = 0; f.tTotal = 300.0; },
     {{F(tRef), "265.9574"}, {F(uRef), "261.5418"}, {F(rho), "0.3212211"}}},
    {"reference length 2 m",
     [](FlowCase& f) { f.lRef = 2.0; },
     {{F(y1), "1.102201e-05"}, {F(stackHeight), "2.861168e-04"}, {F(blThickness), "0.03384057"}}},
    {"growth ratio exactly 1",
     [](FlowCase& f) { f.growthRatio = 1.0; },
     {{F(stackHeight), "5.511004e-05"}}},
    {"angle of attack 90 degrees",
     [](FlowCase& f) { f.alphaDeg = 90.0; },
     {{F(ux), "4.93e-07"}, {F(alphaRad), "1.570796325"}}},
    // U.S. Standard Atmosphere 1976, sea level (288.15 K): mu = 1.7894E-05 Pa s, a = 340.294 m/s.
    {"standard atmosphere sea level",
     [](FlowCase& f) { f.tRef = 288.15; },
     {{F(mu), "1.7894e-05"}, {F(soundSpeed), "340.294"}}},
};

TEST(ReferenceValues, AgreeWithTheReferenceDigits) {
  for (const ValuesCase& c : kValueCases) {
    const FlowCase f = computed(c.edit);
    for (const Value& v : c.values) EXPECT_TRUE(agreesTo(f.*v.field, v.reference)) << c.name << ": " << v.name;
  }
}

// Every result at inputs where each term of each formula counts (angles of
// every quadrant, the total temperature given, Mach above 1, k at, above and
// below 1), against values worked out apart from the program in 50-digit
// arithmetic. 1e-12 of the value is far above the double steps' rounding
// (some 1e-15) and far below any slip of a term, a constant or a sign; pi/180
// for the angle factor, 1.1e-9 off, fails it.
TEST(ReferenceValues, WorkedCasesEveryResult) {
  const std::vector<WorkedCase> cases = workedCases();
  ASSERT_FALSE(cases.empty());
  for (const WorkedCase& c : cases) {
    FlowCase f = c.inputs;
    computeReferenceValues(f);
    for (const WorkedResult& r : c.results) {
      EXPECT_NEAR(f.*r.member, r.value, 1e-12 * std::fabs(r.value))
          << c.name << ": " << r.name << " = " << std::setprecision(17) << f.*r.member;
      if (r.value == 0) {
        EXPECT_EQ(std::signbit(f.*r.member), std::signbit(r.value)) << c.name << ": " << r.name;
      }
    }
  }
}

TEST(ReferenceValues, ExactFacts) {
  const FlowCase f = computed();
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", f.tTotal);
  EXPECT_STREQ(text, "330.504");
  EXPECT_EQ(f.liftDirX, 0.0);
  EXPECT_TRUE(std::signbit(f.liftDirX)) << "-sin(0) is a negative zero";
  EXPECT_EQ(f.ux, f.uRef);
  EXPECT_EQ(f.uy, 0.0);
  EXPECT_EQ(f.dragDirY, 0.0);

  // the angle factor is 3.14159265/180 in double precision, not pi/180
  const FlowCase right = computed([](FlowCase& g) { g.alphaDeg = 90.0; });
  EXPECT_EQ(right.alphaRad, 90.0 * 0.017453292500000002);
  EXPECT_EQ(right.uy, right.uRef);
}

TEST(ReferenceValues, TotalTemperatureRoundTripGivesBackTheStaticOne) {
  FlowCase f = computed();
  f.tempGiven = 0;  // "To" now the input, holding 330.504 derived from 293
  computeReferenceValues(f);
  EXPECT_EQ(f.tRef, 293.0);
}

TEST(ReferenceValues, DoublingTheReferenceLength) {
  const FlowCase one = computed();
  const FlowCase two = computed([](FlowCase& f) { f.lRef = 2.0; });
  EXPECT_EQ(two.rho, one.rho / 2);
  EXPECT_EQ(two.pressure, one.pressure / 2);
  EXPECT_EQ(two.dynPressure, one.dynPressure / 2);
  EXPECT_EQ(two.refForce, one.refForce / 2);
  EXPECT_EQ(two.nu, one.nu * 2);
  EXPECT_EQ(two.soundSpeed, one.soundSpeed);
  EXPECT_EQ(two.uRef, one.uRef);
  EXPECT_EQ(two.mu, one.mu);
}

TEST(ReferenceValues, RepeatedComputationIsBitForBit) {
  FlowCase once = computed();
  FlowCase twice = once;
  computeReferenceValues(twice);
  EXPECT_EQ(std::memcmp(&once, &twice, sizeof once), 0);
}

TEST(ReferenceValues, GrowthRatioAndCellCountChangeOnlyTheStackHeight) {
  const FlowCase base = computed();
  FlowCase edited = computed([](FlowCase& f) { f.growthRatio = 1.35; f.cellCount = 25; });
  EXPECT_NE(edited.stackHeight, base.stackHeight);
  edited.stackHeight = base.stackHeight;
  edited.growthRatio = base.growthRatio;
  edited.cellCount = base.cellCount;
  EXPECT_EQ(std::memcmp(&edited, &base, sizeof base), 0);
}

TEST(BoundaryLayer, StackHeightTakesTheSumOnlyForRatioExactlyOne) {
  // With k = 1 + e, the geometric sum over n = 2e9 cells is n*y1 times
  // (k^n - 1)/(n*e) = 1 + (n-1)*e/2 + (n-1)*(n-2)*e*e/6 + ..., which departs from
  // n*y1 by about 2.2e-7 one ulp above 1 and -1.1e-7 one ulp below it.
  constexpr int n = 2000000000;
  const FlowCase flat = computed([](FlowCase& f) { f.growthRatio = 1.0; f.cellCount = n; });
  EXPECT_EQ(flat.stackHeight, n * flat.y1) << "exactly n*y1 for k exactly 1";
  for (double k : {std::nextafter(1.0, 2.0), std::nextafter(1.0, 0.0)}) {
    const FlowCase f = computed([&](FlowCase& g) { g.growthRatio = k; g.cellCount = n; });
    const double e = k - 1.0;
    const double series = (n - 1.0) * e / 2 + (n - 1.0) * (n - 2.0) * e * e / 6;
    // pow's last bit in k^n, divided by n*e, is the 5e-10 the comparison allows
    EXPECT_NEAR(f.stackHeight / (n * flat.y1) - 1.0, series, 1e-9) << k;
  }
}

// IEEE class of a result
enum Class { Finite, Zero, PosInf, NaN };

const char* className(Class c) {
  static const char* names[] = {"finite", "zero", "+inf", "NaN"};
  return names[c];
}

bool isOfClass(double v, Class c) {
  switch (c) {
    case Finite: return std::isfinite(v);
    case Zero: return v == 0.0;
    case PosInf: return std::isinf(v) && v > 0;
    case NaN: return std::isnan(v);
  }
  return false;
}

struct Outcome {
  double FlowCase::*field;
  const char* name;
  Class cls;
};

struct DegenerateCase {
  const char* name;
  std::function<void(FlowCase&)> edit;
  std::vector<Outcome> outcomes;
};

const std::vector<Outcome> kBoundaryLayerNaN = {
    {F(cfTurb), NaN}, {F(y1), NaN}, {F(stackHeight), NaN}, {F(blThickness), NaN}, {F(dispThickness), NaN}};

std::vector<Outcome> with(std::vector<Outcome> a, const std::vector<Outcome>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<DegenerateCase> kDegenerateCases = {
    {"reynolds 0", [](FlowCase& f) { f.reynolds = 0; },
     {{F(nu), PosInf}, {F(rho), Zero}, {F(pressure), Zero}, {F(dynPressure), Zero}, {F(refForce), Zero},
      {F(tTotal), Finite}, {F(soundSpeed), Finite}, {F(uRef), Finite}, {F(mu), Finite}, {F(ux), Finite},
      {F(uy), Finite}, {F(cfTurb), PosInf}, {F(blThickness), PosInf}, {F(dispThickness), PosInf},
      {F(y1), NaN}, {F(stackHeight), NaN}}},
    {"static temperature 0", [](FlowCase& f) { f.tRef = 0; },
     with({{F(tTotal), Zero}, {F(soundSpeed), Zero}, {F(uRef), Zero}, {F(nu), Zero}, {F(mu), Zero},
           {F(ux), Zero}, {F(uy), Zero}, {F(rho), NaN}, {F(pressure), NaN}, {F(dynPressure), NaN},
           {F(refForce), NaN}},
          kBoundaryLayerNaN)},
    {"mach 0", [](FlowCase& f) { f.mach = 0; },
     with({{F(tTotal), Finite}, {F(uRef), Zero}, {F(nu), Zero}, {F(ux), Zero}, {F(uy), Zero},
           {F(rho), PosInf}, {F(pressure), PosInf}, {F(dynPressure), NaN}, {F(refForce), NaN}},
          kBoundaryLayerNaN)},
    {"reference length 0", [](FlowCase& f) { f.lRef = 0; },
     with({{F(nu), Zero}, {F(rho), PosInf}, {F(pressure), PosInf}, {F(dynPressure), PosInf},
           {F(refForce), PosInf}},
          kBoundaryLayerNaN)},
    {"negative static temperature", [](FlowCase& f) { f.tRef = -10; },
     with({{F(tTotal), Finite}, {F(soundSpeed), NaN}, {F(mu), NaN}, {F(uRef), NaN}, {F(nu), NaN},
           {F(rho), NaN}, {F(pressure), NaN}, {F(dynPressure), NaN}, {F(refForce), NaN}, {F(ux), NaN},
           {F(uy), NaN}},
          kBoundaryLayerNaN)},
    {"y+ 0", [](FlowCase& f) { f.yPlus = 0; },
     {{F(y1), Zero}, {F(stackHeight), Zero}, {F(cfTurb), Finite}, {F(blThickness), Finite},
      {F(dispThickness), Finite}}},
    {"station 0", [](FlowCase& f) { f.xOverLRef = 0; },
     {{F(cfTurb), PosInf}, {F(y1), Zero}, {F(stackHeight), Zero}, {F(blThickness), NaN},
      {F(dispThickness), NaN}}},
    {"negative station", [](FlowCase& f) { f.xOverLRef = -1; }, kBoundaryLayerNaN},
    {"negative reynolds", [](FlowCase& f) { f.reynolds = -5.0e6; }, kBoundaryLayerNaN},
    {"cell count 0", [](FlowCase& f) { f.cellCount = 0; }, {{F(stackHeight), Zero}}},
    {"cell count 0, ratio 1", [](FlowCase& f) { f.cellCount = 0; f.growthRatio = 1; }, {{F(stackHeight), Zero}}},
};

TEST(ReferenceValues, DegenerateInputsGiveTheirIeeeResults) {
  for (const DegenerateCase& c : kDegenerateCases) {
    const FlowCase f = computed(c.edit);
    for (const Outcome& o : c.outcomes)
      EXPECT_TRUE(isOfClass(f.*o.field, o.cls))
          << c.name << ": " << o.name << " = " << f.*o.field << ", expected " << className(o.cls);
  }
}

TEST(BoundaryLayer, NegativeMachGivesThePositiveMachEstimate) {
  const FlowCase pos = computed();
  const FlowCase neg = computed([](FlowCase& f) { f.mach = -0.8; });
  EXPECT_EQ(neg.cfTurb, pos.cfTurb);
  EXPECT_EQ(neg.y1, pos.y1);
  EXPECT_EQ(neg.blThickness, pos.blThickness);
}

}  // namespace

namespace {

// What counts as another input for a Compute: every value it reads, bit for
// bit, and the given temperature only; results and working values never.
TEST(ComputeInputs, WhichEditsMakeTheResultsOutOfDate) {
  struct Edit {
    const char* name;
    std::function<void(FlowCase&)> edit;
    bool otherInputs;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Edit edits[] = {
      {"nothing", [](FlowCase&) {}, false},
      {"Mach", [](FlowCase& f) { f.mach = 0.5; }, true},
      {"Re", [](FlowCase& f) { f.reynolds = 1e7; }, true},
      {"L ref", [](FlowCase& f) { f.lRef = 2; }, true},
      {"S ref", [](FlowCase& f) { f.sRef = 2; }, true},
      {"angle", [](FlowCase& f) { f.alphaDeg = -0.0; }, true},  // another bit pattern, another input
      {"T ref given", [](FlowCase& f) { f.tRef = 300; }, true},
      {"To while T ref is given", [](FlowCase& f) { f.tTotal = 400; }, false},
      {"the radio pair", [](FlowCase& f) { f.tempGiven = 0; }, true},
      {"X/L ref", [](FlowCase& f) { f.xOverLRef = 0.5; }, true},
      {"y+", [](FlowCase& f) { f.yPlus = 30; }, true},
      {"k", [](FlowCase& f) { f.growthRatio = 1.1; }, true},
      {"n", [](FlowCase& f) { f.cellCount = 20; }, true},
      {"initial cell", [](FlowCase& f) { f.initialCellSize = 1; }, true},
      {"max refinement", [](FlowCase& f) { f.maxRefinement = 12; }, true},
      {"a result: U", [](FlowCase& f) { f.uRef = 100; }, false},
      {"a result: y1", [](FlowCase& f) { f.y1 = std::numeric_limits<double>::quiet_NaN(); }, false},
      {"a working value", [](FlowCase& f) { f.refinementLevel = 3; }, false},
  };
  const FlowCase before = computed();
  for (const Edit& e : edits) {
    FlowCase after = before;
    e.edit(after);
    EXPECT_EQ(!sameComputeInputs(after, before), e.otherInputs) << e.name;
  }
  FlowCase nanMach = before;
  nanMach.mach = nan;
  EXPECT_TRUE(sameComputeInputs(nanMach, nanMach)) << "a NaN input is the same input";
}

// "To" and "T ref" are inputs by turns; every other field always or never.
TEST(ComputeInputs, FieldsComputeReadsFollowTheRadioPair) {
  FlowCase f = computed();
  EXPECT_TRUE(readByCompute(f, &f.tRef));
  EXPECT_FALSE(readByCompute(f, &f.tTotal));
  f.tempGiven = 0;
  EXPECT_FALSE(readByCompute(f, &f.tRef));
  EXPECT_TRUE(readByCompute(f, &f.tTotal));
  for (const void* input : {static_cast<const void*>(&f.mach), static_cast<const void*>(&f.maxRefinement),
                            static_cast<const void*>(&f.cellCount), static_cast<const void*>(&f.tempGiven)})
    EXPECT_TRUE(readByCompute(f, input));
  for (const void* result : {static_cast<const void*>(&f.uRef), static_cast<const void*>(&f.y1),
                             static_cast<const void*>(&f.cfTurb), static_cast<const void*>(&f.tableRows)})
    EXPECT_FALSE(readByCompute(f, result));
}

TurbulenceInflow inflowOf(const WorkedCase& c) {
  TurbulenceInflow in;
  for (const auto& [name, text] : c.inflow)
    (name == "intensity" ? in.intensity : in.viscosityRatio) = std::strtod(text.c_str(), nullptr);
  return in;
}

// Every set-up value of every worked case, to 1e-12 of the value worked out
// in 50 digits apart from the program (tests/data/worked_cases.py).
TEST(SetupValues, EveryWorkedCaseToTwelveDigits) {
  for (const WorkedCase& c : workedCases()) {
    FlowCase f = c.inputs;
    computeReferenceValues(f);
    const SetupValues v = computeSetupValues(f, inflowOf(c));
    ASSERT_EQ(c.setup.size(), std::size(kSetupValueNames)) << c.name << ": a worked value for each";
    for (const auto& [name, worked] : c.setup) {
      double SetupValues::*member = nullptr;  // the value the script names so (a name on the wrong value fails)
      for (const SetupValueName& m : kSetupValueNames)
        if (name == m.name) member = m.member;
      ASSERT_NE(member, nullptr) << name;
      EXPECT_NEAR(v.*member, worked, 1e-12 * std::fabs(worked)) << c.name << ": " << name;
    }
  }
}

// Held to published tables and worked examples: the isentropic ratios at
// Mach 0.8 as NACA Report 1135 (1953) tabulates them, p/p0 = 0.65602 and
// T/T0 = 0.88652; and Spalart-Allmaras' chi = 3, the free-stream value
// Spalart and Rumsey (2007) recommend, whose ratio is 3^4/(3^3 + 7.1^3).
TEST(SetupValues, IsentropicRatiosAndTheSpalartAllmarasRootAsPublished) {
  FlowCase f{};
  setDefaults(f);  // Mach 0.8
  computeReferenceValues(f);
  const SetupValues v = computeSetupValues(f, TurbulenceInflow{});
  EXPECT_NEAR(v.pressure / v.totalPressure, 0.65602, 0.000005);
  EXPECT_NEAR(v.staticTemperature / v.totalTemperature, 0.88652, 0.000005);
  EXPECT_NEAR(saViscosityRatioRoot(81.0 / (27.0 + 357.911)), 3.0, 1e-14);
  struct Root {
    double ratio, chi;  // chi^4/(chi^3 + 357.911) = ratio, by Newton in 50 digits, to 17
  };
  for (const Root& r : {Root{1.0, 4.6228382691074430}, Root{1e-9, 0.024459285478630898}, Root{1e80, 1e80}})
    EXPECT_NEAR(saViscosityRatioRoot(r.ratio), r.chi, 4e-16 * r.chi) << r.ratio;
  EXPECT_TRUE(std::isnan(saViscosityRatioRoot(0))) << "no root for a ratio of 0";
}

// The inputs each result rests on, written from the formulas as the manual
// states them (a = sqrt(gamma R T), U = a M, nu = U L/Re, mu by Sutherland
// from T, rho = mu/nu, p = rho R T, q = rho U^2/2, F = q S, the directions
// from alpha, Re_x = U x/nu with x = X/L ref * L ref, y1 from y+, Cf and
// Re, y from k, n and y1): T is T ref where it is given, else To and Mach.
TEST(ComputeInputs, EachResultRestsOnTheInputsOfItsFormulas) {
  struct Case {
    const char* result;
    int tempGiven;
    std::set<std::string> inputs;
  };
  const std::set<std::string> tRef{"tempGiven", "tRef"}, tTotal{"tempGiven", "tTotal", "mach"};
  auto with = [](std::set<std::string> a, std::set<std::string> b) {
    a.insert(b.begin(), b.end());
    return a;
  };
  const std::set<std::string> density = with(tRef, {"mach", "lRef", "reynolds"});
  const std::set<std::string> plate = with(density, {"xOverLRef"});
  const Case cases[] = {
      {"soundSpeed", 1, tRef},
      {"soundSpeed", 0, tTotal},
      {"mu", 1, tRef},
      {"uRef", 1, with(tRef, {"mach"})},
      {"uRef", 0, tTotal},
      {"nu", 1, density},
      {"rho", 1, density},
      {"pressure", 1, density},
      {"dynPressure", 1, density},
      {"refForce", 1, with(density, {"sRef"})},
      {"alphaRad", 1, {"alphaDeg"}},
      {"liftDirX", 1, {"alphaDeg"}},
      {"dragDirY", 0, {"alphaDeg"}},
      {"ux", 1, with(tRef, {"mach", "alphaDeg"})},
      {"uy", 0, with(tTotal, {"alphaDeg"})},
      {"cfTurb", 1, plate},
      {"blThickness", 1, plate},
      {"dispThickness", 1, plate},
      {"y1", 1, with(plate, {"yPlus"})},
      {"stackHeight", 1, with(plate, {"yPlus", "growthRatio", "cellCount"})},
      {"tTotal", 1, with(tRef, {"mach"})},  // derived where T ref is given
      {"tRef", 0, tTotal},                  // ... and where To is
      {"tRef", 1, {}},                      // an input: no formula
      {"mach", 1, {}},
  };
  FlowCase f = computed();
  auto nameOf = [&f](const void* at) {
    for (const RecordField<double>& d : kDoubleFields)
      if (at == &(f.*d.member)) return std::string(d.name);
    for (const RecordField<int>& i : kIntFields)
      if (at == &(f.*i.member)) return std::string(i.name);
    return std::string("?");
  };
  auto addressOf = [&f](const std::string& name) -> const void* {
    for (const RecordField<double>& d : kDoubleFields)
      if (name == d.name) return &(f.*d.member);
    return nullptr;
  };
  for (const Case& c : cases) {
    f.tempGiven = c.tempGiven;
    std::set<std::string> inputs;
    for (const void* input : inputsOf(f, addressOf(c.result))) inputs.insert(nameOf(input));
    EXPECT_EQ(inputs, c.inputs) << c.result << (c.tempGiven ? ", T ref given" : ", To given");
  }
}

}  // namespace
