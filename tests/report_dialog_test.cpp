// The output command in a real X server: the save dialog, the report it
// writes, cancelling, and the message a failed report gives.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

#include "gui_support.h"
#include "report/report_dialog.h"
#include "scratch_folder.h"

using namespace FX;

namespace {

// Loaded before the tests run and change the working folder. Both ways of writing, directly and
// through the dialog, must give exactly these bytes.
const std::string kDefaultReport = readFile(MORVANE_TEST_DATA "/default_report.out");

// A scratch folder that is the working directory while the test runs.
class InScratchFolder : public ::testing::Test {
 protected:
  // The old folder is noted before the change, for TearDown to return to. A failed ASSERT here
  // makes gtest skip the test body, so no test writes into the folder it was started from.
  void SetUp() override {
    ASSERT_TRUE(scratch.made());
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
  }
  // The working folder belongs to the whole process, so later tests need it put back. This runs
  // before the fixture's members are destroyed, so the process has left the folder by then.
  void TearDown() override { EXPECT_EQ(chdir(previous), 0); }
  std::set<std::string> entries() const { return scratch.entries(); }

  ScratchFolder scratch;
  const std::string& folder = scratch.folder;
  char previous[4096];
};

// What the user does in the save dialog once it is up, and what was seen.
struct DialogUser {
  // SaveOverLimit saves like Save, but under a file-size limit that makes the write fail, and then
  // answers the error box.
  enum Action { Save, Cancel, SaveOverLimit };
  DialogUser(Action a, std::string typed) : action(a), name(std::move(typed)) {}
  Action action;
  std::string name;            // typed into the name field
  // Stays false when useDialog never found a dialog, which tells a missing dialog from one with
  // empty fields.
  bool sawDialog = false;
  FXString title, patterns, directory, nameAtStart, patternChosen;
  FXint width = 0, height = 0;
  std::string messageBoxText;  // the labels of an error box, if one came up
};

// Walks the children depth first. The class must be FXLabel itself, so classes derived from it,
// such as FXButton, add no text.
std::string labelTexts(FXWindow* root) {
  std::string texts;
  for (FXWindow* w = root->getFirst(); w; w = w->getNext()) {
    if (w->getMetaClass() == FXMETACLASS(FXLabel)) texts += std::string(static_cast<FXLabel*>(w)->getText().text()) + "\n";
    texts += labelTexts(w);
  }
  return texts;
}

// Looks again every 20 ms until the box is up. The click on OK is what closes the box and lets the
// output command return.
void answerMessageBox(void* data) {
  auto* user = static_cast<DialogUser*>(data);
  auto* box = shownTopWindow<FXMessageBox>();
  if (!box) return afterDelay(20, answerMessageBox, data);
  settle();
  user->messageBoxText = labelTexts(box);
  clickOn(buttonWithText(box, "OK"));
}

// Runs from a timer while the output command waits in the dialog, so it has to be armed before the
// command is given. The DialogUser behind data must outlive the timers; the tests keep it on their
// stack.
void useDialog(void* data) {
  auto* user = static_cast<DialogUser*>(data);
  auto* dialog = shownTopWindow<FXFileDialog>();
  if (!dialog) return afterDelay(20, useDialog, data);  // not up yet
  settle();  // mapped and laid out
  user->sawDialog = true;
  user->title = dialog->getTitle();
  user->width = dialog->getWidth();
  user->height = dialog->getHeight();
  user->patterns = dialog->getPatternList();
  user->directory = dialog->getDirectory();
  FXTextField* name = fieldOf(dialog, "File Name:");
  user->nameAtStart = name->getText();
  if (user->action == DialogUser::Cancel) return clickOn(buttonWithText(dialog, "Cancel"));
  // Patterns count from 0, so 1 picks the second. With it chosen, the typed name "report" must
  // still get no extension.
  dialog->setCurrentPattern(1);  // "Morvane, output Files (*.out)"
  user->patternChosen = dialog->getPattern();
  // Gives the name field the focus, so that the typed keys land there.
  clickOn(name);
  typeText(user->name);
  if (user->action == DialogUser::SaveOverLimit) {
    // a file-size limit below the report's length: the write fails part-way
    const rlimit limit{100, RLIM_INFINITY};
    // The limit holds for the whole process, so it is set only just before the save, and the test
    // lifts it afterwards.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    // Armed before Return is pressed, since the error box waits for an answer and nothing else
    // would give one.
    afterDelay(20, answerMessageBox, data);
  }
  pressKey("Return");
}

// Calls writeReport without the dialog, so a failure here points to the report or the start-up
// values and not to the save command.
TEST_F(InScratchFolder, DefaultReportRightAfterStartUp) {
  ShownWindow w;
  std::string error;
  ASSERT_TRUE(writeReport((folder + "/default.out").c_str(), w->flowCase, w->refinementTable, error)) << error;
  EXPECT_EQ(readFile(folder + "/default.out"), kDefaultReport);
  EXPECT_EQ(w->flowCase.refinementLevel, 10);
}

TEST_F(InScratchFolder, SavingThroughTheDialogWritesExactlyTheChosenName) {
  ShownWindow w;
  DialogUser user{DialogUser::Save, "report"};
  afterDelay(20, useDialog, &user);
  clickOn(w->outputButton);
  ASSERT_TRUE(user.sawDialog);
  EXPECT_STREQ(user.title.text(), "Save file");
  EXPECT_EQ(user.width, 500);
  EXPECT_EQ(user.height, 300);
  EXPECT_STREQ(user.patterns.text(), "All Files (*)\nMorvane, output Files (*.out)");
  EXPECT_STREQ(user.directory.text(), folder.c_str());
  EXPECT_STREQ(user.nameAtStart.text(), "");
  EXPECT_STREQ(user.patternChosen.text(), "*.out");
  // The exact set also shows that no temporary file stays behind.
  EXPECT_EQ(entries(), std::set<std::string>{"report"}) << "no extension added";
  EXPECT_EQ(readFile(folder + "/report"), kDefaultReport);

  // a second command starts afresh: empty name, the working folder
  DialogUser again{DialogUser::Cancel, ""};
  afterDelay(20, useDialog, &again);
  clickOn(w->outputButton);
  EXPECT_STREQ(again.nameAtStart.text(), "");
  EXPECT_STREQ(again.directory.text(), folder.c_str());
}

TEST_F(InScratchFolder, CancellingTouchesNothingAndTheHandlerStillAnswersOne) {
  ShownWindow w;
  std::ofstream(folder + "/Morvane.out") << "kept";
  DialogUser user{DialogUser::Cancel, ""};
  afterDelay(20, useDialog, &user);
  // Called directly rather than by a click, because a click does not show the handler's return
  // value.
  EXPECT_EQ(w->handle(nullptr, FXSEL(SEL_COMMAND, Morvane::ID_OUTPUT), nullptr), 1);
  EXPECT_TRUE(user.sawDialog);
  EXPECT_EQ(entries(), std::set<std::string>{"Morvane.out"});
  EXPECT_EQ(readFile(folder + "/Morvane.out"), "kept");
}

// The old file must survive a write that breaks off after 100 bytes.
TEST_F(InScratchFolder, AReportThatCannotBeWrittenIsReportedAndTheOldFileKept) {
  ShownWindow w;
  std::ofstream(folder + "/report.out") << "the report of yesterday";
  DialogUser user{DialogUser::SaveOverLimit, "report.out"};
  afterDelay(20, useDialog, &user);
  // Saved before the command, as useDialog lowers the limit during it, and restored right after,
  // so that later writes are not cut short.
  rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(w->handle(nullptr, FXSEL(SEL_COMMAND, Morvane::ID_OUTPUT), nullptr), 1);
  setrlimit(RLIMIT_FSIZE, &saved);
  // The message has to name the full path and the system's own reason, here the text for EFBIG.
  EXPECT_NE(user.messageBoxText.find(folder + "/report.out"), std::string::npos) << user.messageBoxText;
  EXPECT_NE(user.messageBoxText.find(std::strerror(EFBIG)), std::string::npos) << user.messageBoxText;
  EXPECT_EQ(readFile(folder + "/report.out"), "the report of yesterday");
  EXPECT_EQ(entries(), std::set<std::string>{"report.out"}) << "no temporary file left";
}

}  // namespace
