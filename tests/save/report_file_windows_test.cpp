// The save on Windows: what the user finds under the name and beside it
// after a save, and what they are told, for the cases a Windows desktop
// gives. Run under Wine by scripts/windows --check; MORVANE_FULL_FOLDER names
// a folder on a volume with no room left (the script makes one), else the
// full-disk cases are skipped; MORVANE_UNIX_LINK a Unix symbolic link.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "save/holders_windows.h"
#include "save/names_windows.h"
#include "save/report_file.h"
#include "save/save_reasons.h"
#include "user_texts.h"

namespace fs = std::filesystem;
using namespace windowsSave;

namespace {

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& p, const std::string& content) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << content;
}

std::string reasonFor(DWORD code) {
  wchar_t* text = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string reason = fs::path(text ? text : L"").u8string();
  if (text) LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ')) reason.pop_back();
  return reason;
}

// The names in a folder: a save leaves none of its own behind.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().u8string());
  std::sort(names.begin(), names.end());
  return names;
}

class Scratch {
 public:
  explicit Scratch(fs::path base = fs::temp_directory_path()) {
    for (int i = 0;; ++i) {
      dir_ = base / ("morvane-save-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(i));
      if (fs::create_directory(dir_)) break;
    }
  }
  ~Scratch() {
    std::error_code ignored;
    for (const auto& e : fs::directory_iterator(dir_, ignored))
      SetFileAttributesW(e.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(dir_, ignored);
  }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

const std::string kOld = "the old report, longer than the new one\r\n" + std::string(200, 'o');
const std::string kNew = "the new report\r\n";

struct SaveCase {
  const char* name;
  std::function<void(const fs::path& target, std::vector<HANDLE>& held)> arrange;  // held: closed after the save
  bool saved;               // the save succeeds
  std::string reason;       // else what the user is told
  bool asBefore;            // ... and whether the file is as it was
  std::string content;      // what the name holds afterwards; empty: no file
  std::function<void(const fs::path& target)> alsoTrue;
};

HANDLE holdOpen(const fs::path& p, DWORD share) {
  return CreateFileW(p.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

void runCase(const SaveCase& c, const fs::path& folder) {
  SCOPED_TRACE(c.name);
  const fs::path target = folder / u8"r\u00e9sultat \u6e2c.out";  // names beyond ASCII reach the system whole
  std::vector<HANDLE> held;
  c.arrange(target, held);
  const std::vector<std::string> before = namesIn(folder);
  WriteFailure failure;
  const bool saved = replaceFileContent(target.u8string(), kNew, failure);
  for (HANDLE h : held) CloseHandle(h);
  EXPECT_EQ(saved, c.saved) << failure.reason;
  if (!c.saved) {
    EXPECT_EQ(failure.reason, c.reason);
    EXPECT_EQ(failure.fileAsBefore, c.asBefore);
  }
  if (c.content.empty())
    EXPECT_FALSE(fs::is_regular_file(target));
  else
    EXPECT_EQ(readAll(target), c.content);
  std::vector<std::string> after = namesIn(folder);
  if (!fs::exists(target) || std::find(before.begin(), before.end(), target.filename().u8string()) != before.end())
    EXPECT_EQ(after, before) << "a save leaves no file of its own beside the report";
  else
    EXPECT_EQ(after.size(), before.size() + 1);
  if (c.alsoTrue) c.alsoTrue(target);
}

TEST(WindowsSave, WhatTheUserFindsAndIsTold) {
  const std::vector<SaveCase> cases = {
      {"a new name", [](const fs::path&, std::vector<HANDLE>&) {}, true, "", true, kNew, nullptr},
      {"an existing file: replaced, its attributes kept",
       [](const fs::path& t, std::vector<HANDLE>&) {
         writeAll(t, kOld);
         SetFileAttributesW(t.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
       },
       true, "", true, kNew,
       [](const fs::path& t) { EXPECT_TRUE(GetFileAttributesW(t.c_str()) & FILE_ATTRIBUTE_HIDDEN); }},
      {"a file with a second name: both names show the new report",
       [](const fs::path& t, std::vector<HANDLE>&) {
         writeAll(t, kOld);
         ASSERT_TRUE(CreateHardLinkW((t.wstring() + L".link").c_str(), t.c_str(), nullptr));
       },
       true, "", true, kNew, [](const fs::path& t) { EXPECT_EQ(readAll(t.wstring() + L".link"), kNew); }},
      {"a file another program reads, sharing it: replaced",
       [](const fs::path& t, std::vector<HANDLE>& held) {
         writeAll(t, kOld);
         held.push_back(holdOpen(t, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE));
       },
       true, "", true, kNew, nullptr},
      {"a file another program reads and lets others only read: written in place",
       [](const fs::path& t, std::vector<HANDLE>& held) {
         writeAll(t, kOld);
         held.push_back(holdOpen(t, FILE_SHARE_READ | FILE_SHARE_WRITE));
       },
       true, "", true, kNew, nullptr},
      {"a file another program holds without sharing: the sharing violation",
       [](const fs::path& t, std::vector<HANDLE>& held) {
         writeAll(t, kOld);
         held.push_back(holdOpen(t, 0));
       },
       false, userText::reason::kHeldWithoutSharing, true, kOld, nullptr},
      {"a read-only file",
       [](const fs::path& t, std::vector<HANDLE>&) {
         writeAll(t, kOld);
         SetFileAttributesW(t.c_str(), FILE_ATTRIBUTE_READONLY);
       },
       false, userText::reason::kReadOnly, true, kOld, nullptr},
      {"a folder", [](const fs::path& t, std::vector<HANDLE>&) { fs::create_directory(t); }, false,
       userText::reason::kFolder, true, "", nullptr},
  };
  for (const SaveCase& c : cases) {
    Scratch scratch;
    runCase(c, scratch.dir());
  }
}

TEST(WindowsSave, AFolderThatIsNotThereIsTheSystemsReason) {
  Scratch scratch;
  WriteFailure failure;
  EXPECT_FALSE(replaceFileContent((scratch.dir() / "missing" / "r.out").u8string(), kNew, failure));
  EXPECT_EQ(failure.reason, reasonFor(ERROR_PATH_NOT_FOUND));
  EXPECT_TRUE(failure.fileAsBefore);
}

// The question is asked about one file; another put under the name meanwhile is not written.
TEST(WindowsSave, ANameGivenToAnotherFileMeanwhileIsNotWritten) {
  Scratch scratch;
  const fs::path target = scratch.dir() / "r.out", other = scratch.dir() / "other.out";
  writeAll(target, kOld);
  writeAll(other, "another file");
  ReportTarget t;
  WriteFailure failure;
  ASSERT_TRUE(t.open(target.u8string(), failure));
  ASSERT_TRUE(t.exists());
  EXPECT_TRUE(t.unchanged());
  // another program moves the file away and puts its own under the name
  ASSERT_TRUE(MoveFileExW(target.c_str(), (target.wstring() + L".old").c_str(), 0));
  ASSERT_TRUE(MoveFileExW(other.c_str(), target.c_str(), 0));
  EXPECT_FALSE(t.unchanged());
  EXPECT_FALSE(t.write(kNew, failure));
  EXPECT_EQ(failure.reason, userText::reason::kChanged);
  EXPECT_EQ(readAll(target), "another file");
  EXPECT_EQ(readAll(target.wstring() + L".old"), kOld);
  EXPECT_EQ(namesIn(scratch.dir()), (std::vector<std::string>{"r.out", "r.out.old"}));
}

// The file is only looked at before the question: a program that holds it
// without sharing is no reason to refuse the name then; the write, after
// "Yes", says so in words the user can act on, naming the programs where the
// system can tell (Wine's Restart Manager names none).
TEST(WindowsSave, AHolderWithoutSharingIsToldWhenTheWriteStarts) {
  Scratch scratch;
  const fs::path target = scratch.dir() / "r.out";
  writeAll(target, kOld);
  const HANDLE held = holdOpen(target, 0);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ReportTarget t;
  WriteFailure failure;
  EXPECT_TRUE(t.open(target.u8string(), failure)) << failure.reason;
  EXPECT_TRUE(t.exists());
  EXPECT_FALSE(t.write(kNew, failure));
  const std::vector<std::string> programs = programsHolding(target.wstring());
  CloseHandle(held);
  for (const std::string& program : programs) EXPECT_FALSE(program.empty());
  if (programs.empty()) {
    EXPECT_EQ(failure.reason, userText::reason::kHeldWithoutSharing);
  }
  EXPECT_TRUE(programsHolding((scratch.dir() / "nothing.out").wstring()).empty());
  EXPECT_TRUE(failure.fileAsBefore);
  EXPECT_EQ(readAll(target), kOld);
  EXPECT_EQ(namesIn(scratch.dir()), (std::vector<std::string>{"r.out"}));
}

// The reason names the programs the system says have the file open; which
// of several refuses sharing it does not say, so each is named.
TEST(WindowsSave, TheHeldReasonNamesTheProgramsHoldingTheFile) {
  const std::string rest = " has the file open and lets no other program write it: close it there";
  const struct {
    const char* name;
    std::vector<std::string> programs;
    std::string reason;
  } cases[] = {
      {"none known", {}, userText::reason::kHeldWithoutSharing},
      {"one", {"Notepad"}, "Notepad" + rest},
      {"two", {"Notepad", "Microsoft Excel"}, "Notepad or Microsoft Excel" + rest},
      {"three", {"Notepad", "Word", "Excel"}, "Notepad, Word or Excel" + rest},
  };
  for (const auto& c : cases) EXPECT_EQ(heldReason(c.programs), c.reason) << c.name;
}

// The path in the form Windows' calls take at any length.
std::wstring longForm(const fs::path& p) { return L"\\\\?\\" + fs::absolute(p).wstring(); }

// Paths of every length around the system's old limit of 260 characters
// and far past it, into folders that exist and into one that does not:
// each saved, or refused with the system's reason, and the program goes on.
// Under Wine a path past the Unix limit of 4096 bytes cannot be made: it is
// refused there with a reason.
TEST(WindowsSave, APathOfAnyLengthIsSavedOrRefusedWithAReason) {
  Scratch scratch;
  const std::wstring base = longForm(scratch.dir());
  for (const std::size_t length : {200u, 259u, 260u, 261u, 300u, 1000u, 32000u}) {
    for (const bool folderThere : {true, false}) {
      SCOPED_TRACE(std::to_string(length) + (folderThere ? " characters" : " characters, into a missing folder"));
      // folders of 100-letter names, then the file's name to make up the length
      std::wstring path = base.substr(4), made = base;
      const std::wstring part(100, L'd');
      while (path.size() + 1 + part.size() + 1 + 20 < length) {
        path += L"\\" + part;
        made += L"\\" + part;
        if (folderThere) CreateDirectoryW(made.c_str(), nullptr);
      }
      if (!folderThere) path += L"\\missing";
      path += L"\\" + std::wstring(length > path.size() + 1 ? length - path.size() - 1 : 1, L'n');
      ASSERT_GE(path.size(), length - 1);
      WriteFailure failure;
      const bool saved = replaceFileContent(fs::path(path).u8string(), kNew, failure);
      if (saved) {
        EXPECT_TRUE(folderThere);
        EXPECT_EQ(readAll(L"\\\\?\\" + path), kNew);
      } else {
        EXPECT_FALSE(failure.reason.empty());
        EXPECT_TRUE(failure.fileAsBefore);
        if (folderThere && length <= 1000) ADD_FAILURE() << "not saved: " << failure.reason;
      }
    }
  }
}

// Names Windows refuses, or would take for something else, are refused
// before any question with a reason that says so, and nothing is made; a
// name Windows shortens is asked about, and saved, as Windows names it.
TEST(WindowsSave, NamesAsWindowsReadsThem) {
  struct NameCase {
    const wchar_t* name;
    std::string reason;  // empty: saved, under the name shortened
    const wchar_t* savedAs = nullptr;
  };
  const std::string colon = userText::reason::kColon;
  const std::string characters = userText::reason::kForbiddenCharacter;
  auto device = [](const char* name) { return std::string(name) + userText::reason::kDevice; };
  const std::vector<NameCase> cases = {
      {L"a.out:evil", colon},
      {L"CON", device("CON")},
      {L"con.txt", device("CON")},
      {L"NUL", device("NUL")},
      {L"Aux .log", device("AUX")},
      {L"COM1", device("COM1")},
      {L"lpt9.out", device("LPT9")},
      {L"CONIN$", device("CONIN$")},
      {L"conout$.txt", device("CONOUT$")},
      {L"COM\u00B9", device("COM\u00B9")},
      {L"lpt\u00B3.out", device("LPT\u00B3")},
      {L"a<b.out", characters},
      {L"why?.out", characters},
      {L"a|b.out", characters},
      {L"tab\there.out", characters},
      {L"...", userText::reason::kOnlyDots},
      {L"report.out.", "", L"report.out"},
      {L"report.out . ", "", L"report.out"},
  };
  for (const NameCase& c : cases) {
    const std::string& reason = c.reason;
    Scratch scratch;
    const fs::path target = scratch.dir() / c.name;
    SCOPED_TRACE(target.u8string());
    ReportTarget t;
    WriteFailure failure;
    const bool opened = t.open(target.u8string(), failure);
    if (!reason.empty()) {
      EXPECT_FALSE(opened);
      EXPECT_EQ(failure.reason, reason);
      EXPECT_TRUE(namesIn(scratch.dir()).empty()) << "nothing made";
      continue;
    }
    ASSERT_TRUE(opened) << failure.reason;
    EXPECT_EQ(t.name(), (scratch.dir() / c.savedAs).u8string()) << "asked about as Windows names it";
    EXPECT_TRUE(t.write(kNew, failure)) << failure.reason;
    EXPECT_EQ(namesIn(scratch.dir()), std::vector<std::string>{fs::path(c.savedAs).u8string()});
  }
}

// A volume with no room: the old report stays whole, or no file appears.
TEST(WindowsSave, AFullDiskKeepsTheOldReport) {
  const char* full = std::getenv("MORVANE_FULL_FOLDER");
  if (!full) GTEST_SKIP() << "MORVANE_FULL_FOLDER names no full volume's folder";
  const std::string big(64 * 1024, 'x');  // more than the volume's last free block
  const fs::path existing = fs::u8path(full) / "existing.out", fresh = fs::u8path(full) / "new.out";
  const std::vector<std::string> before = namesIn(fs::u8path(full));
  WriteFailure failure;
  EXPECT_FALSE(replaceFileContent(existing.u8string(), big, failure));
  EXPECT_EQ(failure.reason, reasonFor(ERROR_DISK_FULL));
  EXPECT_TRUE(failure.fileAsBefore);
  EXPECT_EQ(readAll(existing), "the report before\r\n");
  EXPECT_FALSE(replaceFileContent(fresh.u8string(), big, failure));
  EXPECT_EQ(failure.reason, reasonFor(ERROR_DISK_FULL));
  EXPECT_FALSE(fs::exists(fresh));
  EXPECT_EQ(namesIn(fs::u8path(full)), before);
}

// A Unix symbolic link that Wine shows as a plain file (no reparse point):
// the save writes through it in place, and the script checks on the Linux
// side that the link is still a link and its target holds the report.
TEST(WindowsSave, ALinkWineDoesNotShowAsOneIsWrittenThrough) {
  const char* link = std::getenv("MORVANE_UNIX_LINK");
  if (!link) GTEST_SKIP() << "MORVANE_UNIX_LINK names no Unix link";
  const std::string report = "the report of today\r\n";
  WriteFailure failure;
  EXPECT_TRUE(replaceFileContent(link, report, failure)) << failure.reason;
  EXPECT_EQ(readAll(fs::u8path(link)), report);
}

}  // namespace
