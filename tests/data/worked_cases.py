#!/usr/bin/env python3
"""Worked flow cases: the references the tests hold the program to.

Each case's results are worked out here in 50-digit decimal arithmetic from
the physics as the manual states it, sharing no code, constant table or
number conversion with the program:

  T0/T = 1 + (gamma-1)/2 M^2 with gamma = 1.4     a = sqrt(gamma R T), R = 287.053 J/(kg K)
  U = M a                                          nu = U L/Re (Re built on L ref)
  mu = 1.458e-6 T^1.5/(T + 110.4) (Sutherland)     rho = mu/nu
  p = rho 287.1 T                                  q = rho U^2/2, F = q S
  alpha [rad] = alpha [deg] 3.14159265/180         drag = (cos, sin), lift = (-sin, cos), U = U drag
  x = (X/L ref) L ref, Re_x = Re X/L ref           Cf = 0.0576 Re_x^-0.2, delta = 0.37 x Re_x^-0.2
  delta* = delta/8                                 y1 = y+ nu/u_tau, u_tau = U sqrt(Cf/2)
  stack = y1 (1 + k + ... + k^(n-1))               h(L) = h0/2^L, N = ln(1 + h (k-1)/y1)/ln k

and, for the set-up window, from a turbulence intensity Tu (%) and an
eddy-viscosity ratio r = mu_t/mu typed with each case:

  p0 = p (T0/T)^3.5, rho0 = rho (T0/T)^2.5         Re/L ref = Re/L, Re_x = Re X/L ref
  tau_w = Cf q, u_tau = U sqrt(Cf/2)               k = 3/2 (U Tu/100)^2
  nu_t = r nu, omega = k/nu_t                      epsilon = 0.09 k omega, l = 0.09^0.75 k^1.5/epsilon
  nu~ = chi nu, chi^4/(chi^3 + 7.1^3) = r (chi by Newton's method from r + 7.1)

Some of these are other formulations of what the program computes (Re_x
straight from Re, y1 by the friction velocity, the stack as the sum of its
cells), so that a slip in either shows. The texts are formed by Python's own
correctly rounded number formatting (the fields' "%.6G", the table's "%.2E"
and "%.1f"), and the report's number form by its rules, written out below;
-sin 0 is a negative zero, as the window shows it ("-0"). A text whose
value lies within 1e-12 of a rounding border is refused: such a case would
hold the program to a digit that double arithmetic may fairly round either
way.

Run it from anywhere; it writes worked_cases.txt and one report fixture per
case beside itself, and with --check only compares them with what it would
write (the suite runs that).
"""

import os
import sys
from decimal import Decimal as D, getcontext

getcontext().prec = 50
PI = D("3.14159265358979323846264338327950288419716939937510")
HERE = os.path.dirname(os.path.abspath(__file__))


def sin_cos(x):
    """Sine and cosine by their series, after reducing x to [-pi, pi]."""
    x = x - 2 * PI * (x / (2 * PI)).to_integral_value()
    s, c, term, i = D(0), D(0), D(1), 0
    while True:  # term = x^i / i!
        if i % 4 == 0: c += term
        elif i % 4 == 1: s += term
        elif i % 4 == 2: c -= term
        else: s -= term
        i += 1
        term = term * x / i
        if abs(term) < D("1e-45"): return s, c


def power(x, y): return (y * x.ln()).exp()


# The inputs of each case, by the record's member names. Chosen so that every
# term of every formula changes a result: angles of every quadrant and sign,
# the total temperature given, Mach above 1, a station other than the plate's
# end, L ref and S ref other than 1, growth ratios above, at and below 1, and
# levels from negative to three digits.
DEFAULTS = dict(mach="0.8", tempGiven=1, tTotal="300", tRef="293", reynolds="5.0e6", lRef="1", sRef="1",
                alphaDeg="0", xOverLRef="1", yPlus="1", growthRatio="1.2", cellCount=10,
                initialCellSize="5", maxRefinement=10)
# The set-up window's two inputs of each case: its defaults, and others.
INFLOW_DEFAULTS = dict(intensity="0.1", viscosityRatio="1")
INFLOWS = dict(defaults=INFLOW_DEFAULTS, coarse_grid=dict(intensity="1", viscosityRatio="10"),
               transonic_wing=dict(intensity="0.08", viscosityRatio="0.2104372"),
               supersonic_descent=dict(intensity="0.5", viscosityRatio="1e-3"),
               low_speed_tunnel=dict(intensity="2.5", viscosityRatio="100"),
               fine_levels=dict(intensity="0.1", viscosityRatio="5"))
