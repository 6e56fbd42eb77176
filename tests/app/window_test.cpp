// The main window in a real X server: the shell, the bound fields, the
// refinement table, and input through real key and pointer events.
#include <gtest/gtest.h>

#include <set>

#include <algorithm>

#include <climits>
#include <iterator>
#include <map>
#include <stdexcept>
#include <cstddef>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/fox_version.h"
#include "compute/reference_values.h"
#include "compute/refinement_levels.h"
#include "app/number_field.h"
#include "gui_support.h"
#include "scratch_folder.h"
#include "app/report_dialog.h"
#include "records.h"
#include "reference_digits.h"
#include "resources/icons/morvane_icon.h"
#include "worked_cases.h"

using namespace FX;

namespace {

// How many number fields the window is designed with (the layout tests' tables).
std::size_t designedFields();

// A case of tests/data/worked_cases.txt, by its name.
const WorkedCase& worked(const std::string& name) {
  static const std::vector<WorkedCase> cases = workedCases();
  for (const WorkedCase& c : cases)
    if (c.name == name) return c;
  throw std::runtime_error("no worked case " + name);
}

// The temperature a Compute derives shows every digit the next Compute
// uses: its text reads back as the record's very double, which is the
// worked value to 1e-13, in at most a double's 17 significant digits.
void expectDerivedInFull(const FXTextField* field, double used, const WorkedCase& c, const std::string& member) {
  const std::string text = field->getText().text();
  double worked = NAN;
  for (const WorkedResult& r : c.results)
    if (r.name == member) worked = r.value;
  const double read = std::strtod(text.c_str(), nullptr);
  EXPECT_EQ(read, used) << c.name << ": " << member << " \"" << text << "\" reads back as the value used";
  EXPECT_LE(std::fabs(read - worked), 1e-13 * std::fabs(worked)) << c.name << ": " << member << " " << text;
  const std::size_t digits = std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(text.find_first_of("eE") == std::string::npos ? text.size() : text.find_first_of("eE")),
                                           [](char ch) { return ch >= '0' && ch <= '9'; });
  EXPECT_LE(digits - (text.find_first_of("123456789") - text.find_first_of("0123456789")), 17u) << text;
}

TEST(Shell, TitleSizeCentredPositionAndIcon) {
  ShownWindow w;
  EXPECT_STREQ(w->getTitle().text(), "Morvane for CFD codes (KVOR)");
  // 500 x 570 at the least, more where the content asks for it (window_size_test)
  EXPECT_GE(w->getWidth(), 500);
  EXPECT_GE(w->getHeight(), 570);
  FXWindow* root = testApp()->getRootWindow();
  EXPECT_EQ(w->getX(), (root->getWidth() - w->getWidth()) / 2);
  EXPECT_EQ(w->getY(), (root->getHeight() - w->getHeight()) / 2);
  EXPECT_TRUE(w->shown());
  ASSERT_NE(w->getIcon(), nullptr);
  EXPECT_EQ(w->getIcon()->getWidth(), 32);
  EXPECT_EQ(w->getIcon()->getHeight(), 32);
  EXPECT_EQ(w->getMiniIcon(), nullptr);
  EXPECT_EQ(w->getDecorations(), static_cast<FXuint>(DECOR_ALL));
}

// The icon as the toolkit decodes it: blue letters, black aerofoil, red alpha,
// yellow outlines, transparent background and an empty lower left corner.
TEST(Shell, IconShowsItsPicture) {
  FXICOIcon icon(testApp(), morvaneIconIco);
  ASSERT_EQ(icon.getWidth(), 32);
  ASSERT_EQ(icon.getHeight(), 32);
  struct Pixel {
    int x, y;
    FXColor colour;
    const char* what;
  };
  const Pixel pixels[] = {
      {2, 5, FXRGB(0, 0, 255), "M"},         {14, 5, FXRGB(0, 0, 255), "R"},
      {24, 6, FXRGB(0, 0, 255), "e"},        {10, 16, FXRGB(0, 0, 0), "aerofoil"},
      {31, 17, FXRGB(0, 0, 0), "trailing edge at the right edge"},
      {20, 24, FXRGB(255, 0, 0), "alpha"},   {1, 1, FXRGB(255, 255, 0), "outline of M"},
      {0, 16, FXRGB(255, 255, 0), "outline of the nose"},
  };
  for (const Pixel& p : pixels) EXPECT_EQ(icon.getPixel(p.x, p.y) | FXRGBA(0, 0, 0, 255), p.colour) << p.what;
  EXPECT_EQ(FXALPHAVAL(icon.getPixel(0, 0)), 0) << "transparent background";
  for (int y = 22; y < 32; ++y)
    for (int x = 0; x < 16; ++x) EXPECT_EQ(FXALPHAVAL(icon.getPixel(x, y)), 0) << "lower left " << x << "," << y;
}

// The table's notifications run no command of the window; a Compute sent
// as the button sends it computes.
TEST(Shell, OnlyTheCommandsRunCommands) {
  ShownWindow w;
  const FlowCase before = w->flowCase;
  EXPECT_EQ(w->handle(nullptr, FXSEL(SEL_COMMAND, Morvane::ID_TABLE), nullptr), 0);
  EXPECT_EQ(w->handle(nullptr, FXSEL(SEL_CHANGED, Morvane::ID_COMPUTE), nullptr), 0);
  expectSameRecord(w->flowCase, before);
  w->flowCase.mach = 0.5;
  EXPECT_EQ(w->handle(nullptr, FXSEL(SEL_COMMAND, Morvane::ID_COMPUTE), nullptr), 1);
  EXPECT_NE(w->flowCase.uRef, before.uRef);
}

