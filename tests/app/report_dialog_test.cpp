// The output command in a real X server: the save dialog, the report it
// writes, cancelling, and the message a failed report gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "gui_support.h"
#include "app/report_dialog.h"
#include "save/save_reasons.h"
#include "../save/save_calls.h"
#include "scratch_folder.h"
#include "user_texts.h"

using namespace FX;

namespace {

const std::string kDefaultReport = readFile(MORVANE_TEST_DATA "/default_report.out");

// A scratch folder that is the working directory while the test runs.
class InScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    forgetLastReportFolder();  // each test's dialog opens where the program's first does: the working folder
    ASSERT_TRUE(scratch.made());
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
  }
  void TearDown() override { EXPECT_EQ(chdir(previous), 0); }
  std::set<std::string> entries() const { return scratch.entries(); }

  ScratchFolder scratch;
  const std::string& folder = scratch.folder;
  char previous[4096];
};

// What the user does in the save dialog once it is up, and what was seen.
struct DialogUser {
  enum Action { Save, Cancel, SaveOverLimit, SaveRefused };
  enum Answer { ReturnKey, ClickYes };  // to the question before replacing a file
  DialogUser(Action a, std::string typed) : action(a), name(std::move(typed)) {}
  Action action;
  std::string name;            // typed into the name field
  bool clickIntoName = true;   // else typed straight away, the dialog having the keyboard
  bool pasteName = false;      // the name put into the field whole, as a paste does
  Answer answer = ReturnKey;
  bool sawDialog = false;
  bool stayedOpen = false;     // Return did not accept the dialog
  FXString title, patterns, directory, nameAtStart, patternChosen;
  FXint width = 0, height = 0;
  std::string questionText;    // the labels of the question before replacing, if one came up
  bool noHadTheKeyboard = false;
  bool backInDialog = false;   // after "No": the dialog up again ...
  FXString nameBack;           // ... with this in its name field, then cancelled
  std::string messageBoxText;  // the labels of an error box, if one came up
  FXint boxX = 0, boxY = 0, boxWidth = 0, boxHeight = 0;
};

std::string labelTexts(FXWindow* root) {
  std::string texts;
  forEachWidget(root, [&texts](FXWindow* w) {
    if (w->getMetaClass() == FXMETACLASS(FXLabel)) texts += std::string(static_cast<FXLabel*>(w)->getText().text()) + "\n";
  });
  return texts;
}

// The user whose dialog is up. The helpers that wait for a box carry the
// number of the command they were started for, and stop once it is over.
DialogUser* activeUser = nullptr;
std::intptr_t command = 0;  // counts the commands
void* thisCommand() { return reinterpret_cast<void*>(command); }
DialogUser* userOf(void* data) { return data == thisCommand() ? activeUser : nullptr; }
struct Active {
  explicit Active(DialogUser& u) {
    activeUser = &u;
    ++command;
  }
  ~Active() { activeUser = nullptr; }
  Active(const Active&) = delete;
  Active& operator=(const Active&) = delete;
};

void answerMessageBox(void* data) {
  DialogUser* user = userOf(data);
  if (!user) return;
  auto* box = shownOrLookAgain<FXMessageBox>(answerMessageBox, data, "OK");
  if (!box) return;
  user->messageBoxText = labelTexts(box);
  user->boxX = box->getX();
  user->boxY = box->getY();
  user->boxWidth = box->getWidth();
  user->boxHeight = box->getHeight();
  clickOn(buttonWithText(box, "OK"));
}

// After "No" to replacing: the save dialog again, its name as typed; cancelled.
void cancelReturnedDialog(void* data) {
  DialogUser* user = userOf(data);
  if (!user) return;
  auto* dialog = shownOrLookAgain<FXFileDialog>(cancelReturnedDialog, data);
  if (!dialog) return;
  user->backInDialog = true;
  user->nameBack = fieldOf(dialog, "File Name:")->getText();
  clickOn(buttonWithText(dialog, "Cancel"));
}