CASES = [
    ("defaults", "the built-in defaults: their report is the one the manual prints", DEFAULTS),
    ("coarse_grid", "the defaults with levels -3 to 2, cells coarser than the initial one",
     dict(DEFAULTS, maxRefinement=2)),
    ("transonic_wing", "a transonic wing given by its total temperature, 2.5 degrees",
     dict(mach="0.85", tempGiven=0, tTotal="300", tRef="293", reynolds="2.1e7", lRef="0.6", sRef="0.35",
          alphaDeg="2.5", xOverLRef="0.4", yPlus="1", growthRatio="1.15", cellCount=30,
          initialCellSize="1.5", maxRefinement=6)),
    ("supersonic_descent", "Mach 2.2 at 11 km, -4.3 degrees, cells of equal height, negative levels",
     dict(mach="2.2", tempGiven=1, tTotal="300", tRef="216.65", reynolds="1.5e7", lRef="2.5", sRef="3.2",
          alphaDeg="-4.3", xOverLRef="0.75", yPlus="0.5", growthRatio="1", cellCount=40,
          initialCellSize="0.8", maxRefinement=0)),
    ("low_speed_tunnel", "a low-speed tunnel given by its total temperature, 118 degrees, k below 1",
     dict(mach="0.15", tempGiven=0, tTotal="290", tRef="293", reynolds="3.0e5", lRef="0.25", sRef="0.05",
          alphaDeg="118", xOverLRef="2", yPlus="30", growthRatio="0.9", cellCount=12,
          initialCellSize="10", maxRefinement=12)),
    ("fine_levels", "-200 degrees, a station near the leading edge, three-digit levels",
     dict(mach="1.05", tempGiven=1, tTotal="300", tRef="250", reynolds="8e6", lRef="1.8", sRef="12.5",
          alphaDeg="-200", xOverLRef="0.05", yPlus="5", growthRatio="1.3", cellCount=7,
          initialCellSize="3e30", maxRefinement=104)),
]


def work(i):
    """Every result of one case, exact to far more digits than a double holds."""
    m = D(i["mach"])
    b = 1 + (D("1.4") - 1) / 2 * m * m
    if i["tempGiven"] == 1:
        t, t0 = D(i["tRef"]), D(i["tRef"]) * b
    else:
        t0 = D(i["tTotal"])
        t = t0 / b
    L, S, Re = D(i["lRef"]), D(i["sRef"]), D(i["reynolds"])
    a = (D("1.4") * D("287.053") * t).sqrt()
    u = m * a
    nu = u * L / Re
    mu = D("1.458e-6") * t * t.sqrt() / (t + D("110.4"))
    rho = mu / nu
    p = rho * D("287.1") * t
    q = rho * u * u / 2
    alpha = D(i["alphaDeg"]) * D("3.14159265") / 180
    s, c = sin_cos(alpha)
    x = D(i["xOverLRef"]) * L
    rex = Re * D(i["xOverLRef"])
    fifth = power(rex, D("-0.2"))
    cf = D("0.0576") * fifth
    y1 = D(i["yPlus"]) * nu / (u * (cf / 2).sqrt())
    k, n = D(i["growthRatio"]), i["cellCount"]
    stack = y1 * sum(k ** j for j in range(n))
    delta = D("0.37") * x * fifth
    r = dict(tTotal=t0, tRef=t, soundSpeed=a, uRef=u, nu=nu, mu=mu, rho=rho, pressure=p, dynPressure=q,
             refForce=q * S, alphaRad=alpha, liftDirX=s.copy_negate(), liftDirY=c, dragDirX=c, dragDirY=s, ux=c * u,
             uy=s * u, cfTurb=cf, y1=y1, stackHeight=stack, blThickness=delta, dispThickness=delta / 8)
    levels = []
    for row in range(6):
        level = i["maxRefinement"] - 5 + row
        h = D(i["initialCellSize"]) / D(2) ** level
        counts = [(1 + h * (g - 1) / y1).ln() / g.ln() for g in (D("1.2"), D("1.25"), D("1.3"))]
        levels.append((level, h, counts))
    return r, levels