// The published digits of the defaults' results and of their table's last
// row, which the fill leaves in the working values.
TEST(Shell, RecordHoldsTheDefaultsResultsRightAfterConstruction) {
  struct Expected {
    double FlowCase::*field;
    const char* name;
    const char* reference;
  };
  const Expected results[] = {
      {&FlowCase::tTotal, "tTotal", "330.504"},          {&FlowCase::soundSpeed, "soundSpeed", "343.1459"},
      {&FlowCase::uRef, "uRef", "274.5168"},             {&FlowCase::ux, "ux", "274.5168"},
      {&FlowCase::nu, "nu", "5.490335e-05"},             {&FlowCase::mu, "mu", "1.812688e-05"},
      {&FlowCase::rho, "rho", "0.3301598"},              {&FlowCase::pressure, "pressure", "27773.14"},
      {&FlowCase::dynPressure, "dynPressure", "12440.33"}, {&FlowCase::refForce, "refForce", "12440.33"},
      {&FlowCase::liftDirY, "liftDirY", "1"},            {&FlowCase::dragDirX, "dragDirX", "1"},
      {&FlowCase::cfTurb, "cfTurb", "0.002634077"},      {&FlowCase::y1, "y1", "5.511004e-06"},
      {&FlowCase::stackHeight, "stackHeight", "1.430584e-04"},
      {&FlowCase::blThickness, "blThickness", "0.01692029"},
      {&FlowCase::dispThickness, "dispThickness", "0.002115036"},
      {&FlowCase::cellSize, "cellSize", "0.0048828125"},  // 5 m / 2^10
      {&FlowCase::nodeCount, "nodeCount", "21.3"},        // the k = 1.3 count of level 10
  };
  TestWindow* w = new TestWindow(testApp());  // constructed, not yet created
  const FlowCase& f = w->flowCase;
  for (const Expected& e : results) EXPECT_TRUE(agreesTo(f.*e.field, e.reference)) << e.name;
  for (double zero : {f.alphaRad, f.uy, f.dragDirY, f.liftDirX}) EXPECT_EQ(zero, 0.0);
  EXPECT_TRUE(std::signbit(f.liftDirX)) << "-sin 0";
  EXPECT_EQ(f.tableRows, 6);
  EXPECT_EQ(f.refinementLevel, 10);
  // the inputs keep their defaults
  EXPECT_EQ(f.mach, 0.8);
  EXPECT_EQ(f.tRef, 293.0);
  EXPECT_EQ(f.reynolds, 5.0e6);
  EXPECT_EQ(f.tempGiven, 1);
  EXPECT_EQ(f.maxRefinement, 10);
  EXPECT_EQ(f.cellCount, 10);
  EXPECT_EQ(f.initialCellSize, 5.0);
  delete w;
}

// The defaults' inputs as a new window shows them, in the toolkit's "%.6G".
const std::map<std::string, std::string> kDefaultInputTexts = {
    {"mach", "0.8"}, {"tRef", "293"},     {"reynolds", "5E+06"},     {"lRef", "1"},
    {"sRef", "1"},   {"alphaDeg", "0"},   {"xOverLRef", "1"},        {"yPlus", "1"},
    {"growthRatio", "1.2"}, {"cellCount", "10"}, {"initialCellSize", "5"}, {"maxRefinement", "10"},
};

// A new window shows in each field its default input, or the result of the
// defaults as worked out apart from the program (worked_cases.py), the signed
// zero of -sin 0 as the user sees it among them.
TEST(Bindings, EveryFieldShowsItsDefaultAfterOneUpdate) {
  ShownWindow w;
  updateInterface();
  std::map<std::string, std::string> want = kDefaultInputTexts;
  for (const auto& [member, text] : worked("defaults").shown) want.emplace(member, text);
  int fields = 0;
  forEachWidget(w.get(), [&](FXWindow* c) {
    auto* field = dynamic_cast<NumberField*>(c);
    auto* binding = field ? dynamic_cast<FXDataTarget*>(field->getTarget()) : nullptr;
    if (!binding) return;
    ++fields;
    std::string member;
    for (const RecordField<double>& d : kDoubleFields)
      if (binding->getData() == &(w->flowCase.*d.member)) member = d.name;
    for (const RecordField<int>& i : kIntFields)
      if (binding->getData() == &(w->flowCase.*i.member)) member = i.name;
    ASSERT_TRUE(want.count(member)) << member << ": give its default text a row in kDefaultInputTexts";
    EXPECT_EQ(field->getText().text(), want[member]) << member;
  });
  EXPECT_EQ(fields, designedFields()) << "every field the window shows has its row in kPlaced or kPairs";
  EXPECT_STREQ(fieldOf(w.get(), "Re number")->getText().text(), "5E+06");
  EXPECT_STREQ(fieldOf(w.get(), "Lift direction")->getText().text(), "-0");
  FXRadioButton* to = radioStoring(w.get(), 0);
  FXRadioButton* tref = radioStoring(w.get(), 1);
  ASSERT_TRUE(to && tref);
  EXPECT_FALSE(to->getCheck());
  EXPECT_TRUE(tref->getCheck());
}

