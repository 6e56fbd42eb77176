/*
 * One table ties each set-up value's label, key and unit to a pointer to the member that holds it,
 * so it stores no numbers itself. The copy text walks that table and reads the numbers from the
 * two structs it is given, so a line added to the table is also copied, in table order.
 */
#include "setup_lines.h"

#include "number_text.h"

const std::vector<SetupGroup>& setupGroups() {
  using V = SetupValues;
  using I = TurbulenceInflow;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. A line read from the inflow needs the nullptr before its member pointer, to leave value
  // unset.
  static const std::vector<SetupGroup> groups = {
      {"Free stream",
       {{"a =", "a", "m/sec", &V::soundSpeed},
        {"T =", "T", "K", &V::staticTemperature},
        {"T0 =", "T0", "K", &V::totalTemperature},
        {"p =", "p", "Pa", &V::pressure},
        {"p0 =", "p0", "Pa", &V::totalPressure},
        {"Rho =", "rho", "kg/(m*m*m)", &V::density},
        {"Rho0 =", "rho0", "kg/(m*m*m)", &V::totalDensity},
        {"Mu =", "mu", "Pa*sec", &V::mu},
        {"Nu =", "nu", "(m*m)/sec", &V::nu},
        {"Re/L ref =", "Re_per_m", "1/m", &V::unitReynolds}}},
      {"At the station X/L ref",
       {{"x =", "x", "m", &V::x},
        {"Re_x =", "Re_x", "", &V::reX},
        {"Cf =", "Cf", "", &V::cf},
        {"tau_w =", "tau_w", "Pa", &V::wallShear},
        {"u_tau =", "u_tau", "m/sec", &V::frictionVelocity},
        {"y1 =", "y1", "m", &V::y1}}},
      {"Turbulence inflow",
       {{"Tu =", "Tu", "%", nullptr, &I::intensity},
        {"mu_t/mu =", "mu_t_over_mu", "", nullptr, &I::viscosityRatio},
        {"k =", "k", "(m*m)/(sec*sec)", &V::tke},
        {"omega =", "omega", "1/sec", &V::omega},
        {"epsilon =", "epsilon", "(m*m)/(sec*sec*sec)", &V::epsilon},
        {"nu_t =", "nu_t", "(m*m)/sec", &V::nuT},
        {"l_t =", "l_t", "m", &V::lengthScale},
        {"nu~ (SA) =", "nu_tilde", "(m*m)/sec", &V::nuTilde}}},
  };
  return groups;
}

std::string setupCopyText(const SetupValues& values, const TurbulenceInflow& inflow) {
  std::string text;
  for (const SetupGroup& group : setupGroups())
    for (const SetupLine& line : group.lines) {
      // A set value pointer wins; otherwise input is dereferenced, so each line must set one of
      // them.
      const double value = line.value ? values.*line.value : inflow.*line.input;
      // An empty unit also drops the space: Cf's line ends at its number, Tu's in " %".
      text += std::string(line.key) + " = " + roundTripText(value, 1) + (*line.unit ? " " : "") + line.unit + "\n";
    }
  return text;
}
