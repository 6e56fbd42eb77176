// Each value as written, parenthesised part first, then left to right, from
// the record as the last Compute left it (reference_values.cpp).
#include "setup_values.h"

#include <cmath>

#include "constants.h"
#include "elementary.h"

using namespace morvane;

double saViscosityRatioRoot(double ratio) {
  if (!(ratio > 0)) return std::nan("");
  // chi^4/(chi^3 + c) lies between chi - c/chi^2 and chi: above 1e60 the root
  // is ratio to the last bit (and its fourth power would overflow)
  constexpr double kLargest = 1e60;
  if (ratio >= kLargest) return ratio;
  const double cv1Cubed = (kCv1 * kCv1) * kCv1;
  auto above = [&](double chi) { return ((chi * chi) * (chi * chi)) - (ratio * ((chi * chi) * chi + cv1Cubed)) > 0; };
  double lo = 0, hi = ratio + kCv1;  // the root lies below ratio + c_v1
  for (int i = 0; i < 2200; ++i) {   // each halving one bit: the exponent's range and 53 bits
    const double mid = lo + (hi - lo) / 2;
    if (mid <= lo || mid >= hi) break;
    (above(mid) ? hi : lo) = mid;
  }
  return hi;
}

SetupValues computeSetupValues(const FlowCase& f, const TurbulenceInflow& in) {
  SetupValues v{};
  v.soundSpeed = f.soundSpeed;
  v.staticTemperature = f.tRef;
  v.totalTemperature = f.tTotal;
  const double totalOverStatic = (f.mach * f.mach) * kCompressibility + 1.0;  // T0/T, as the Compute has it
  v.pressure = f.pressure;
  v.totalPressure = f.pressure * power(totalOverStatic, kTotalPressureExponent);
  v.density = f.rho;
  v.totalDensity = f.rho * power(totalOverStatic, kTotalDensityExponent);
  v.mu = f.mu;
  v.nu = f.nu;
  v.unitReynolds = f.reynolds / f.lRef;

  v.x = f.xOverLRef * f.lRef;
  v.reX = (f.uRef * v.x) / f.nu;
  v.cf = f.cfTurb;
  v.wallShear = f.cfTurb * f.dynPressure;
  v.frictionVelocity = f.uRef * std::sqrt(f.cfTurb * 0.5);
  v.y1 = f.y1;

  const double fluctuation = f.uRef * (in.intensity / kPerCent);  // U Tu, m/sec
  v.tke = (fluctuation * fluctuation) * kIsotropicFactor;
  v.omega = (f.rho * v.tke) / (f.mu * in.viscosityRatio);
  v.epsilon = (kCMu * v.tke) * v.omega;
  v.nuT = in.viscosityRatio * f.nu;
  v.lengthScale = (power(kCMu, kLengthScaleExponent) * power(v.tke, 1.5)) / v.epsilon;
  v.chi = saViscosityRatioRoot(in.viscosityRatio);
  v.nuTilde = v.chi * f.nu;
  return v;
}