// The table the window must show for a worked case: its fixed labels, and
// the texts worked out apart from the program (tests/data/worked_cases.py).
struct TableText {
  std::string columns[4];
  std::string rows[8][5];  // header, then the four cells
};

TableText tableOf(const WorkedCase& c) {
  TableText t;
  t.columns[0] = "Y plus =";
  t.rows[0][1] = "Del Y1 =";
  t.rows[1][0] = "Refinement";
  t.rows[1][1] = "Size of Cell";
  const char* const ratios[] = {"k = 1.2", "k = 1.25", "k = 1.3"};
  for (int i = 0; i < 3; ++i) {
    t.columns[i + 1] = c.yPlusText;
    t.rows[0][i + 2] = c.y1Text;
    t.rows[1][i + 2] = ratios[i];
  }
  for (std::size_t r = 0; r < 6 && r < c.rows.size(); ++r)
    for (std::size_t k = 0; k < 5; ++k) t.rows[r + 2][k] = c.rows[r][k];
  return t;
}

void expectTable(FXTable* t, const TableText& want, const char* name) {
  ASSERT_EQ(t->getNumRows(), 8);
  ASSERT_EQ(t->getNumColumns(), 4);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(t->getColumnText(c).text(), want.columns[c]) << name << " column " << c;
  for (int r = 0; r < 8; ++r) {
    EXPECT_EQ(t->getRowText(r).text(), want.rows[r][0]) << name << " row " << r;
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(t->getItemText(r, c).text(), want.rows[r][c + 1]) << name << " cell " << r << "," << c;
  }
}

TEST(RefinementTable, TextsForTheDefaultsACoarseGridAndYPlusZero) {
  ShownWindow w;
  expectTable(w->refinementTable, tableOf(worked("defaults")), "defaults");
  EXPECT_EQ(w->refinementTable->getItemText(2, 1), "47.4") << "the defaults' first count, as published";

  w->flowCase.maxRefinement = 2;
  w->handle(nullptr, FXSEL(SEL_COMMAND, Morvane::ID_COMPUTE), nullptr);
  expectTable(w->refinementTable, tableOf(worked("coarse_grid")), "maxRefinement 2");
  EXPECT_EQ(w->refinementTable->getRowText(2), "-3") << "levels below zero";

  // y+ 0: no first cell (y1 0), so no count reaches any cell size
  w->flowCase.maxRefinement = 10;
  w->flowCase.yPlus = 0;
  w->handle(nullptr, FXSEL(SEL_COMMAND, Morvane::ID_COMPUTE), nullptr);
  TableText none = tableOf(worked("defaults"));
  for (int c = 1; c < 4; ++c) none.columns[c] = "0", none.rows[0][c + 1] = "0.00E+00";
  for (int r = 2; r < 8; ++r)
    for (int c = 2; c < 5; ++c) none.rows[r][c] = "inf";
  expectTable(w->refinementTable, none, "yPlus 0");
}

// Eight rows and four columns in sight, every row as high as the others,
// each label cell set apart from its neighbours by its colour.
TEST(RefinementTable, AllOfItInSightWithItsCellsSetApart) {
  ShownWindow w;
  FXTable* t = w->refinementTable;
  EXPECT_EQ(t->getVisibleRows(), 8);
  EXPECT_EQ(t->getVisibleColumns(), 4);
  for (int r = 0; r < 8; ++r) EXPECT_EQ(t->getRowHeight(r), t->getDefRowHeight()) << "row " << r;
  EXPECT_NE(t->getCellColor(0, 0), t->getCellColor(0, 1));
  EXPECT_NE(t->getCellColor(0, 0), t->getCellColor(1, 0));
  EXPECT_NE(t->getCellColor(1, 1), t->getCellColor(0, 1));
  EXPECT_NE(t->getCellColor(1, 1), t->getCellColor(1, 0));
}

TEST(RefinementTable, ComputeRewritesComputedCellsOnly) {
  ShownWindow w;
  FXTable* t = w->refinementTable;
  // the user's edits of a fixed and a computed cell
  t->setItemText(0, 0, "mine", foxver::kNotify);
  t->setItemText(1, 0, "also mine", foxver::kNotify);
  t->setItemText(4, 2, "99.9", foxver::kNotify);
  w->flowCase.growthRatio = 1.4;  // feeds the stack height only
  w->flowCase.cellCount = 30;
  w->handle(nullptr, FXSEL(SEL_COMMAND, Morvane::ID_COMPUTE), nullptr);
  TableText expected = tableOf(worked("defaults"));  // growth ratio and cell count change no cell
  expected.rows[0][1] = "mine";
  expected.rows[1][1] = "also mine";
  expectTable(t, expected, "after Compute");
  EXPECT_STREQ(t->getColumnText(0).text(), "Y plus =");
  EXPECT_STREQ(t->getRowText(1).text(), "Refinement");
}

