// The set-up values window through the real window: opened by its button
// beside the main window, its values those of the last Compute, faded once
// an input is edited, its two inputs read and refused as every field's are
// and kept in the settings, Return in one computing, the copy on the
// clipboard, Escape closing it.
#include <gtest/gtest.h>

#include <string>

#include "app/field_note.h"
#include "app/number_field.h"
#include "app/setup_window.h"
#include "gui_support.h"
#include "user_texts.h"

using namespace FX;

namespace {

// The set-up window's field right of the label that reads text.
FXTextField* setupField(TestWindow* w, const char* label) { return fieldOf(w->setupWindow, label); }

bool faded(FXTextField* field) { return field->getTextColor() != testApp()->getForeColor(); }

SetupWindow* opened(ShownWindow& w) {
  clickOn(w->setupButton);
  settle();
  updateInterface();
  return w->setupWindow;
}

TEST(SetupWindow, OpensBesideTheMainWindowWithTheLastComputesValues) {
  ShownWindow w;
  SetupWindow* setup = opened(w);
  ASSERT_NE(setup, nullptr);
  EXPECT_TRUE(setup->shown());
  FXint mx, my, sx, sy;
  w->translateCoordinatesTo(mx, my, testApp()->getRootWindow(), 0, 0);
  setup->translateCoordinatesTo(sx, sy, testApp()->getRootWindow(), 0, 0);
  if (mx + w->getWidth() + setup->getWidth() <= testApp()->getRootWindow()->getWidth() || mx >= setup->getWidth()) {
    EXPECT_TRUE(sx >= mx + w->getWidth() || sx + setup->getWidth() <= mx) << "beside the main window, not over it";
  }
  // the defaults, worked apart from the program (tests/data/worked_cases.txt, "%.6G")
  const struct {
    const char* label;
    const char* text;
  } shown[] = {{"a =", "343.146"}, {"T0 =", "330.504"}, {"p0 =", "42335.7"}, {"Re/L ref =", "5E+06"},
               {"tau_w =", "32.7688"}, {"u_tau =", "9.96249"}, {"k =", "0.113039"}, {"omega =", "2058.88"},
               {"nu~ (SA) =", "0.000253809"}};
  for (const auto& s : shown) EXPECT_STREQ(setupField(w.get(), s.label)->getText().text(), s.text) << s.label;
  focusAsWindowManager(setup);  // as a window manager gives a new window the keyboard
  pressKey("Escape");
  settle();
  EXPECT_FALSE(setup->shown()) << "Escape closes it";
  clickOn(w->setupButton);
  EXPECT_TRUE(setup->shown()) << "and the button brings it back";
}

// An edit fades the values until a Compute; Return in Tu computes; Tu and
// the ratio last from one window (one start of the program) to the next.
TEST(SetupWindow, TheInputsComputeOnReturnAndLastInTheSettings) {
  {
    ShownWindow w;
    opened(w);
    FXTextField* k = setupField(w.get(), "k =");
    EXPECT_FALSE(faded(k));
    clickOn(setupField(w.get(), "Tu ="));
    pressWith("Control_L", "a");
    typeText("1");
    updateInterface();
    EXPECT_TRUE(faded(k)) << "out of date after an edit of Tu";
    pressKey("Return");
    updateInterface();
    EXPECT_STREQ(k->getText().text(), "11.3039") << "k = 3/2 (274.517 m/sec x 1 %)^2";
    EXPECT_FALSE(faded(k)) << "current after the Compute";
    clickOn(fieldOf(w.get(), "Mach number"));
    pressWith("Control_L", "a");
    typeText("0.5");
    updateInterface();
    EXPECT_TRUE(faded(k)) << "out of date with the main window's results";
  }
  ShownWindow again;
  EXPECT_EQ(again->inflow.intensity, 1.0) << "kept in the settings";
  opened(again);
  EXPECT_STREQ(setupField(again.get(), "Tu =")->getText().text(), "1");
  // back to the default for the tests after this one
  clickOn(setupField(again.get(), "Tu ="));
  pressWith("Control_L", "a");
  typeText("0.1");
  pressKey("Return");
}

TEST(SetupWindow, ARefusedInputRefusesComputeAndOutput) {
  ShownWindow w;
  opened(w);
  auto* ratio = static_cast<NumberField*>(setupField(w.get(), "mu_t/mu ="));
  clickOn(ratio);
  pressWith("Control_L", "a");
  typeText("0");
  EXPECT_EQ(ratio->refused(), "\"0\": the field takes a number above 0.");
  const double uRef = w->flowCase.uRef;
  w->flowCase.mach = 0.7;
  clickOn(w->computeButton);
  EXPECT_EQ(w->flowCase.uRef, uRef) << "nothing computed";
  ASSERT_NE(ratio->shownNote(), nullptr);
  EXPECT_EQ(std::string(ratio->shownNote()->getText().text()).rfind(userText::kNotComputed, 0), 0u)
      << ratio->shownNote()->getText().text();
  pressWith("Control_L", "a");
  typeText("1");
  EXPECT_TRUE(ratio->refused().empty());
}

// "Copy for input file" puts every value on the clipboard, one
// "name = value unit" a line in the C form (the text's own test holds its
// digits to the worked defaults).
TEST(SetupWindow, CopyPutsEveryValueOnTheClipboard) {
  ShownWindow w;
  SetupWindow* setup = opened(w);
  clickOn(buttonWithText(setup, "Copy for input file"));
  FXString pasted;
  ASSERT_TRUE(w->getDNDData(FROM_CLIPBOARD, FXWindow::utf8Type, pasted));
  const std::string text = pasted.text();
  EXPECT_EQ(text, setup->copiedText());
  EXPECT_EQ(text.rfind("a = 343.14594650090214 m/sec\n", 0), 0u) << text;
  EXPECT_NE(text.find("\nTu = 0.1 %\nmu_t_over_mu = 1\n"), std::string::npos) << text;
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n';
  EXPECT_EQ(lines, 24u);
}

}  // namespace