def setup(i, r, inflow):
    """The set-up window's values of one case, from its results r."""
    t, t0 = r["tRef"], r["tTotal"]
    tu, ratio = D(inflow["intensity"]) / 100, D(inflow["viscosityRatio"])
    k = D("1.5") * (r["uRef"] * tu) ** 2
    nut = ratio * r["nu"]
    omega = k / nut
    epsilon = D("0.09") * k * omega
    chi = D(ratio) + D("7.1")  # Newton's method on chi^4 - r chi^3 - r 7.1^3 from above the root
    for _ in range(200):
        f = chi ** 4 - ratio * chi ** 3 - ratio * D("7.1") ** 3
        step = f / (4 * chi ** 3 - 3 * ratio * chi ** 2)
        chi -= step
        if abs(step) < chi * D("1e-45"): break
    return dict(soundSpeed=r["soundSpeed"], staticTemperature=t, totalTemperature=t0, pressure=r["pressure"],
                totalPressure=r["pressure"] * power(t0 / t, D("3.5")), density=r["rho"],
                totalDensity=r["rho"] * power(t0 / t, D("2.5")), mu=r["mu"], nu=r["nu"],
                unitReynolds=D(i["reynolds"]) / D(i["lRef"]), x=D(i["xOverLRef"]) * D(i["lRef"]),
                reX=D(i["reynolds"]) * D(i["xOverLRef"]), cf=r["cfTurb"], wallShear=r["cfTurb"] * r["dynPressure"],
                frictionVelocity=r["uRef"] * (r["cfTurb"] / 2).sqrt(), y1=r["y1"], tke=k, omega=omega,
                epsilon=epsilon, nuT=nut, lengthScale=power(D("0.09"), D("0.75")) * power(k, D("1.5")) / epsilon,
                chi=chi, nuTilde=chi * r["nu"])


def shortest(v):
    """The C form of the fewest significant digits, from one, that read back
    as the same double: "%.<p>G" as C's printf writes it."""
    v = float(v)
    for p in range(1, 18):
        text = "%.*G" % (p, v)
        if float(text) == v: return text
    return "%.17G" % v


# The set-up window's copy of the defaults: each line's name, value and unit
# as the window names them, in its order.
COPY_LINES = [("a", "soundSpeed", "m/sec"), ("T", "staticTemperature", "K"), ("T0", "totalTemperature", "K"),
              ("p", "pressure", "Pa"), ("p0", "totalPressure", "Pa"), ("rho", "density", "kg/(m*m*m)"),
              ("rho0", "totalDensity", "kg/(m*m*m)"), ("mu", "mu", "Pa*sec"), ("nu", "nu", "(m*m)/sec"),
              ("Re_per_m", "unitReynolds", "1/m"), ("x", "x", "m"), ("Re_x", "reX", ""), ("Cf", "cf", ""),
              ("tau_w", "wallShear", "Pa"), ("u_tau", "frictionVelocity", "m/sec"), ("y1", "y1", "m"),
              ("Tu", "intensity", "%"), ("mu_t_over_mu", "viscosityRatio", ""),
              ("k", "tke", "(m*m)/(sec*sec)"), ("omega", "omega", "1/sec"),
              ("epsilon", "epsilon", "(m*m)/(sec*sec*sec)"), ("nu_t", "nuT", "(m*m)/sec"), ("l_t", "lengthScale", "m"),
              ("nu_tilde", "nuTilde", "(m*m)/sec")]


def copy_text(values, inflow):
    """The copy as a solver's input file takes it. The values computed in
    doubles by the program are the 50-digit ones rounded once; where the
    shortest digits of the two could differ, the case is refused."""
    lines = []
    for key, name, unit in COPY_LINES:
        v = D(inflow[name]) if name in inflow else values[name]
        text = shortest(v)
        lines.append(f"{key} = {text}" + (f" {unit}" if unit else ""))
    return "".join(line + "\n" for line in lines)


def steady(form, v):
    """form(v), refused where 1e-12 either way would give another text, unless
    v is a double itself, as a cell size h0/2^L is, which the program divides
    exactly."""
    text = form(v)
    if D(float(v)) == v: return text
    for nudge in (D("1") - D("1e-12"), D("1") + D("1e-12")):
        if form(v * nudge) != text:
            sys.exit(f"{text!r} stands within 1e-12 of a rounding border: choose other inputs")
    return text


def general6(v): return "%.6G" % float(v)
def exp2(v): return "%.2E" % float(v)
def fixed1(v): return "%.1f" % float(v)


def report_number(v):
    """The report's form: 17 significant digits, cut to six with the seventh
    rounding half away from zero, positional for exponents -4 to 5, else
    d.ddddde+XXX; trailing zeros and a bare point dropped; no sign on zero."""
    v = float(v)
    if v == 0: return "0"
    sign = "-" if v < 0 else ""
    digits, exp = ("%.16e" % abs(v)).split("e")
    digits, exp = digits.replace(".", ""), int(exp)
    six = int(digits[:6]) + (1 if digits[6] >= "5" else 0)
    if six == 1000000: six, exp = 100000, exp + 1
    six = str(six)
    if -4 <= exp <= 5:
        whole = six[:exp + 1] if exp >= 0 else "0"
        frac = six[exp + 1:] if exp >= 0 else "0" * (-exp - 1) + six
        text = whole + ("." + frac.rstrip("0") if frac.rstrip("0") else "")
    else:
        frac = six[1:].rstrip("0")
        text = six[0] + ("." + frac if frac else "") + "e" + ("-" if exp < 0 else "+") + "%03d" % abs(exp)
    return sign + text