// Clicks into a field and puts the caret at the end of its text.
FXTextField* editField(ShownWindow& w, const char* label) {
  FXTextField* f = fieldOf(w.get(), label);
  clickOn(f);
  pressKey("End");
  EXPECT_TRUE(f->hasFocus()) << label;
  return f;
}

void eraseAll(FXTextField* f) {
  for (FXint n = f->getText().length(); n > 0; --n) pressKey("BackSpace");
}

// Every key stays in the field; the record takes each text that reads as a
// number at once and keeps its last good value while the text reads as none.
TEST(KeyInput, EveryKeyStaysNumbersAreStoredAtOnce) {
  ShownWindow w;
  updateInterface();
  const double uRef = w->flowCase.uRef;
  auto* mach = static_cast<NumberField*>(editField(w, "Mach number"));
  typeText("x");
  EXPECT_STREQ(mach->getText().text(), "0.8x") << "a letter stays, refused";
  EXPECT_FALSE(mach->refused().empty());
  EXPECT_EQ(w->flowCase.mach, 0.8);

  eraseAll(mach);
  EXPECT_STREQ(mach->getText().text(), "");
  EXPECT_FALSE(mach->refused().empty()) << "an empty field is no number";
  typeText("1.5");
  EXPECT_EQ(w->flowCase.mach, 1.5) << "stored before Enter";
  EXPECT_TRUE(mach->refused().empty());
  typeText("e-3");
  EXPECT_STREQ(mach->getText().text(), "1.5e-3");
  EXPECT_EQ(w->flowCase.mach, 0.0015);
  typeText("q");
  EXPECT_STREQ(mach->getText().text(), "1.5e-3q");
  EXPECT_EQ(w->flowCase.mach, 0.0015);
  EXPECT_EQ(w->flowCase.uRef, uRef) << "no result changes before Compute";
}

TEST(KeyInput, IntFieldsTakeWholeNumbersOnly) {
  ShownWindow w;
  updateInterface();
  auto* n = static_cast<NumberField*>(editField(w, "n ="));
  eraseAll(n);
  typeText("2.5");
  EXPECT_STREQ(n->getText().text(), "2.5");
  EXPECT_FALSE(n->refused().empty());
  EXPECT_EQ(w->flowCase.cellCount, 2) << "the last good value, read at the 2";
  auto* levels = static_cast<NumberField*>(editField(w, "Max refinement"));
  eraseAll(levels);
  typeText("-3e2");
  EXPECT_FALSE(levels->refused().empty());
  EXPECT_EQ(w->flowCase.maxRefinement, -3);
}

// Extreme texts typed into every input, then Compute and a report: all defined.
TEST(KeyInput, ExtremeTextsInEveryInputComputeAndReport) {
  ShownWindow w;
  const char* const inputs[] = {"Mach number", "To", "T ref", "Re number", "L ref", "S ref", "Angle of attack",
                                "X/L ref=", "Yplus=", "k =", "n =", "The size of the initial cell", "Max refinement"};
  const char* const texts[] = {"1e308", "-1e308", "1e-308", "4.9e-324", "99999999999", "-2147483648", "2147483647"};
  ScratchFolder scratch;
  ASSERT_TRUE(scratch.made());
  const std::string report = scratch.path("extreme.out");
  for (const char* input : inputs) {
    for (const char* text : texts) {
      updateInterface();
      FXTextField* f = editField(w, input);
      eraseAll(f);
      typeText(text);
      ASSERT_STREQ(f->getText().text(), text) << input;
      clickOn(w->computeButton);
      updateInterface();
      WriteFailure failure;
      ASSERT_TRUE(writeReport(report.c_str(), w->flowCase, w->refinementTable, failure)) << failure.reason;
    }
  }
  EXPECT_EQ(w->flowCase.maxRefinement, INT_MAX);
  std::remove(report.c_str());
}

TEST(KeyInput, ChoosingTheTotalTemperatureRadioStoresZero) {
  ShownWindow w;
  updateInterface();
  FXRadioButton* to = radioStoring(w.get(), 0);
  FXRadioButton* tref = radioStoring(w.get(), 1);
  clickOn(to);
  EXPECT_EQ(w->flowCase.tempGiven, 0);
  updateInterface();
  EXPECT_TRUE(to->getCheck());
  EXPECT_FALSE(tref->getCheck());
  EXPECT_STREQ(fieldOf(w.get(), "To")->getText().text(), "330.504") << "now the input, unchanged";
  clickOn(tref);
  EXPECT_EQ(w->flowCase.tempGiven, 1);
}

// Every result appears in the one frame the Compute paints: when the
// handler returns, each field already shows its new value, without one idle
// turn of the event loop.
TEST(ComputeButton, EveryResultShownBeforeTheHandlerReturns) {
  ShownWindow w;
  updateInterface();
  const WorkedCase& c = worked("transonic_wing");
  w->flowCase = c.inputs;  // edited, as by a user, then Compute
  ASSERT_EQ(w->handle(nullptr, FXSEL(SEL_COMMAND, Morvane::ID_COMPUTE), nullptr), 1);
  auto shown = [&c](const char* member) {
    for (const auto& [name, text] : c.shown)
      if (name == member) return text;
    return std::string("none");
  };
  EXPECT_EQ(fieldOf(w.get(), "U=")->getText().text(), shown("uRef"));
  EXPECT_EQ(fieldOf(w.get(), "y1 =")->getText().text(), shown("y1"));
  expectDerivedInFull(fieldOf(w.get(), "T ref"), w->flowCase.tRef, c, "tRef");
  EXPECT_STREQ(fieldOf(w.get(), "Re number")->getText().text(), "2.1E+07");
}