void answerQuestion(void* data) {
  DialogUser* user = userOf(data);
  if (!user) return;
  auto* box = shownOrLookAgain<FXMessageBox>(answerQuestion, data, "Yes");
  if (!box) return;
  user->questionText = labelTexts(box);
  user->noHadTheKeyboard = keyboardWidget(box) == buttonWithText(box, "No");
  if (user->answer == DialogUser::ClickYes) return clickOn(buttonWithText(box, "Yes"));
  afterDelay(20, cancelReturnedDialog, data);
  focusAsWindowManager(box);
  pressKey("Return");
}

void useDialog(void* data) {
  DialogUser* user = userOf(data);
  if (!user) return;
  auto* dialog = shownOrLookAgain<FXFileDialog>(useDialog, data);
  if (!dialog) return;
  user->sawDialog = true;
  user->title = dialog->getTitle();
  user->width = dialog->getWidth();
  user->height = dialog->getHeight();
  user->patterns = dialog->getPatternList();
  user->directory = dialog->getDirectory();
  FXTextField* name = fieldOf(dialog, "File Name:");
  user->nameAtStart = name->getText();
  if (user->action == DialogUser::Cancel) return clickOn(buttonWithText(dialog, "Cancel"));
  dialog->setCurrentPattern(1);  // "Morvane, output Files (*.out)"
  user->patternChosen = dialog->getPattern();
  if (user->clickIntoName) clickOn(name), pressWith("Control_L", "a");  // the proposed name selected, to be typed over
  else focusAsWindowManager(dialog);
  if (user->pasteName) name->setText(user->name.c_str());
  else typeText(user->name);
  afterDelay(20, answerQuestion, data);  // if one comes up
  if (user->action == DialogUser::SaveOverLimit) {
    // a file-size limit below the report's length: the write fails part-way
    const rlimit limit{100, RLIM_INFINITY};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    afterDelay(20, answerMessageBox, data);
  }
  if (user->action == DialogUser::SaveRefused) afterDelay(20, answerMessageBox, data);
  pressKey("Return");
  if (dialog->shown()) {  // the name did not reach the dialog: give up instead of waiting forever
    user->stayedOpen = true;
    clickOn(buttonWithText(dialog, "Cancel"));
  }
}

// The Output button clicked, with user at the dialog that comes up.
void outputWith(ShownWindow& w, DialogUser& user) {
  const Active inDialog{user};
  afterDelay(20, useDialog, thisCommand());
  clickOn(w->outputButton);
}

TEST_F(InScratchFolder, DefaultReportRightAfterStartUp) {
  ShownWindow w;
  WriteFailure failure;
  ASSERT_TRUE(writeReport((folder + "/default.out").c_str(), w->flowCase, w->refinementTable, failure))
      << failure.reason;
  EXPECT_EQ(readFile(folder + "/default.out"), kDefaultReport);
  EXPECT_EQ(w->flowCase.refinementLevel, 10);
}

TEST_F(InScratchFolder, SavingThroughTheDialogWritesExactlyTheChosenName) {
  ShownWindow w;
  DialogUser user{DialogUser::Save, "report"};
  outputWith(w, user);
  ASSERT_TRUE(user.sawDialog);
  EXPECT_STREQ(user.title.text(), "Save file");
  EXPECT_EQ(user.width, 500);
  EXPECT_EQ(user.height, 300);
  EXPECT_STREQ(user.patterns.text(), "All Files (*)\nMorvane, output Files (*.out)");
  EXPECT_STREQ(user.directory.text(), folder.c_str()) << "the working folder at first";
  EXPECT_STREQ(user.nameAtStart.text(), "Morvane.out") << "the name the button promises";
  EXPECT_STREQ(user.patternChosen.text(), "*.out");
  EXPECT_EQ(entries(), std::set<std::string>{"report"}) << "no extension added";
  EXPECT_EQ(readFile(folder + "/report"), kDefaultReport);
}

