// The one flow case the calculator works on: inputs the user edits, results
// of the computation and the refinement table's working values. SI units.
#pragma once

struct FlowCase {
  double mach;             // free-stream Mach number
  double tRef;             // static temperature, K (input when tempGiven is 1)
  double reynolds;         // Reynolds number based on lRef
  double lRef;             // reference length, m
  double sRef;             // reference area, m*m
  double alphaDeg;         // angle of attack, degrees
  double alphaRad;         // angle of attack, radians
  double soundSpeed;       // speed of sound, m/sec
  double uRef;             // reference velocity, m/sec
  double tTotal;           // total temperature, K (input when tempGiven is not 1)
  double nu;               // kinematic viscosity, (m*m)/sec
  double mu;               // dynamic viscosity, Pa*sec
  double rho;              // density, kg/(m*m*m)
  double pressure;         // static pressure, Pa
  double dynPressure;      // dynamic pressure 0.5*rho*U*U, kg/(m*sec*sec)
  double refForce;         // reference force S*0.5*rho*U*U, kg*m/(sec*sec)
  double cellSize;         // table working value: cell size of the row, m
  double nodeCount;        // table working value: node count of the cell
  double liftDirX;         // lift direction, X
  double liftDirY;         // lift direction, Y or Z
  double dragDirX;         // drag direction, X
  double dragDirY;         // drag direction, Y or Z
  double ux;               // velocity along X, m/sec
  double uy;               // velocity along Y or Z, m/sec
  double growthRatio;      // growth ratio k of the wall-normal stack
  double stackHeight;      // height of n cells growing by k, m
  double y1;               // first-cell height for the wanted y+, m
  double xOverLRef;        // plate station as a fraction of lRef
  double yPlus;            // wanted y+ of the first cell
  int maxRefinement;       // finest refinement level of the table
  int refinementLevel;     // working value: level of the row filled or reported
  int tableRows;           // working value: number of level rows in the table
  int cellCount;           // number n of cells in the wall-normal stack
  double initialCellSize;  // cell size at refinement level 0, m
  double dispThickness;    // displacement thickness, m
  double blThickness;      // boundary-layer thickness, m
  double cfTurb;           // turbulent flat-plate skin friction
  int tempGiven;           // 1: tRef is given; otherwise tTotal is given
};

// The whole numbers the count inputs take. A stack has no cells or more
// (n = 0 gives no height); a refinement level may be negative, cells coarser
// than level 0, and the table works its levels out in 64 bits, so every int.
constexpr long long kLeastCellCount = 0, kMostCellCount = 2147483647;
constexpr long long kLeastMaxRefinement = -2147483647LL - 1, kMostMaxRefinement = 2147483647;

// Puts the built-in defaults into every input; results stay as they are.
void setDefaults(FlowCase& flow);

// Whether two records hold, bit for bit, every value a Compute reads: the
// free-stream inputs with the given temperature and which one is given, and
// the boundary-layer and mesh inputs. Results and working values do not count.
bool sameComputeInputs(const FlowCase& a, const FlowCase& b);

// Whether a Compute of this record reads the field at this address: "To"
// (tTotal) only while the total temperature is given, "T ref" (tRef) only
// while the static one is; every other input always, no result ever.
bool readByCompute(const FlowCase& flow, const void* field);