TEST(ComputeButton, RecomputesAndKeepsTypedResultsUntilThen) {
  ShownWindow w;
  updateInterface();
  FXTextField* u = editField(w, "U=");
  eraseAll(u);
  typeText("100");
  EXPECT_EQ(w->flowCase.uRef, 100.0);
  FXTextField* lRef = editField(w, "L ref");
  eraseAll(lRef);
  typeText("2");
  updateInterface();
  EXPECT_STREQ(u->getText().text(), "100") << "a typed result stays until Compute";
  EXPECT_STREQ(fieldOf(w.get(), "y1 =")->getText().text(), "5.511E-06") << "the results stay";

  EXPECT_STREQ(w->computeButton->getTipText().text(), "Recalculation");
  EXPECT_STREQ(w->outputButton->getTipText().text(), "");
  clickOn(w->computeButton);
  updateInterface();
  // L ref 2 m: U as for 1 m, nu doubled (5.490335e-05 to 1.098067e-04), rho
  // halved (0.3301598 to 0.1650799), y1 1.102201e-05 and D 0.03384057 as the
  // manual's worked case of L ref 2 gives them
  EXPECT_STREQ(u->getText().text(), "274.517") << "the typed result computed anew";
  EXPECT_STREQ(fieldOf(w.get(), "Nu=")->getText().text(), "0.000109807");
  EXPECT_STREQ(fieldOf(w.get(), "Rho=")->getText().text(), "0.16508");
  EXPECT_STREQ(fieldOf(w.get(), "y1 =")->getText().text(), "1.1022E-05");
  EXPECT_STREQ(fieldOf(w.get(), "D =")->getText().text(), "0.0338406");
}

// Each worked case as a user enters it: the temperature's radio button
// clicked, every input typed into its field, Compute clicked. Every result
// field and the whole table then show the texts worked out apart from the
// program.
TEST(ComputeButton, WorkedCasesTypedAndComputedShowTheirResults) {
  for (const std::string name : {"transonic_wing", "supersonic_descent", "low_speed_tunnel", "fine_levels"}) {
    const WorkedCase& c = worked(name);
    ShownWindow w;
    updateInterface();
    clickOn(radioStoring(w.get(), c.inputs.tempGiven));
    std::map<std::string, FXTextField*> fields;  // by the record member each shows
    forEachWidget(w.get(), [&](FXWindow* widget) {
      auto* field = dynamic_cast<NumberField*>(widget);
      auto* binding = field ? dynamic_cast<FXDataTarget*>(field->getTarget()) : nullptr;
      if (!binding) return;
      for (const RecordField<double>& d : kDoubleFields)
        if (binding->getData() == &(w->flowCase.*d.member)) fields[d.name] = field;
      for (const RecordField<int>& i : kIntFields)
        if (binding->getData() == &(w->flowCase.*i.member)) fields[i.name] = field;
    });
    for (const auto& [member, text] : c.typed) {
      if (member == "tempGiven") continue;  // the radio button above
      ASSERT_TRUE(fields.count(member)) << member;
      clickOn(fields[member]);
      pressKey("End");
      eraseAll(fields[member]);
      typeText(text);
    }
    clickOn(w->computeButton);
    updateInterface();
    for (const auto& [member, text] : c.shown) {
      if (member == "alphaRad" || member == "soundSpeed") continue;  // computed, shown in no field
      ASSERT_TRUE(fields.count(member)) << member;
      if (member == (c.inputs.tempGiven ? "tTotal" : "tRef")) {
        expectDerivedInFull(fields[member], w->flowCase.*(c.inputs.tempGiven ? &FlowCase::tTotal : &FlowCase::tRef), c, member);
        continue;
      }
      EXPECT_EQ(fields[member]->getText().text(), text) << name << ": " << member;
    }
    expectTable(w->refinementTable, tableOf(c), name.c_str());
  }
}

void cancelDialog(void* seen) {
  auto* dialog = shownTopWindow<FXFileDialog>();
  if (!dialog) return afterDelay(20, cancelDialog, seen);
  settle();
  *static_cast<bool*>(seen) = true;
  clickOn(buttonWithText(dialog, "Cancel"));
}

TEST(Keyboard, FocusStartsInMachAndAltKeysRunTheCommands) {
  ShownWindow w;
  focusAsWindowManager(w.get());  // the window manager gives the new window the keyboard
  FXTextField* mach = fieldOf(w.get(), "Mach number");
  EXPECT_TRUE(mach->hasFocus());
  pressKey("End");
  typeText("5");
  EXPECT_STREQ(mach->getText().text(), "0.85") << "typed digits land in Mach number";
  EXPECT_EQ(w->flowCase.mach, 0.85);

  EXPECT_STREQ(w->computeButton->getText().text(), "Compute") << "the visible text stays";
  EXPECT_STREQ(w->outputButton->getText().text(), "Output to file: Morvane.out");
  const double uRef = w->flowCase.uRef;
  pressWith("Alt_L", "c");
  EXPECT_GT(w->flowCase.uRef, uRef) << "Alt+C computes: Mach 0.85 is faster";

  bool sawDialog = false;
  afterDelay(20, cancelDialog, &sawDialog);
  pressWith("Alt_L", "o");
  EXPECT_TRUE(sawDialog) << "Alt+O opens the save dialog";
}

