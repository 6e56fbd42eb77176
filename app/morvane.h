// The main window: free-stream inputs and results, the boundary-layer
// estimate, the refinement table and the two commands. Results from other
// inputs than those shown are drawn faded until the next Compute; Return in
// an input computes.
#pragma once

#include <fx.h>

#include "compute/flow_case.h"

class Morvane : public FX::FXMainWindow {
  FXDECLARE(Morvane)

 protected:
  FX::FXButton* computeButton = nullptr;            // "Compute"
  FX::FXButton* outputButton = nullptr;             // "Output to file: Morvane.out"
  FX::FXScrollWindow* scroller = nullptr;           // all of it, scrolled on a screen too small
  FX::FXVerticalFrame* rootFrame = nullptr;         // top band over node band
  FX::FXHorizontalFrame* topBand = nullptr;         // left and right columns
  FX::FXVerticalFrame* leftColumn = nullptr;        // inputs, buttons, BL inputs
  FX::FXVerticalFrame* inputPanel = nullptr;        // "INPUT VALUES"
  FX::FXMatrix* inputGrid = nullptr;                // free-stream inputs, 4 columns
  FX::FXHorizontalFrame* buttonBar = nullptr;       // the two commands
  FX::FXVerticalFrame* blInputPanel = nullptr;      // boundary-layer inputs
  FX::FXVerticalFrame* blHeadingBox = nullptr;      // "Data for BL estimation"
  FX::FXMatrix* blInputGrid = nullptr;              // station, y+, k, n; 4 columns
  FX::FXVerticalFrame* rightColumn = nullptr;       // results and plate estimate
  FX::FXVerticalFrame* outputPanel = nullptr;       // "OUTPUT VALUES"
  FX::FXMatrix* outputGrid = nullptr;               // free-stream results, 3 columns
  FX::FXVerticalFrame* platePanel = nullptr;        // "BL plate (X/Lref) estimation"
  FX::FXHorizontalFrame* thicknessRow = nullptr;    // delta* and delta
  FX::FXHorizontalFrame* skinFrictionRow = nullptr; // Cf
  FX::FXVerticalFrame* nodeBand = nullptr;          // "Data for BL node distribution"
  FX::FXVerticalFrame* nodeHeadingBox = nullptr;    // its heading
  FX::FXHorizontalFrame* nodeBody = nullptr;        // mesh inputs beside the table
  FX::FXVerticalFrame* meshInputColumn = nullptr;   // initial cell size, max refinement
  FX::FXVerticalFrame* tableBox = nullptr;          // frames the table
  FX::FXTable* refinementTable = nullptr;           // 8 x 4: y+, y1, ratios, six levels
  FX::FXTextField* machField = nullptr;             // "Mach number": has the keyboard at start
  FX::FXIcon* windowIcon = nullptr;                 // title-bar icon, owned

  // Bindings of the text fields, one per record field
  FX::FXDataTarget machTarget;
  FX::FXDataTarget tRefTarget;
  FX::FXDataTarget reynoldsTarget;
  FX::FXDataTarget lRefTarget;
  FX::FXDataTarget sRefTarget;
  FX::FXDataTarget alphaDegTarget;
  FX::FXDataTarget tTotalTarget;
  FX::FXDataTarget uRefTarget;
  FX::FXDataTarget uxTarget;
  FX::FXDataTarget uyTarget;
  FX::FXDataTarget muTarget;
  FX::FXDataTarget nuTarget;
  FX::FXDataTarget rhoTarget;
  FX::FXDataTarget pressureTarget;
  FX::FXDataTarget dynPressureTarget;
  FX::FXDataTarget refForceTarget;
  FX::FXDataTarget liftDirXTarget;
  FX::FXDataTarget liftDirYTarget;
  FX::FXDataTarget dragDirXTarget;
  FX::FXDataTarget dragDirYTarget;
  FX::FXDataTarget growthRatioTarget;
  FX::FXDataTarget stackHeightTarget;
  FX::FXDataTarget y1Target;
  FX::FXDataTarget xOverLRefTarget;
  FX::FXDataTarget yPlusTarget;
  FX::FXDataTarget cellCountTarget;
  FX::FXDataTarget maxRefinementTarget;
  FX::FXDataTarget initialCellSizeTarget;
  FX::FXDataTarget dispThicknessTarget;
  FX::FXDataTarget blThicknessTarget;
  FX::FXDataTarget cfTurbTarget;
  FlowCase flowCase{};                              // the one flow case; never moves
  FX::FXDataTarget tempGivenTarget;                 // the "To" / "T ref" radio pair
  FlowCase computedFor{};                           // the record as the last Compute left it
  int shownAsCurrent = -1;                          // results drawn as current (1) or out of date (0)
  int shownTempGiven = -1;                          // ... while this temperature was given

  Morvane() {}  // for the class registry's factory only: no widgets, no defaults

 private:
  Morvane(const Morvane&) = delete;
  Morvane& operator=(const Morvane&) = delete;

  void connectTargets();
  void buildLayout();
  void computeReferenceValues();
  void fillRefinementTable();
  bool resultsCurrent() const;
  void showResultsState();

 public:
  enum {
    ID_TABLE = FX::FXMainWindow::ID_LAST,  // the refinement table's notifications
    ID_COMPUTE,                            // "Compute"
    ID_OUTPUT,                             // "Output to file: Morvane.out"
    ID_ENTER,                              // Return in a number field
    ID_LAST
  };

  explicit Morvane(FX::FXApp* application);
  ~Morvane() override;
  void create() override;

  long onCmdCompute(FX::FXObject*, FX::FXSelector, void*);
  long onCmdOutput(FX::FXObject*, FX::FXSelector, void*);
  long onCmdEnter(FX::FXObject*, FX::FXSelector, void*);
  long onUpdate(FX::FXObject*, FX::FXSelector, void*);
};
