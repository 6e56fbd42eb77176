// Every constant of the formulas: its symbol, what it means, its unit and
// where it comes from, in three groups: defined (exact by convention),
// measured (from a reference's tables) and derived (worked out from others).
// Each holds the value the results are defined with, digit for digit the
// reference results' own; docs/validation.md sets them beside their sources.
#pragma once

namespace morvane {

// --- Defined ---------------------------------------------------------------

// gamma: ratio of specific heats of air as a calorically perfect gas, 1.4 (-).
constexpr double kGamma = 1.4;

// pi to nine significant digits (-), the value the reference results are
// computed with, not M_PI: an angle in radians comes out about 1.1e-9
// of itself smaller than with M_PI, far below the report's six digits.
constexpr double kPi = 3.14159265;

// The refinement table. k: the growth ratios of the wall-normal stack in the
// three count columns (-), 1.2 and steps of 0.05, as the label row shows
// them and the counts take them; and k-1, written out, since 1.2-1 and
// 1.3-1 in doubles differ from 0.2 and 0.3 in the last place.
constexpr double kGrowthRatios[] = {1.2, 1.25, 1.3};
constexpr double kGrowthRatiosLessOne[] = {0.2, 0.25, 0.3};
// 2: each refinement level halves the cell (-).
constexpr double kHalvingBase = 2.0;

// Isentropic flow of a calorically perfect gas: p0/p = (T0/T)^(gamma/(gamma-1))
// and rho0/rho = (T0/T)^(1/(gamma-1)), with gamma = 1.4: 3.5 and 2.5 (-),
// exact in doubles (NACA Report 1135, Equations, Tables, and Charts for
// Compressible Flow, 1953, equations 44 and 45).
constexpr double kTotalPressureExponent = 3.5;
constexpr double kTotalDensityExponent = 2.5;

// k = 3/2 (U Tu)^2: turbulent kinetic energy of isotropic free-stream
// turbulence of intensity Tu, the three fluctuations alike (-).
constexpr double kIsotropicFactor = 1.5;

// C_mu = beta* = 0.09: the k-omega models' constant, epsilon = C_mu k omega and
// l = C_mu^(3/4) k^(3/2)/epsilon (-) (Wilcox, Turbulence Modeling for CFD,
// 3rd ed., 2006; Menter, AIAA J. 32(8), 1994, for SST: omega = k/nu_t).
constexpr double kCMu = 0.09;
constexpr double kLengthScaleExponent = 0.75;  // the 3/4 of C_mu^(3/4) (-)

// c_v1 = 7.1: the Spalart-Allmaras model's constant of its wall function
// f_v1 = chi^3/(chi^3 + c_v1^3), nu_t = nu~ f_v1, chi = nu~/nu (-) (Spalart
// and Allmaras, La Recherche Aerospatiale 1, 1994).
constexpr double kCv1 = 7.1;

// Per cent to a fraction (-).
constexpr double kPerCent = 100.0;

// --- Measured --------------------------------------------------------------

// R of the speed of sound: specific gas constant of air, J/(kg*K), the U.S.
// Standard Atmosphere 1976's R* / M0 = 8314.32 / 28.9644 = 287.05307, to six
// digits.
constexpr double kGasConstantOfSound = 287.053;

// R of the gas law p = rho*R*T: specific gas constant of air, J/(kg*K), the
// rounded 287.1 of engineering tables. Kept apart from the speed of sound's
// 287.053, as the reference results have them: one R for both would
// change the pressure by 0.0164 % (docs/validation.md, "Two gas constants").
constexpr double kGasConstant = 287.1;

// beta: Sutherland's coefficient for the viscosity of air, kg/(m*s*sqrt(K)),
// U.S. Standard Atmosphere 1976: mu = beta*T^1.5/(T + S).
constexpr double kSutherlandBeta = 1.458e-6;

// S: Sutherland's temperature for air, K, U.S. Standard Atmosphere 1976.
constexpr double kSutherlandS = 110.4;

// 3/2: Sutherland's law's exponent of the temperature (-).
constexpr double kSutherlandExponent = 1.5;

// Turbulent flat plate: the laws of a one-seventh-power velocity profile,
// local skin friction Cf = 0.0576*Re_x^(-1/5) (-) and boundary-layer
// thickness delta = 0.37*x*Re_x^(-1/5) (m), with Re_x = U*x/nu.
// docs/validation.md sets Cf beside Prandtl's, White's (Viscous Fluid Flow),
// Schlichting's (Boundary-Layer Theory) and Schultz-Grunow's correlations.
constexpr double kSkinFrictionFactor = 0.0576;
constexpr double kPlateReynoldsExponent = -0.2;
constexpr double kThicknessFactor = 0.37;

// --- Derived ---------------------------------------------------------------

// (gamma - 1)/2 = 0.2 (-): the total temperature T0 = T*(1 + 0.2*M*M).
// Written out: (1.4 - 1)/2 in doubles is 0.19999999999999996, one place
// below 0.2, the factor the reference results are computed with.
constexpr double kCompressibility = 0.2;

// gamma*R = 1.4*287.053 = 401.8742, J/(kg*K): the speed of sound a = sqrt(gamma*R*T).
constexpr double kGammaR = kGamma * kGasConstantOfSound;
static_assert(kGammaR == 401.8742, "the product in doubles is the decimal 401.8742");

// delta*/delta = 1/8 (-): displacement thickness of the one-seventh-power
// profile, delta* = delta*(1 - 7/8).
constexpr double kDisplacementRatio = 0.125;

// pi/180, rad per degree, from the nine-digit pi above.
constexpr double kRadiansPerDegree = kPi / 180;

}  // namespace morvane