void focusable(FXWindow* root, std::vector<FXWindow*>& out) {
  forEachWidget(root, [&out](FXWindow* c) {
    if (!c->shown()) return false;
    if (c->canFocus() && c->isEnabled()) out.push_back(c);
    return !dynamic_cast<FXTable*>(c);  // the table's scroll bars are its own
  });
}

// A radio button without a text still shows that it has the keyboard.
TEST(Keyboard, RadioButtonsShowTheirFocus) {
  ShownWindow w;
  focusAsWindowManager(w.get());
  FXRadioButton* to = radioStoring(w.get(), 0);
  ASSERT_NE(to, nullptr);
  const std::vector<FXColor> without = shownPixels(to);
  pressKey("Tab");
  ASSERT_TRUE(to->hasFocus());
  EXPECT_NE(shownPixels(to), without) << "the focus is drawn";
  pressKey("Tab");
  EXPECT_EQ(shownPixels(to), without) << "and goes again with it";
}

// Tab goes round every widget that takes the keyboard and comes back to the
// first; the table takes one Tab like any widget, and Shift+Tab goes back.
TEST(Keyboard, TabGoesRoundEveryWidgetAndLeavesTheTable) {
  ShownWindow w;
  focusAsWindowManager(w.get());
  std::vector<FXWindow*> all;
  focusable(w.get(), all);
  std::size_t fields = 0;
  forEachWidget(w.get(), [&fields](FXWindow* c) { fields += dynamic_cast<NumberField*>(c) != nullptr; });
  EXPECT_EQ(fields, designedFields()) << "every field the window shows has its row in kPlaced or kPairs";
  EXPECT_EQ(all.size(), fields + 2 + 3 + 1) << "every field, 2 radio buttons, 3 buttons, the table";
  FXWindow* mach = fieldOf(w.get(), "Mach number");
  ASSERT_EQ(keyboardWidget(w.get()), mach);

  std::vector<FXWindow*> visited{mach};
  for (std::size_t i = 0; i < all.size() + 5 && (visited.size() == 1 || visited.back() != mach); ++i) {
    pressKey("Tab");
    visited.push_back(keyboardWidget(w.get()));
  }
  std::string road;
  for (FXWindow* v : visited) road += std::string(v->getClassName()) + " ";
  EXPECT_EQ(visited.back(), mach) << "round after " << visited.size() - 1 << " Tabs: " << road;
  EXPECT_EQ(visited.size(), all.size() + 1) << "each widget once";
  EXPECT_EQ(std::set<FXWindow*>(visited.begin(), visited.end()), std::set<FXWindow*>(all.begin(), all.end()));

  // from inside the table: Tab leaves it forwards, Shift+Tab backwards
  FXTable* table = w->refinementTable;
  const auto at = std::find(visited.begin(), visited.end(), table);
  ASSERT_NE(at, visited.end());
  table->setFocus();
  table->setCurrentItem(3, 2);
  pressKey("Right");
  EXPECT_EQ(table->getCurrentColumn(), 3) << "the arrow keys still move between cells";
  pressKey("Tab");
  EXPECT_EQ(keyboardWidget(w.get()), *(at + 1)) << "Tab left the table";
  table->setFocus();
  pressWith("Shift_L", "Tab");
  EXPECT_EQ(keyboardWidget(w.get()), *(at - 1)) << "Shift+Tab left the table backwards";
}

// The sunken panel a section's heading stands in.
FXWindow* sectionOf(FXWindow* root, const char* heading) {
  FXWindow* w = labelReading(root, heading);
  while (w && !(dynamic_cast<FXPacker*>(w) && (static_cast<FXPacker*>(w)->getFrameStyle() & FRAME_SUNKEN))) {
    w = w->getParent();
  }
  return w;
}

std::string textOf(FXWindow* w) {
  auto* label = dynamic_cast<FXLabel*>(w);
  return label ? label->getText().text() : w ? w->getClassName() : "nothing";
}

