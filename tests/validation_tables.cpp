// The tables of docs/validation.md: the program's own results beside
// independent references. scripts/validation writes them into the page; the
// test validation_page fails when the page and this program disagree.
//   validation_tables atmosphere|skin-friction|first-cell
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "compute/flow_case.h"
#include "compute/reference_values.h"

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
// level and at 11 km; its defining formulas where the tables have no row: mu = beta
// T^1.5/(T + S), beta = 1.458e-6 kg/(m s K^0.5), S = 110.4 K; a = (gamma R* T /
// M0)^0.5, gamma = 1.4, R* = 8314.32 J/(kmol K), M0 = 28.9644 kg/kmol.
void atmosphere() {
  struct Row {
    double t;
    const char* where;
    double mu, a;
  };
  const double r = 8314.32 / 28.9644;  // J/(kg K)
  auto mu = [](double t) { return 1.458e-6 * std::pow(t, 1.5) / (t + 110.4); };
  const Row rows[] = {
      {288.15, "table, sea level", 1.7894e-05, 340.294},
      {216.65, "table, 11 km", 1.4216e-05, 295.070},
      {250.0, "defining formulas", mu(250.0), std::sqrt(1.4 * r * 250.0)},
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

}  // namespace

int main(int argc, char* argv[]) {
  const std::string table = argc > 1 ? argv[1] : "";
  if (table == "atmosphere") atmosphere();
  else if (table == "skin-friction") skinFriction();
  else if (table == "first-cell") firstCell();
  else {
    std::fprintf(stderr, "usage: validation_tables atmosphere|skin-friction|first-cell\n");
    return 2;
  }
  return 0;
}