// The dialog proposes Morvane.out in the folder of the last report saved in
// this run; OK with it (Return, nothing typed) saves there.
TEST_F(InScratchFolder, TheDialogProposesMorvaneOutInTheLastReportsFolder) {
  ShownWindow w;
  ASSERT_EQ(mkdir((folder + "/runs").c_str(), 0777), 0);
  DialogUser user{DialogUser::Save, folder + "/runs/wing.out"};
  outputWith(w, user);
  ASSERT_EQ(readFile(folder + "/runs/wing.out"), kDefaultReport);

  DialogUser again{DialogUser::Save, ""};  // nothing typed: the proposal taken
  again.clickIntoName = false;
  outputWith(w, again);
  EXPECT_STREQ(again.directory.text(), (folder + "/runs").c_str());
  EXPECT_STREQ(again.nameAtStart.text(), "Morvane.out");
  EXPECT_EQ(readFile(folder + "/runs/Morvane.out"), kDefaultReport) << "OK saved the proposed name there";
  EXPECT_EQ(entries(), std::set<std::string>{"runs"});
}

TEST_F(InScratchFolder, CancellingTouchesNothingAndTheHandlerStillAnswersOne) {
  ShownWindow w;
  std::ofstream(folder + "/Morvane.out") << "kept";
  DialogUser user{DialogUser::Cancel, ""};
  const Active inDialogUser{user};
  afterDelay(20, useDialog, thisCommand());
  EXPECT_EQ(w->handle(nullptr, FXSEL(SEL_COMMAND, Morvane::ID_OUTPUT), nullptr), 1);
  EXPECT_TRUE(user.sawDialog);
  EXPECT_EQ(entries(), std::set<std::string>{"Morvane.out"});
  EXPECT_EQ(readFile(folder + "/Morvane.out"), "kept");
}

TEST_F(InScratchFolder, AReportThatCannotBeWrittenIsReportedAndTheOldFileKept) {
  ShownWindow w;
  std::ofstream(folder + "/report.out") << "the report of yesterday";
  DialogUser user{DialogUser::SaveOverLimit, "report.out"};
  user.answer = DialogUser::ClickYes;
  const Active inDialogUser{user};
  afterDelay(20, useDialog, thisCommand());
  rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(w->handle(nullptr, FXSEL(SEL_COMMAND, Morvane::ID_OUTPUT), nullptr), 1);
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_NE(user.messageBoxText.find(folder + "/report.out"), std::string::npos) << user.messageBoxText;
  EXPECT_NE(user.messageBoxText.find(std::strerror(EFBIG)), std::string::npos) << user.messageBoxText;
  EXPECT_NE(user.messageBoxText.find(userText::fileState::kAsItWas), std::string::npos) << user.messageBoxText;
  EXPECT_EQ(readFile(folder + "/report.out"), "the report of yesterday");
  EXPECT_EQ(entries(), std::set<std::string>{"report.out"}) << "no temporary file left";
}

}  // namespace