// Each field as the window is designed: in its section, read by the label
// beside it or above it, its unit on its right, the radio pair's buttons
// left of "To" and "T ref". What holds them (grids, rows, spacers) is free.
struct Placed {
  const char* section;
  const char* label;
  Side labelSide;
  std::size_t member;  // offsetof(FlowCase, member)
  const char* name;
  const char* unit;  // the label on its right; nullptr: none asked
  int radio;         // the tempGiven option of the radio left of the label; -1: none
};
#define AT(m) offsetof(FlowCase, m), #m
const Placed kPlaced[] = {
    {"INPUT VALUES", "Mach number", Side::Left, AT(mach), nullptr, -1},
    {"INPUT VALUES", "To", Side::Left, AT(tTotal), "grad K", 0},
    {"INPUT VALUES", "T ref", Side::Left, AT(tRef), "grad K", 1},
    {"INPUT VALUES", "Re number", Side::Left, AT(reynolds), nullptr, -1},
    {"INPUT VALUES", "L ref", Side::Left, AT(lRef), "m", -1},
    {"INPUT VALUES", "S ref", Side::Left, AT(sRef), "m*m", -1},
    {"INPUT VALUES", "Angle of attack", Side::Left, AT(alphaDeg), "grad", -1},
    {"Data for BL estimation", "X/L ref=", Side::Left, AT(xOverLRef), "Yplus=", -1},
    {"Data for BL estimation", "Yplus=", Side::Left, AT(yPlus), nullptr, -1},
    {"Data for BL estimation", "k =", Side::Left, AT(growthRatio), "y1 =", -1},
    {"Data for BL estimation", "y1 =", Side::Left, AT(y1), nullptr, -1},
    {"Data for BL estimation", "n =", Side::Left, AT(cellCount), "y =", -1},
    {"Data for BL estimation", "y =", Side::Left, AT(stackHeight), nullptr, -1},
    {"OUTPUT VALUES", "U=", Side::Left, AT(uRef), "m/sec", -1},
    {"OUTPUT VALUES", "Ux,(Uy or Uz)=", Side::Left, AT(ux), nullptr, -1},
    {"OUTPUT VALUES", "Mu=", Side::Left, AT(mu), "Pa*sec", -1},
    {"OUTPUT VALUES", "Nu=", Side::Left, AT(nu), "(m*m)/sec", -1},
    {"OUTPUT VALUES", "Rho=", Side::Left, AT(rho), "kg/(m*m*m)", -1},
    {"OUTPUT VALUES", "P=", Side::Left, AT(pressure), "Pa(N/(m*m))", -1},
    {"OUTPUT VALUES", "0.5*Rho*U*U=", Side::Left, AT(dynPressure), "kg/(m*sec*sec)", -1},
    {"OUTPUT VALUES", "S*0.5*Rho*U*U=", Side::Left, AT(refForce), "kg*m/(sec*sec)", -1},
    {"OUTPUT VALUES", "Lift direction", Side::Left, AT(liftDirX), nullptr, -1},
    {"OUTPUT VALUES", "Drag direction", Side::Left, AT(dragDirX), nullptr, -1},
    {"OUTPUT VALUES", "X", Side::Over, AT(liftDirX), nullptr, -1},
    {"OUTPUT VALUES", "Y or Z", Side::Over, AT(liftDirY), nullptr, -1},
    {"BL plate (X/Lref) estimation", "Dstar=", Side::Left, AT(dispThickness), "D =", -1},
    {"BL plate (X/Lref) estimation", "D =", Side::Left, AT(blThickness), nullptr, -1},
    {"BL plate (X/Lref) estimation", "Cf turb plate (x/Lref) =", Side::Left, AT(cfTurb), nullptr, -1},
    {"Data for BL node distribution", "The size of the initial cell", Side::Over, AT(initialCellSize), nullptr, -1},
    {"Data for BL node distribution", "Max refinement", Side::Over, AT(maxRefinement), nullptr, -1},
};
// Fields read by the field on their left: Uy after Ux, the directions' Y
// after their X, and the drag direction under the lift direction.
struct Paired {
  std::size_t left;
  const char* leftName;
  std::size_t right;
  const char* rightName;
};
const Paired kPairs[] = {
    {AT(ux), AT(uy)},
    {AT(liftDirX), AT(liftDirY)},
    {AT(dragDirX), AT(dragDirY)},
};
#undef AT

std::size_t designedFields() {
  std::set<std::size_t> members;
  for (const Placed& p : kPlaced) members.insert(p.member);
  for (const Paired& p : kPairs) members.insert(p.left), members.insert(p.right);
  return members.size();
}

// Every text the window's labels, headings and buttons show, as the user
// reads it (a button's "&" is its underlined letter, not shown), with the
// table's fixed texts and the tooltip: a reworded, emptied or lost text
// fails, and a text the window gains takes its row here.
TEST(Texts, EveryTextTheWindowShowsIsSpelledHere) {
  const std::multiset<std::string> spelled = {
      // headings
      "INPUT VALUES", "OUTPUT VALUES", "Data for BL estimation", "BL plate (X/Lref) estimation",
      "Data for BL node distribution", "The size of the initial cell", "Max refinement",
      // inputs, with their units
      "Mach number", "To", "grad K", "T ref", "grad K", "Re number", "L ref", "m", "S ref", "m*m",
      "Angle of attack", "grad",
      // the boundary layer's inputs and results
      "X/L ref=", "Yplus=", "k =", "y1 =", "n =", "y =", "Dstar=", "D =", "Cf turb plate (x/Lref) =",
      // results, with their units
      "U=", "m/sec", "Ux,(Uy or Uz)=", "Mu=", "Pa*sec", "Nu=", "(m*m)/sec", "Rho=", "kg/(m*m*m)", "P=",
      "Pa(N/(m*m))", "0.5*Rho*U*U=", "kg/(m*sec*sec)", "S*0.5*Rho*U*U=", "kg*m/(sec*sec)", "X", "Y or Z",
      "Lift direction", "Drag direction",
      // the buttons
      "Compute", "Output to file: Morvane.out", "Set-up values...",
  };
  ShownWindow w;
  std::multiset<std::string> shown;
  forEachWidget(w.get(), [&shown](FXWindow* c) {
    auto* label = dynamic_cast<FXLabel*>(c);
    if (label && c->shown() && !label->getText().empty()) shown.insert(label->getText().text());
    return !dynamic_cast<FXTable*>(c);
  });
  std::vector<std::string> missing, unspelled;
  std::set_difference(spelled.begin(), spelled.end(), shown.begin(), shown.end(), std::back_inserter(missing));
  std::set_difference(shown.begin(), shown.end(), spelled.begin(), spelled.end(), std::back_inserter(unspelled));
  for (const std::string& m : missing) ADD_FAILURE() << "the window does not show \"" << m << "\"";
  for (const std::string& u : unspelled) ADD_FAILURE() << "\"" << u << "\" is not spelled here";
  EXPECT_STREQ(w->getTitle().text(), "Morvane for CFD codes (KVOR)");
  EXPECT_STREQ(w->computeButton->getTipText().text(), "Recalculation");
  FXTable* t = w->refinementTable;
  EXPECT_STREQ(t->getColumnText(0).text(), "Y plus =");
  EXPECT_STREQ(t->getRowText(1).text(), "Refinement");
  EXPECT_STREQ(t->getItemText(0, 0).text(), "Del Y1 =");
  EXPECT_STREQ(t->getItemText(1, 0).text(), "Size of Cell");
}

