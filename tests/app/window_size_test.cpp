// The window's geometry in a real X server, for the font the toolkit's
// settings give (MORVANE_TEST_FONT, written into the test's own HOME before
// the toolkit starts; none: the toolkit's default font): every widget whole
// and at least its default size, every number of any value whole in its field
// and table cell, and the window's size. On Windows (under Wine) the same for
// the system's font; the size and place, which lean on X, are checked in
// window_size_linux.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/desktop_font.h"
#include "app/refinement_table.h"
#include "app/widget_search.h"
#include "compute/refinement_levels.h"
#include "gui_support.h"
#include "records.h"
#include "window_size.h"

using namespace FX;

namespace {

std::string where(FXWindow* w) {
  std::ostringstream s;
  s << w->getClassName();
  if (auto* label = dynamic_cast<FXLabel*>(w)) s << " \"" << label->getText().text() << "\"";
  for (FXWindow* p = w->getParent(); p && p->getParent(); p = p->getParent()) {
    if (auto* label = dynamic_cast<FXLabel*>(p->getFirst())) s << " in \"" << label->getText().text() << "\"";
  }
  return s.str();
}

// Every shown widget inside its parent and at least as large as it asks to be;
// what a scroll window holds may lie beyond it, to be scrolled into sight.
void expectWhole(FXWindow* root) {
  forEachWidget(root, [](FXWindow* w) {
    if (!w->shown()) return false;
    FXWindow* parent = w->getParent();
    auto* scroller = dynamic_cast<FXScrollWindow*>(parent);
    if (!scroller || w != scroller->contentWindow()) {
      EXPECT_GE(w->getX(), 0) << where(w);
      EXPECT_GE(w->getY(), 0) << where(w);
      EXPECT_LE(w->getX() + w->getWidth(), parent->getWidth()) << where(w);
      EXPECT_LE(w->getY() + w->getHeight(), parent->getHeight()) << where(w);
    }
    EXPECT_GE(w->getWidth(), w->getDefaultWidth()) << where(w);
    EXPECT_GE(w->getHeight(), w->getDefaultHeight()) << where(w);
    return !dynamic_cast<FXTable*>(w);  // the table's own parts are checked apart
  });
}

FXint textWidth(FXFont* f, const FXString& s) { return f->getTextWidth(s.text(), s.length()); }

TEST(WindowSize, EveryWidgetWholeAndAtLeastItsDefaultSize) {
  ShownWindow w;
  updateInterface();
  expectWhole(w.get());
  const bool fits = w->scroller->contentWindow()->getDefaultHeight() <= w->getHeight() && w->scroller->contentWindow()->getDefaultWidth() <= w->getWidth();
  EXPECT_EQ(w->scroller->verticalScrollBar()->shown() || w->scroller->horizontalScrollBar()->shown(), !fits)
      << "scroll bars exactly where the screen is too small for the window";
  FXTable* t = w->refinementTable;
  EXPECT_FALSE(t->horizontalScrollBar()->shown()) << "every column in sight";
  EXPECT_LE(t->getContentWidth(), t->getViewportWidth());
  EXPECT_LE(t->getContentHeight(), t->getViewportHeight());
}


// A negative number with a three-digit exponent, the widest text of "%.6G",
// and of a double written in full (the 17 digits that read back as it).
constexpr double kLongest = -8.88888e-308;
constexpr double kLongestInFull = -1.2345678901234568e-300;

// The program writes a result in six digits and derives a temperature in
// full; an input's other texts are the user's or its default's.
TEST(WindowSize, ExtremeValuesShowWholeInEveryFieldAndCell) {
  ShownWindow w;
  FlowCase& f = w->flowCase;
  for (const RecordField<double>& d : kDoubleFields) f.*d.member = kLongest;
  f.mach = std::nan("");
  f.tRef = kLongestInFull;
  f.tTotal = -0.00012345678901234567;  // the longest positional form in full
  f.reynolds = -INFINITY;
  f.lRef = -0.000123457;  // the longest positional form
  for (const RecordField<int>& i : kIntFields) f.*i.member = INT_MIN;
  updateInterface();
  int fields = 0;
  forEachWidget(w.get(), [&](FXWindow* c) {
    if (auto* field = dynamic_cast<FXTextField*>(c)) {
      ++fields;
      const FXint inner = field->getWidth() - field->getPadLeft() - field->getPadRight() - 2 * field->getBorderWidth();
      EXPECT_LE(textWidth(field->getFont(), field->getText()), inner)
          << "\"" << field->getText().text() << "\" in " << where(field);
      const FXint innerHeight =
          field->getHeight() - field->getPadTop() - field->getPadBottom() - 2 * field->getBorderWidth();
      EXPECT_LE(field->getFont()->getFontHeight(), innerHeight) << "line height in " << where(field);
      EXPECT_EQ(field->getJustify() & JUSTIFY_HZ_APART, 0u) << "text centred in " << where(field);
    }
  });
  EXPECT_GT(fields, 0) << "the fields were found";

  RefinementLevels levels{};
  levels.yPlus = kLongest;
  levels.y1 = -8.88e307;
  for (int k = 0; k < RefinementLevels::kRatios; ++k) levels.ratio[k] = 1.2 + 0.05 * k;
  for (int r = 0; r < RefinementLevels::kLevels; ++r) {
    levels.row[r].level = std::int64_t{INT_MIN} - 5 + r;
    levels.row[r].cellSize = r % 2 ? -8.88e307 : -std::nan("");
    levels.row[r].nodeCount[0] = -4082.9;  // the count of the smallest double over ln 1.2
    levels.row[r].nodeCount[1] = -INFINITY;
    levels.row[r].nodeCount[2] = -std::nan("");
  }
  FXTable* t = w->refinementTable;
  writeRefinementTable(t, levels);
  FXHeader* columns = t->getColumnHeader();
  FXHeader* rows = t->getRowHeader();
  const FXint cellRoom = t->getMarginLeft() + t->getMarginRight() + 1;
  for (FXint c = 0; c < 4; ++c) {
    EXPECT_LE(textWidth(columns->getFont(), t->getColumnText(c)),
              t->getColumnWidth(c) - columns->getPadLeft() - columns->getPadRight() - 2 * columns->getBorderWidth())
        << "column header " << c << " \"" << t->getColumnText(c).text() << "\"";
    for (FXint r = 0; r < 8; ++r)
      EXPECT_LE(textWidth(t->getFont(), t->getItemText(r, c)), t->getColumnWidth(c) - cellRoom)
          << "cell " << r << "," << c << " \"" << t->getItemText(r, c).text() << "\"";
  }
  // every line of text whole in height: cells (less their margins and the
  // grid line), the column header, the row header
  const FXint cellLine = t->getFont()->getFontHeight() + t->getMarginTop() + t->getMarginBottom() + 1;
  auto headerLine = [](FXHeader* h) {
    return h->getFont()->getFontHeight() + h->getPadTop() + h->getPadBottom() + 2 * h->getBorderWidth();
  };
  EXPECT_LE(headerLine(columns), t->getColumnHeaderHeight()) << "column header";
  for (FXint r = 0; r < 8; ++r) {
    EXPECT_LE(cellLine, t->getRowHeight(r)) << "row " << r;
    EXPECT_LE(headerLine(rows), t->getRowHeight(r)) << "row header " << r;
  }
  for (FXint r = 0; r < 8; ++r)
    EXPECT_LE(textWidth(rows->getFont(), t->getRowText(r)),
              t->getRowHeaderWidth() - rows->getPadLeft() - rows->getPadRight() - 2 * rows->getBorderWidth())
        << "row header " << r << " \"" << t->getRowText(r).text() << "\"";
}


}  // namespace

int main(int argc, char* argv[]) {
  ::testing::InitGoogleTest(&argc, argv);
  writeFontSetting();
  FXApp app("Morvane", "FOX Morvane");
  app.init(argc, argv);
  fitNormalFontToDesktop(&app);  // as the program starts
  app.create();
  setTestApp(&app);
  return RUN_ALL_TESTS();
}