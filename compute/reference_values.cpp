// Every formula is evaluated as written, parenthesised part first, then left
// to right; the build turns floating-point contraction off so that no step is
// fused. Nothing is validated: IEEE infinities and NaNs are results too.
#include "reference_values.h"

#include <cmath>

#include "flow_case.h"
#include "elementary.h"

namespace {

// Free stream
constexpr double kCompressibility = 0.2;       // (gamma-1)/2, gamma = 1.4: T0/T = 1 + 0.2*M*M
constexpr double kGammaR = 401.8742;           // gamma*R = 1.4*287.053, J/(kg*K), for a = sqrt(gamma*R*T)
constexpr double kSutherlandC1 = 1.458e-6;     // Sutherland coefficient, kg/(m*sec*sqrt(K))
constexpr double kSutherlandS = 110.4;         // Sutherland temperature, K
constexpr double kSutherlandExponent = 1.5;    // mu = C1*T^1.5/(T+S)
constexpr double kGasConstant = 287.1;         // R of the gas law p = rho*R*T, J/(kg*K)
constexpr double kHalf = 0.5;                  // q = 0.5*rho*U*U
constexpr double kDegToRad = 3.14159265 / 180; // degrees to radians, with pi to 9 digits (not M_PI)

// Turbulent flat plate, one-seventh-power profile
constexpr double kCfFactor = 0.0576;           // Cf = 0.0576*Rex^-0.2
constexpr double kReExponent = -0.2;
constexpr double kDeltaFactor = 0.37;          // delta = 0.37*x*Rex^-0.2, m
constexpr double kDisplacementRatio = 0.125;   // delta* = delta/8

}  // namespace

void computeFreeStream(FlowCase& f) {
  const double b = (f.mach * f.mach) * kCompressibility + 1.0;  // T0/T
  if (f.tempGiven == 1)
    f.tTotal = b * f.tRef;
  else
    f.tRef = f.tTotal / b;
  const double t = f.tRef;  // static temperature, K: every later step uses it

  f.soundSpeed = std::sqrt(t * kGammaR);
  f.uRef = f.soundSpeed * f.mach;
  f.nu = (f.uRef * f.lRef) / f.reynolds;
  f.mu = (power(t, kSutherlandExponent) * kSutherlandC1) / (t + kSutherlandS);
  f.rho = f.mu / f.nu;  // density that makes Re(lRef) the given reynolds
  f.pressure = (f.rho * t) * kGasConstant;
  f.dynPressure = ((f.rho * f.uRef) * f.uRef) * kHalf;
  f.refForce = f.dynPressure * f.sRef;

  f.alphaRad = f.alphaDeg * kDegToRad;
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
  const double r = power(rex, kReExponent);

  f.cfTurb = r * kCfFactor;
  // y1 = y+ * nu/u_tau with u_tau = U*sqrt(Cf/2) and nu/U = lRef/reynolds
  f.y1 = ((f.yPlus / std::sqrt(f.cfTurb * kHalf)) / f.reynolds) * f.lRef;

  const double k = f.growthRatio;
  const double n = static_cast<double>(f.cellCount);
  if (k < 1.0 || k > 1.0)
    f.stackHeight = ((power(k, n) - 1.0) * f.y1) / (k - 1.0);  // y1*(1 + k + ... + k^(n-1))
  else
    f.stackHeight = n * f.y1;  // k exactly 1 (a NaN k takes this branch as well)

  f.blThickness = (x * r) * kDeltaFactor;
  f.dispThickness = f.blThickness * kDisplacementRatio;
}

void computeReferenceValues(FlowCase& flow) {
  computeFreeStream(flow);
  computeBoundaryLayer(flow);
}