TEST(Layout, EveryFieldInItsSectionByItsLabelAndUnit) {
  ShownWindow w;
  FXWindow* root = w.get();
  auto member = [&](std::size_t offset) { return reinterpret_cast<const char*>(&w->flowCase) + offset; };
  for (const Placed& p : kPlaced) {
    const std::string what = std::string(p.name) + " by \"" + p.label + "\"";
    FXTextField* field = fieldBoundTo(root, member(p.member));
    FXWindow* section = sectionOf(root, p.section);
    ASSERT_NE(field, nullptr) << what << ": no field shows it";
    ASSERT_NE(section, nullptr) << p.section;
    const Place at = placeOf(field), in = placeOf(section);
    EXPECT_TRUE(at.x >= in.x && at.y >= in.y && at.right() <= in.right() && at.bottom() <= in.bottom())
        << what << " stands outside \"" << p.section << "\"";
    FXWindow* reader = nearest(root, field, p.labelSide);
    EXPECT_EQ(textOf(reader), p.label) << what;
    if (p.unit) {
      EXPECT_EQ(textOf(nearest(root, field, Side::Right)), p.unit) << what << ": what stands on its right";
    }
    if (p.radio >= 0 && reader) {
      EXPECT_EQ(nearest(root, reader, Side::Left), radioStoring(root, p.radio)) << what << ": its radio button";
    }
  }
  for (const Paired& p : kPairs) {
    FXTextField* left = fieldBoundTo(root, member(p.left));
    ASSERT_NE(left, nullptr) << p.leftName;
    EXPECT_EQ(nearest(root, left, Side::Right), fieldBoundTo(root, member(p.right)))
        << p.rightName << " right of " << p.leftName;
  }
  EXPECT_EQ(nearest(root, fieldBoundTo(root, &w->flowCase.dragDirX), Side::Over),
            fieldBoundTo(root, &w->flowCase.liftDirX))
      << "the drag direction under the lift direction";
}

// The sections as the user finds them: inputs on the left over the buttons
// and the boundary-layer data, results on the right over the plate
// estimate, the node distribution across the bottom with its table right
// of its two fields.
TEST(Layout, SectionsButtonsAndTableInTheirPlaces) {
  ShownWindow w;
  FXWindow* root = w.get();
  const Place input = placeOf(sectionOf(root, "INPUT VALUES"));
  const Place blData = placeOf(sectionOf(root, "Data for BL estimation"));
  const Place output = placeOf(sectionOf(root, "OUTPUT VALUES"));
  const Place plate = placeOf(sectionOf(root, "BL plate (X/Lref) estimation"));
  const Place nodes = placeOf(sectionOf(root, "Data for BL node distribution"));
  const Place compute = placeOf(w->computeButton), save = placeOf(w->outputButton);
  const Place table = placeOf(w->refinementTable);
  const Place maxLevel = placeOf(fieldBoundTo(root, &w->flowCase.maxRefinement));
  EXPECT_LE(input.right(), output.x) << "inputs left of results";
  EXPECT_EQ(input.y, output.y) << "side by side at the top";
  EXPECT_LE(input.bottom(), compute.y) << "the buttons under the inputs";
  EXPECT_LE(compute.bottom(), blData.y) << "and over the boundary-layer data";
  EXPECT_TRUE(sameRow(save, compute) && compute.right() <= save.x) << "Compute, then Output";
  EXPECT_LE(blData.right(), output.x);
  EXPECT_LE(output.bottom(), plate.y) << "the plate estimate under the results";
  EXPECT_LE(std::max(blData.bottom(), plate.bottom()), nodes.y) << "the node distribution across the bottom";
  EXPECT_TRUE(table.x >= nodes.x && table.bottom() <= nodes.bottom() && table.y >= nodes.y) << "the table in it";
  EXPECT_LE(maxLevel.right(), table.x) << "right of its fields";
  EXPECT_EQ(w->refinementTable->getNumRows(), 8);
  EXPECT_EQ(w->refinementTable->getNumColumns(), 4);
}

}  // namespace