namespace {

TEST_F(InScratchFolder, ANameTypedStraightAfterTheDialogOpensIsSaved) {
  ShownWindow w;
  DialogUser user{DialogUser::Save, "typed.out"};
  user.clickIntoName = false;
  outputWith(w, user);
  ASSERT_TRUE(user.sawDialog);
  EXPECT_FALSE(user.stayedOpen) << "the typed name and Return reached the name field";
  EXPECT_EQ(user.questionText, "") << "a new file is written without a question";
  EXPECT_EQ(entries(), std::set<std::string>{"typed.out"});
  EXPECT_EQ(readFile(folder + "/typed.out"), kDefaultReport);
}

TEST_F(InScratchFolder, AnExistingNameAsksNoByDefaultYesReplaces) {
  ShownWindow w;
  const std::string old = "the report of yesterday\r\n";
  std::ofstream(folder + "/report.out", std::ios::binary) << old;

  DialogUser keep{DialogUser::Save, "report.out"};
  outputWith(w, keep);
  // the box's labels, its icon's (no text) first
  EXPECT_EQ(keep.questionText, "\nThe file\n" + folder + "/report.out\nexists already. Replace it?\n")
      << "names the file";
  EXPECT_TRUE(keep.noHadTheKeyboard);
  EXPECT_TRUE(keep.backInDialog) << "No goes back to the save dialog";
  EXPECT_STREQ(keep.nameBack.text(), "report.out") << "with the name kept";
  EXPECT_EQ(readFile(folder + "/report.out"), old) << "Return answers No: byte for byte as it was";
  EXPECT_EQ(entries(), std::set<std::string>{"report.out"});

  DialogUser replace{DialogUser::Save, "report.out"};
  replace.answer = DialogUser::ClickYes;
  outputWith(w, replace);
  EXPECT_NE(replace.questionText, "");
  EXPECT_EQ(readFile(folder + "/report.out"), kDefaultReport);
  EXPECT_EQ(entries(), std::set<std::string>{"report.out"});
}

// Saving over a report and making a new one through the window: the user's
// own files beside them, named as the save's temporary files are, stay whole.
TEST_F(InScratchFolder, TheUsersFilesNamedLikeTheSavesOwnStay) {
  ShownWindow w;
  std::ofstream(folder + "/.morvane-backup", std::ios::binary) << "the user's backup";
  std::ofstream(folder + "/.morvane-config", std::ios::binary) << "the user's settings";
  ASSERT_EQ(chmod((folder + "/.morvane-config").c_str(), 0600), 0);
  std::ofstream(folder + "/report.out", std::ios::binary) << "the report of yesterday";
  for (const char* name : {"report.out", "new.out"}) {
    DialogUser user{DialogUser::Save, name};
    user.answer = DialogUser::ClickYes;
    outputWith(w, user);
    EXPECT_EQ(readFile(folder + "/" + name), kDefaultReport) << name;
  }
  EXPECT_EQ(entries(), (std::set<std::string>{".morvane-backup", ".morvane-config", "new.out", "report.out"}));
  EXPECT_EQ(readFile(folder + "/.morvane-backup"), "the user's backup");
  EXPECT_EQ(readFile(folder + "/.morvane-config"), "the user's settings");
}

// Another program swaps the report's name with its own file once before the
// save's exchange and once right after it: the user's report, left under the
// save's temporary name, is never removed, and the window says where it and
// the new report are, instead of asking again as if nothing had happened.
TEST_F(InScratchFolder, AReportSwappedAwayDuringTheSaveIsKeptAndTheMessageSaysWhere) {
  ShownWindow w;
  const std::string mine = folder + "/report.out", theirs = folder + "/other.out";
  std::ofstream(mine, std::ios::binary) << "the report of yesterday";
  std::ofstream(theirs, std::ios::binary) << "the other's file";
  struct Names {
    std::string a, b;
  } names{mine, theirs};
  static void (*swap)(void*) = [](void* data) {
    const auto* n = static_cast<const Names*>(data);
    syscall(SYS_renameat2, AT_FDCWD, n->a.c_str(), AT_FDCWD, n->b.c_str(), RENAME_EXCHANGE);
  };
  saveCallsBefore(
      "renameat2",
      [](void* data) {
        swap(data);
        saveCallsBefore("newfstatat", swap, data);  // right after the exchange
      },
      &names);
  DialogUser user{DialogUser::SaveRefused, "report.out"};
  user.answer = DialogUser::ClickYes;
  const Active inDialogUser{user};
  afterDelay(20, useDialog, thisCommand());
  saveCallsRecord(nullptr, 0);
  clickOn(w->outputButton);
  saveCallsStop(nullptr, 0);
  std::string left;
  for (const std::string& name : entries())
    if (name.rfind(".morvane-", 0) == 0) left = name;
  ASSERT_FALSE(left.empty()) << user.messageBoxText;
  EXPECT_EQ(readFile(folder + "/" + left), "the report of yesterday") << "never removed";
  std::string said = user.messageBoxText;  // its lines as one, the box wrapping long sentences
  std::replace(said.begin(), said.end(), '\n', ' ');
  EXPECT_NE(said.find("another program exchanged the names meanwhile; your file is now named " + left +
                      " and the new report other.out in the same folder"),
            std::string::npos)
      << user.messageBoxText;
  EXPECT_NE(said.find(userText::fileState::kNotChecked), std::string::npos) << user.messageBoxText;
}

// A name typed in a folder that is not there: a box says so, naming the
// folder, and the dialog stays up for another name; nothing is written.
TEST_F(InScratchFolder, ANameInAFolderThatIsNotThereIsToldAndTheDialogStays) {
  ShownWindow w;
  DialogUser user{DialogUser::SaveRefused, "nowhere/report.out"};
  outputWith(w, user);
  EXPECT_NE(user.messageBoxText.find(folder + "/nowhere\nis not there. Make it first, or choose another."),
            std::string::npos)
      << user.messageBoxText;
  EXPECT_TRUE(user.stayedOpen) << "the dialog stays, for another name";
  EXPECT_EQ(entries(), std::set<std::string>{});
}

TEST_F(InScratchFolder, TheErrorBoxOfAVeryLongPathFitsTheScreen) {
  ShownWindow w;
  std::string deep = folder;
  while (deep.size() < 3700) {
    deep += "/" + std::string(200, 'd');
    ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
  }
  const std::string path = deep + "/" + std::string(4000 - deep.size() - 1, 'r');
  ASSERT_EQ(path.size(), 4000u);
  DialogUser user{DialogUser::SaveOverLimit, path};
  user.pasteName = true;
  const Active inDialogUser{user};
  afterDelay(20, useDialog, thisCommand());
  rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  clickOn(w->outputButton);
  setrlimit(RLIMIT_FSIZE, &saved);
  ASSERT_NE(user.messageBoxText, "") << "an error box came up";
  EXPECT_NE(user.messageBoxText.find(std::strerror(EFBIG)), std::string::npos) << user.messageBoxText;
  FXWindow* screen = testApp()->getRootWindow();
  EXPECT_GE(user.boxX, 0);
  EXPECT_GE(user.boxY, 0);
  EXPECT_LE(user.boxX + user.boxWidth, screen->getWidth());
  EXPECT_LE(user.boxY + user.boxHeight, screen->getHeight());
}

}  // namespace

