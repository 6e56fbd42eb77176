// Every formula is evaluated as written, parenthesised part first, then left
// to right; the build turns floating-point contraction off so that no step is
// fused. Nothing is validated: IEEE infinities and NaNs are results too.
#include "reference_values.h"

#include <cmath>

#include "constants.h"
#include "elementary.h"
#include "flow_case.h"

using namespace morvane;

DerivedTemperature derivedTemperature(const FlowCase& f) {
  const double totalOverStatic = (f.mach * f.mach) * kCompressibility + 1.0;  // T0/T
  DerivedTemperature derived{};
  derived.total = f.tempGiven == 1;
  derived.value = derived.total ? totalOverStatic * f.tRef : f.tTotal / totalOverStatic;
  if (!(std::isfinite(derived.value) && derived.value > 0))
    derived.outside = std::isfinite(totalOverStatic) ? (derived.total ? &FlowCase::tRef : &FlowCase::tTotal)
                                                     : &FlowCase::mach;
  return derived;
}

void computeFreeStream(FlowCase& f) {
  const DerivedTemperature derived = derivedTemperature(f);
  (derived.total ? f.tTotal : f.tRef) = derived.value;
  const double t = f.tRef;  // static temperature, K: every later step uses it

  f.soundSpeed = std::sqrt(t * kGammaR);
  f.uRef = f.soundSpeed * f.mach;
  f.nu = (f.uRef * f.lRef) / f.reynolds;
  f.mu = (power(t, kSutherlandExponent) * kSutherlandBeta) / (t + kSutherlandS);
  f.rho = f.mu / f.nu;  // density that makes Re(lRef) the given reynolds
  f.pressure = (f.rho * t) * kGasConstant;
  f.dynPressure = ((f.rho * f.uRef) * f.uRef) * 0.5;  // q = rho*U*U/2
  f.refForce = f.dynPressure * f.sRef;

  f.alphaRad = f.alphaDeg * kRadiansPerDegree;
  const double s = sine(f.alphaRad);
  const double c = cosine(f.alphaRad);
  f.liftDirX = -s;  // the drag direction turned by +90 degrees
  f.liftDirY = c;
  f.dragDirX = c;   // along the free stream
  f.dragDirY = s;
  f.ux = c * f.uRef;
  f.uy = s * f.uRef;
}

void computeBoundaryLayer(FlowCase& f) {
  const double x = f.xOverLRef * f.lRef;   // station, m
  const double rex = (f.uRef * x) / f.nu;  // plate Reynolds number at x
  const double rexToTheMinusFifth = power(rex, kPlateReynoldsExponent);

  f.cfTurb = rexToTheMinusFifth * kSkinFrictionFactor;
  // y1 = y+ * nu/u_tau with u_tau = U*sqrt(Cf/2) and nu/U = lRef/reynolds
  f.y1 = ((f.yPlus / std::sqrt(f.cfTurb * 0.5)) / f.reynolds) * f.lRef;

  const double k = f.growthRatio;
  const double n = static_cast<double>(f.cellCount);
  if (k < 1.0 || k > 1.0)
    f.stackHeight = ((power(k, n) - 1.0) * f.y1) / (k - 1.0);  // y1*(1 + k + ... + k^(n-1))
  else
    f.stackHeight = n * f.y1;  // k exactly 1 (a NaN k takes this branch as well)

  f.blThickness = (x * rexToTheMinusFifth) * kThicknessFactor;
  f.dispThickness = f.blThickness * kDisplacementRatio;
}

void computeReferenceValues(FlowCase& flow) {
  computeFreeStream(flow);
  computeBoundaryLayer(flow);
}
