// The rest of a flow solver's set-up, from the last Compute: the free
// stream's total state and unit Reynolds number, the wall's shear and
// friction velocity at the plate station, and the turbulence at the inflow
// from a turbulence intensity and an eddy-viscosity ratio. SI units.
#pragma once

#include "flow_case.h"

// The two inputs of the turbulence inflow, with the defaults of external
// aerodynamics: free flight and low-turbulence tunnels have an intensity of
// about 0.1 % and less; an eddy-viscosity ratio of order 1 at the far field
// is what turbulence-model inflow studies take for external flows
// (Spalart and Rumsey, Effective Inflow Conditions for Turbulence Models in
// Aerodynamic Calculations, AIAA J. 45(10), 2007).
struct TurbulenceInflow {
  double intensity = 0.1;       // Tu, % of U
  double viscosityRatio = 1.0;  // mu_t/mu (-)
};

struct SetupValues {
  // the free stream
  double soundSpeed;         // a, m/sec
  double staticTemperature;  // T, K
  double totalTemperature;   // T0, K
  double pressure;           // p, Pa (the report's P)
  double totalPressure;      // p0 = p (T0/T)^3.5, Pa
  double density;            // rho, kg/(m*m*m)
  double totalDensity;       // rho0 = rho (T0/T)^2.5, kg/(m*m*m)
  double mu;                 // Pa*sec
  double nu;                 // (m*m)/sec
  double unitReynolds;       // Re/L ref, 1/m
  // at the plate station x = X/L ref * L ref
  double x;                  // m
  double reX;                // Re_x = U x/nu
  double cf;                 // Cf turb plate
  double wallShear;          // tau_w = Cf q, Pa
  double frictionVelocity;   // u_tau = U sqrt(Cf/2), m/sec
  double y1;                 // first-cell height for the y+ asked, m
  // the turbulence inflow
  double tke;                // k, the turbulent kinetic energy 3/2 (U Tu)^2, (m*m)/(sec*sec)
  double omega;              // rho k/(mu mu_t/mu) = k/nu_t, 1/sec
  double epsilon;            // C_mu k omega, (m*m)/(sec*sec*sec)
  double nuT;                // (mu_t/mu) nu, (m*m)/sec
  double lengthScale;        // C_mu^(3/4) k^(3/2)/epsilon, m
  double chi;                // nu~/nu of Spalart-Allmaras: chi^4/(chi^3 + c_v1^3) = mu_t/mu
  double nuTilde;            // Spalart-Allmaras' working variable chi nu, (m*m)/sec
};

// Each value by its member's name, for the tools that print them beside the
// formula page's.
struct SetupValueName {
  const char* name;
  double SetupValues::*member;
};
inline constexpr SetupValueName kSetupValueNames[] = {
    {"soundSpeed", &SetupValues::soundSpeed}, {"staticTemperature", &SetupValues::staticTemperature},
    {"totalTemperature", &SetupValues::totalTemperature}, {"pressure", &SetupValues::pressure},
    {"totalPressure", &SetupValues::totalPressure}, {"density", &SetupValues::density},
    {"totalDensity", &SetupValues::totalDensity}, {"mu", &SetupValues::mu}, {"nu", &SetupValues::nu},
    {"unitReynolds", &SetupValues::unitReynolds}, {"x", &SetupValues::x}, {"reX", &SetupValues::reX},
    {"cf", &SetupValues::cf}, {"wallShear", &SetupValues::wallShear},
    {"frictionVelocity", &SetupValues::frictionVelocity}, {"y1", &SetupValues::y1}, {"tke", &SetupValues::tke},
    {"omega", &SetupValues::omega}, {"epsilon", &SetupValues::epsilon}, {"nuT", &SetupValues::nuT},
    {"lengthScale", &SetupValues::lengthScale}, {"chi", &SetupValues::chi}, {"nuTilde", &SetupValues::nuTilde},
};

// The set-up values of a record that a Compute has just filled.
SetupValues computeSetupValues(const FlowCase& flow, const TurbulenceInflow& inflow);

// chi > 0 with chi^4/(chi^3 + c_v1^3) = ratio, for ratio > 0: the root of
// chi^4 - ratio chi^3 - ratio c_v1^3, found by bisection to the last bit
// (the same double on every platform: no elementary function in it).
double saViscosityRatioRoot(double ratio);
