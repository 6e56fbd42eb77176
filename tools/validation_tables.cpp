// The tables of docs/validation.md: the program's own results beside
// independent references. scripts/validation writes them into the page; the
// test validation_page fails when the page and this program disagree.
//   validation_tables atmosphere|skin-friction|first-cell|state|mesh
//   validation_tables results NAME=VALUE...   the defaults with these inputs (the set-up window's
//                                             intensity and viscosityRatio among them),
//       computed: every field of the record and the table's cell sizes and
//       counts, one "name value" a line in 17 digits (tests/system/formula_page.py)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compute/flow_case.h"
#include "compute/record_fields.h"
#include "compute/reference_values.h"
#include "compute/setup_values.h"
#include "compute/refinement_levels.h"

namespace {

FlowCase computedAt(double tRef, double reynolds) {
  FlowCase f{};
  setDefaults(f);
  f.tRef = tRef;
  f.reynolds = reynolds;
  computeReferenceValues(f);
  return f;
}

double percent(double ours, double reference) { return (ours / reference - 1.0) * 100.0; }

// U.S. Standard Atmosphere, 1976 (NOAA, NASA, USAF), its SI tables at sea
// level and at 11 km; at 250 K, where the tables have no row, its defining
// formulas (mu = beta T^1.5/(T + S), beta = 1.458e-6 kg/(m s K^0.5),
// S = 110.4 K; a = (gamma R* T / M0)^0.5, gamma = 1.4, R* = 8314.32 J/(kmol K),
// M0 = 28.9644 kg/kmol) worked by hand in docs/validation.md, not by this code.
void atmosphere() {
  struct Row {
    double t;
    const char* where;
    double mu, a;
  };
  const Row rows[] = {
      {288.15, "table, sea level", 1.7894e-05, 340.294},
      {216.65, "table, 11 km", 1.4216e-05, 295.070},
      {250.0, "defining formulas, by hand", 1.59913e-05, 316.968},
  };
  std::printf("| T (K) | reference from | mu reference (Pa s) | mu Morvane (Pa s) | difference | "
              "a reference (m/s) | a Morvane (m/s) | difference |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  for (const Row& row : rows) {
    const FlowCase f = computedAt(row.t, 5.0e6);
    std::printf("| %.2f | %s | %.5g | %.5g | %+.3f %% | %.6g | %.6g | %+.4f %% |\n", row.t, row.where, row.mu, f.mu,
                percent(f.mu, row.mu), row.a, f.soundSpeed, percent(f.soundSpeed, row.a));
  }
}

// Local turbulent flat-plate skin friction, Cf(Re_x): Prandtl's from the
// one-seventh-power profile and White's as F. M. White gives them (Viscous
// Fluid Flow; Fluid Mechanics), Schlichting's and Schultz-Grunow's as
// H. Schlichting gives them (Boundary-Layer Theory, the flat plate at zero
// incidence in turbulent flow).
void skinFriction() {
  std::printf("| Re_x | Morvane 0.0576 Re^-1/5 | Prandtl 0.0592 Re^-1/5 | White 0.027 Re^-1/7 | "
              "Schlichting (2 lg Re - 0.65)^-2.3 | Schultz-Grunow 0.370 (lg Re)^-2.584 |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (double re : {1e5, 1e6, 1e7, 1e8}) {
    const double ours = computedAt(293.0, re).cfTurb;  // station at lRef: Re_x is the Reynolds number
    const double lg = std::log10(re);
    const double others[] = {0.0592 * std::pow(re, -0.2), 0.027 * std::pow(re, -1.0 / 7.0),
                             std::pow(2.0 * lg - 0.65, -2.3), 0.370 * std::pow(lg, -2.584)};
    std::printf("| %.0e | %.4g |", re, ours);
    for (double other : others) std::printf(" %.4g (ours %+.1f %%) |", other, percent(ours, other));
    std::printf("\n");
  }
}

// The defaults' first cell, the program's figures beside those worked by hand
// in the page.
void firstCell() {
  const FlowCase f = computedAt(293.0, 5.0e6);
  std::printf("| quantity | by hand | Morvane |\n|---|---|---|\n");
  std::printf("| Cf | 0.0026341 | %.7f |\n", f.cfTurb);
  std::printf("| sqrt(Cf/2) | 0.036291 | %.6f |\n", std::sqrt(f.cfTurb * 0.5));
  std::printf("| y1 (m) | 5.5110e-06 | %.4e |\n", f.y1);
}

// A quantity worked by hand in docs/validation.md beside the program's.
struct ByHand {
  const char* quantity;
  double byHand;  // six significant digits
  double ours;
};

void byHandTable(const ByHand* rows, std::size_t count) {
  std::printf("| quantity | by hand | Morvane | difference |\n|---|---|---|---|\n");
  for (std::size_t i = 0; i < count; ++i)
    std::printf("| %s | %.6g | %.6g | %+.4f %% |\n", rows[i].quantity, rows[i].byHand, rows[i].ours,
                percent(rows[i].ours, rows[i].byHand));
}

// The defaults' free-stream state: the gas law with the program's R = 287.1,
// and, beside it, with the 287.053 of its speed of sound.
void state() {
  const FlowCase f = computedAt(293.0, 5.0e6);
  const ByHand rows[] = {
      {"a (m/s)", 343.146, f.soundSpeed},
      {"U (m/s)", 274.517, f.uRef},
      {"mu (Pa s)", 1.81269e-05, f.mu},
      {"rho = Re mu / (U L) (kg/m^3)", 0.33016, f.rho},
      {"p = rho 287.1 T (Pa)", 27773.1, f.pressure},
      {"p = rho 287.053 T (Pa), the speed of sound's R", 27768.6, f.pressure},
      {"0.5 rho U^2 (Pa)", 12440.3, f.dynPressure},
  };
  byHandTable(rows, sizeof rows / sizeof rows[0]);
}

// The defaults' stack of ten cells growing by 1.2, and the table's counts at
// levels 5 and 10.
void mesh() {
  FlowCase f = computedAt(293.0, 5.0e6);
  const RefinementLevels t = computeRefinementLevels(f);
  const ByHand rows[] = {
      {"y, 10 cells, k = 1.2 (m)", 0.000143058, f.stackHeight},
      {"N, level 5, k = 1.2", 47.4064, t.row[0].nodeCount[0]},
      {"N, level 5, k = 1.25", 39.7337, t.row[0].nodeCount[1]},
      {"N, level 5, k = 1.3", 34.4887, t.row[0].nodeCount[2]},
      {"N, level 10, k = 1.2", 28.4274, t.row[5].nodeCount[0]},
      {"N, level 10, k = 1.25", 24.2218, t.row[5].nodeCount[1]},
      {"N, level 10, k = 1.3", 21.293, t.row[5].nodeCount[2]},
  };
  byHandTable(rows, sizeof rows / sizeof rows[0]);
}

// A flow case computed from the defaults and the inputs given.
int results(int count, char* inputs[]) {
  FlowCase f{};
  setDefaults(f);
  TurbulenceInflow inflow;
  for (int i = 0; i < count; ++i) {
    const std::string input = inputs[i];
    const std::string name = input.substr(0, input.find('=')), value = input.substr(input.find('=') + 1);
    bool known = name == "intensity" || name == "viscosityRatio";  // the set-up window's two inputs
    if (known) (name == "intensity" ? inflow.intensity : inflow.viscosityRatio) = std::strtod(value.c_str(), nullptr);
    for (const RecordField<double>& d : kDoubleFields)
      if (name == d.name) f.*d.member = std::strtod(value.c_str(), nullptr), known = true;
    for (const RecordField<int>& n : kIntFields)
      if (name == n.name) f.*n.member = std::atoi(value.c_str()), known = true;
    if (!known) return std::fprintf(stderr, "no input %s\n", name.c_str()), 2;
  }
  computeReferenceValues(f);
  const RefinementLevels t = computeRefinementLevels(f);
  for (const RecordField<double>& d : kDoubleFields) std::printf("%s %.17g\n", d.name, f.*d.member);
  const SetupValues setup = computeSetupValues(f, inflow);
  for (const SetupValueName& v : kSetupValueNames) std::printf("%s %.17g\n", v.name, setup.*v.member);
  for (int r = 0; r < RefinementLevels::kLevels; ++r) {
    std::printf("level%d %lld\ncellSize%d %.17g\n", r, static_cast<long long>(t.row[r].level), r, t.row[r].cellSize);
    for (int c = 0; c < RefinementLevels::kRatios; ++c) std::printf("count%d_%d %.17g\n", r, c, t.row[r].nodeCount[c]);
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string table = argc > 1 ? argv[1] : "";
  if (table == "results") return results(argc - 2, argv + 2);
  if (table == "atmosphere") atmosphere();
  else if (table == "skin-friction") skinFriction();
  else if (table == "first-cell") firstCell();
  else if (table == "state") state();
  else if (table == "mesh") mesh();
  else {
    std::fprintf(stderr, "usage: validation_tables atmosphere|skin-friction|first-cell|state|mesh|results NAME=VALUE...\n");
    return 2;
  }
  return 0;
}