namespace {

// "Yes" could not help: no question, a box with the reason straight away.
TEST_F(InScratchFolder, APipeIsRefusedBeforeAnyQuestion) {
  ShownWindow w;
  ASSERT_EQ(mkfifo((folder + "/pipe.out").c_str(), 0644), 0);
  DialogUser user{DialogUser::SaveRefused, "pipe.out"};
  outputWith(w, user);
  EXPECT_EQ(user.questionText, "") << "no question";
  EXPECT_EQ(user.messageBoxText, "\nThe report could not be written to\n" + folder + "/pipe.out\n\nReason: " +
                                     userText::reason::kNotRegular + "\n" + userText::fileState::kAsItWas + "\n");
  EXPECT_EQ(entries(), std::set<std::string>{"pipe.out"});
}

// A name pasted with two hundred line breaks: the box shows them as marks
// and stays within the screen.
TEST_F(InScratchFolder, AnErrorBoxForANameFullOfLineBreaksFitsTheScreen) {
  ShownWindow w;
  const std::string name = std::string(200, '\n') + "r.out";  // 205 bytes: within the longest name
  ASSERT_EQ(mkfifo((folder + "/" + name).c_str(), 0644), 0);  // refused: no file to write
  DialogUser user{DialogUser::SaveRefused, name};
  user.pasteName = true;
  outputWith(w, user);
  ASSERT_NE(user.messageBoxText, "") << "an error box came up";
  EXPECT_NE(user.messageBoxText.find("\xE2\x90\x8A"), std::string::npos) << "line breaks shown as marks";
  EXPECT_NE(user.messageBoxText.find(userText::reason::kNotRegular), std::string::npos) << user.messageBoxText;
  FXWindow* screen = testApp()->getRootWindow();
  EXPECT_GE(user.boxY, 0);
  EXPECT_LE(user.boxY + user.boxHeight, screen->getHeight());
  EXPECT_LE(user.boxX + user.boxWidth, screen->getWidth());
}

}  // namespace