def report(i, r, levels, rows):
    n = lambda v: steady(report_number, D(v))
    lines = [
        "--------Specified values --------",
        " Mach = " + n(i["mach"]), " Re   = " + n(i["reynolds"]), " Alfa = " + n(i["alphaDeg"]) + " grad",
        "-" * 33,
        " Tref = " + n(r["tRef"]) + " grad K", " Lref = " + n(i["lRef"]) + " m", " Sref = " + n(i["sRef"]) + " m*m",
        "-" * 33,
        "--------Calculated values -------",
        " Uref = " + n(r["uRef"]) + " m/sec",
        " Ux   = " + n(r["ux"]) + "       Uy   = " + n(r["uy"]),
        " Mu   = " + n(r["mu"]) + " Pa*sec",
        " Nu   = " + n(r["nu"]) + " (m*m)/sec",
        " Rho  = " + n(r["rho"]) + " kg/(m*m*m)",
        " P    = " + n(r["pressure"]) + " Pa = N/(m*m)",
        "-" * 44,
        "   0.5*Rho*U*U  = " + n(r["dynPressure"]) + " kg/(m*sec*sec)",
        " S*0.5*Rho*U*U  = " + n(r["refForce"]) + " kg*m/(sec*sec)",
        "-" * 44,
        " Lift direction  X=" + n(r["liftDirX"]) + "    Y=" + n(r["liftDirY"]),
        " Drag direction  X=" + n(r["dragDirX"]) + "    Y=" + n(r["dragDirY"]),
        "-" * 58,
        "   Data for BL node distribution   Yplus=" + n(i["yPlus"]) + "    Y1=" + n(r["y1"]),
        "-" * 58,
        "   Refinement   SizeOfCell    k1= 1.20  k1= 1.25  k1=1.3",
        "-" * 58,
    ]
    for (level, _, _), row in zip(levels, rows):
        # 8 spaces before a level up to 9, 7 from 10 on
        lines.append(" " * (8 if level <= 9 else 7) + row[0] + " " * 8 + row[1] + " " * 8 + row[2] +
                     " " * 6 + row[3] + " " * 6 + row[4])
    lines.append("-" * 58)
    return "\r\n".join(lines)


def digits(v): return "%.17g" % float(v)


def written():
    """The files this script writes, by name, with their contents."""
    out = {}
    data = ["# Worked flow cases, written by worked_cases.py (its text says how each value is",
            "# worked out): 'report' the case's report fixture, 'in' an input as typed, 'out'",
            "# a result to 17 digits, 'shown' a result as its field shows it, 'text' a table",
            "# text, 'row' a table row's level and texts, 'inflow' an input of the set-up",
            "# window as typed, 'setup' a set-up value to 17 digits.", ""]
    for name, about, i in CASES:
        r, levels = work(i)
        fixture = "default_report.out" if name == "defaults" else f"report_{name}.out"
        data += [f"case {name}", f"# {about}", f"report {fixture}"]
        data += [f"in {key} {value}" for key, value in i.items()]
        data += [f"out {key} {digits(value)}" for key, value in r.items()]
        data += [f"inflow {key} {value}" for key, value in INFLOWS[name].items()]
        values = setup(i, r, INFLOWS[name])
        data += [f"setup {key} {digits(value)}" for key, value in values.items()]
        if name == "defaults": out["setup_copy_defaults.txt"] = copy_text(values, INFLOWS[name])
        data += [f"shown {key} {steady(general6, value)}" for key, value in r.items()]
        data += [f"text yPlus {steady(general6, D(i['yPlus']))}", f"text y1 {steady(exp2, r['y1'])}"]
        rows = []
        for level, h, counts in levels:
            row = [str(level), steady(exp2, h)] + [steady(fixed1, c) for c in counts]
            rows.append(row)
            data.append("row " + " ".join(row))
        data.append("")
        out[fixture] = report(i, r, levels, rows)
    out["worked_cases.txt"] = "\n".join(data)
    return out


def main():
    check = sys.argv[1:] == ["--check"]
    stale = []
    for name, text in written().items():
        path = os.path.join(HERE, name)
        if check:
            with open(path, "rb") as f:
                if f.read() != text.encode("ascii"): stale.append(name)
        else:
            with open(path, "wb") as f: f.write(text.encode("ascii"))
    if stale: sys.exit("not as worked_cases.py writes them: " + ", ".join(stale))


if __name__ == "__main__":
    main()
