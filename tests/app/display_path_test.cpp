// A path as the save's message boxes show it: lines short enough for any
// screen, every character whole, at most six lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/display_path.h"

namespace {

struct PathCase {
  const char* name;
  std::string path;
  std::string shown;
};

TEST(DisplayPath, BreaksAfterASlashAndCutsTheMiddleOfAVeryLongPath) {
  const std::string a20(20, 'a'), b30(30, 'b'), c40(40, 'c');
  const std::string longName(150, 'x');
  const std::vector<PathCase> cases = {
      {"short path stays whole", "/home/user/report.out", "/home/user/report.out"},
      {"broken after the last slash within the line", "/" + a20 + "/" + b30 + "/" + c40 + ".out",
       "/" + a20 + "/" + b30 + "/\n" + c40 + ".out"},
      {"a name without slashes cut at the line's length", longName,
       std::string(64, 'x') + "\n" + std::string(64, 'x') + "\n" + std::string(22, 'x')},
  };
  for (const PathCase& c : cases) EXPECT_EQ(displayPath(c.path.c_str()).text(), c.shown) << c.name;

  std::string deep;
  for (int i = 0; i < 20; ++i) deep += "/" + std::string(199, char('a' + i));
  const std::string shown = displayPath((deep + "/report.out").c_str()).text();
  std::vector<std::string> lines;
  std::stringstream s(shown);
  for (std::string l; std::getline(s, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 6u) << "at most six lines";
  EXPECT_EQ(lines[2], "...");
  EXPECT_EQ(lines[0], "/" + std::string(63, 'a'));
  EXPECT_EQ(lines.back().substr(lines.back().size() - 11), "/report.out") << "the name stays in sight";
  for (const std::string& l : lines) EXPECT_LE(l.size(), 64u);
}

// A file name may hold line breaks and any UTF-8: the box stays at six lines
// and shows every character whole.
TEST(DisplayPath, LineBreaksShowAsMarksAndNoCharacterIsCut) {
  const std::string e = "\xC3\xA9";  // é, two bytes
  const std::vector<PathCase> cases = {
      {"a line break and a tab as marks", "/tmp/a\nb\tc.out", "/tmp/a\xE2\x90\x8A" "b\xE2\x90\x89" "c.out"},
      {"64 characters of two bytes on one line", "/" + [&] { std::string x; for (int i = 0; i < 70; ++i) x += e; return x; }(),
       "/" + [&] { std::string x; for (int i = 0; i < 63; ++i) x += e; return x; }() + "\n" +
           [&] { std::string x; for (int i = 0; i < 7; ++i) x += e; return x; }()},
  };
  for (const PathCase& c : cases) EXPECT_EQ(displayPath(c.path.c_str()).text(), c.shown) << c.name;

  const std::string breaks(500, '\n');  // a name of nothing but line breaks
  const std::string shown = displayPath(("/tmp/" + breaks).c_str()).text();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 5) << "six lines";
  for (std::size_t at = 0; at < shown.size(); ++at)  // every mark whole: a lead byte, then two continuations
    if (static_cast<unsigned char>(shown[at]) == 0xE2) {
      EXPECT_EQ(shown.substr(at, 3), "\xE2\x90\x8A");
    }
}

// A reason in the box: lines of at most 64 characters, broken at spaces, every word kept.
TEST(DisplayText, AReasonIsWrappedAtSpacesAndNeverCut) {
  const struct {
    const char* name;
    std::string text, want;
  } cases[] = {
      {"a short reason stays one line", "Reason: No space left on device", "Reason: No space left on device"},
      {"the colon's reason in two lines",
       "Reason: a colon cannot be part of a file name: Windows would write a hidden stream of another file",
       "Reason: a colon cannot be part of a file name: Windows would\nwrite a hidden stream of another file"},
      {"a word longer than a line stands alone", "Reason: " + std::string(70, 'x') + " end",
       "Reason:\n" + std::string(70, 'x') + "\nend"},
  };
  for (const auto& c : cases) EXPECT_STREQ(displayText(c.text.c_str()).text(), c.want.c_str()) << c.name;
}

}  // namespace
