#!/usr/bin/env python3
"""The formulas of docs/validation.md ("How each value is computed") held to
the program: each line of the page's formulas block evaluated as the page
writes it, in Python's doubles, for every worked flow case, and compared with
the program's own results (tools/validation_tables results) to 1e-12.
  formula_page.py PAGE WORKED_CASES VALIDATION_TABLES"""
import math
import re
import subprocess
import sys

RELATIVE = 1e-12


def formulas(page):
    """The block's lines: (name, expression, condition), condition None or
    the temperature given ("T ref" or "To")."""
    text = open(page, encoding="utf-8").read()
    block = re.search(r"```formulas\n(.*?)```", text, re.S)
    if not block:
        sys.exit(f"{page}: no formulas block")
    lines = []
    for line in block.group(1).splitlines():
        code, _, comment = line.partition("#")
        if not code.strip():
            continue
        name, expression = (part.strip() for part in code.split("=", 1))
        given = re.match(r"\s*when (T ref|To) is given", comment)
        lines.append((name, expression, given.group(1) if given else None))
    return lines


def cases(path):
    """Each worked case's name and its inputs, as typed."""
    found = []
    for line in open(path, encoding="utf-8"):
        words = line.split()
        if words[:1] == ["case"]:
            found.append((words[1], {}))
        elif words[:1] in (["in"], ["inflow"]):  # an input of the window, or of its set-up window
            found[-1][1][words[1]] = words[2]
    return found


def root(f):
    """The positive x with f(x) = 0 for an f that rises through zero once
    above 0, by bisection to the last bit of a double."""
    lo, hi = 0.0, 1.0
    while f(hi) <= 0: hi *= 2
    while True:
        mid = (lo + hi) / 2
        if mid in (lo, hi): return hi
        if f(mid) > 0: hi = mid
        else: lo = mid


def program(tool, inputs):
    out = subprocess.run([tool, "results"] + [f"{k}={v}" for k, v in inputs.items()],
                         check=True, capture_output=True, text=True).stdout
    return {name: float(value) for name, value in (line.split() for line in out.splitlines())}


def main(page, worked, tool):
    lines = formulas(page)
    wrong = 0
    checked = 0
    for name, inputs in cases(worked):
        ours = program(tool, inputs)
        scope = {k: (int(v) if k in ("cellCount", "maxRefinement", "tempGiven") else float(v))
                 for k, v in inputs.items()}
        scope.update(sqrt=math.sqrt, sin=math.sin, cos=math.cos, log=math.log, root=root)
        given = "T ref" if scope["tempGiven"] == 1 else "To"
        results = {}
        for member, expression, condition in lines:
            if condition and condition != given:
                continue
            if member in ("level", "cellSize", "count"):
                continue  # the table's lines: per row and ratio, below
            scope[member] = eval(expression, dict(scope, __builtins__={}))  # the lambda of a root sees the scope
            results[member] = scope[member]
        table = {member: expression for member, expression, _ in lines if member in ("level", "cellSize", "count")}
        for row in range(6):
            scope["row"] = row
            scope["level"] = eval(table["level"], {"__builtins__": {}}, scope)
            results[f"level{row}"] = scope["level"]
            scope["cellSize"] = eval(table["cellSize"], {"__builtins__": {}}, scope)
            results[f"cellSize{row}"] = scope["cellSize"]
            for column, k in enumerate((1.2, 1.25, 1.3)):
                scope["k"] = k
                results[f"count{row}_{column}"] = eval(table["count"], {"__builtins__": {}}, scope)
        for member, value in results.items():
            if member not in ours:
                continue  # a working value of the page's own (x, rex)
            checked += 1
            if not math.isclose(value, ours[member], rel_tol=RELATIVE, abs_tol=1e-300):
                wrong += 1
                print(f"{name}: {member} by the page {value!r}, by the program {ours[member]!r}")
        missing = [m for m in ("tTotal" if given == "T ref" else "tRef", "uRef", "nu", "mu", "rho", "pressure", "dynPressure", "refForce",
                               "ux", "uy", "liftDirX", "liftDirY", "dragDirX", "dragDirY", "cfTurb", "y1",
                               "stackHeight", "blThickness", "dispThickness", "totalPressure", "totalDensity",
                               "unitReynolds", "reX", "wallShear", "frictionVelocity", "tke", "omega", "epsilon", "nuT",
                               "lengthScale", "chi", "nuTilde") if m not in results]
        if missing:
            wrong += 1
            print(f"{name}: the page computes no {', '.join(missing)}")
    print(f"{checked} values of {len(cases(worked))} cases held to the program; {wrong} wrong")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
