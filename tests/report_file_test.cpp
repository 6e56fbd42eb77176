// Writing a report over a file: made-real faults leave the old file intact
// and no temporary file behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "report/report_file.h"
#include "scratch_folder.h"

namespace {

constexpr uid_t kNobody = 65534;  // the unprivileged user and group of Debian

const std::string kReport(1352, 'r');  // as long as the default report
const std::string kOld = "the report written yesterday\r\n";

// Googletest builds a new fixture for each test, so every test starts with its own scratch folder
// and can compare the whole of entries() with the names it expects.
class ReportFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(scratch.made()); }

  std::string path(const std::string& name) const { return scratch.path(name); }
  std::set<std::string> entries() const { return scratch.entries(); }
  static std::string content(const std::string& p) { return readFile(p); }

  static void put(const std::string& p, const std::string& text, mode_t mode) {
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // mode changes. The chmod is needed because the umask filters the mode of a newly created
    // file.
    std::ofstream(p, std::ios::binary) << text;
    chmod(p.c_str(), mode);
  }

  static mode_t modeOf(const std::string& p) {
    struct stat st;
    // Follows symbolic links and drops the file type bits. A file that cannot be examined gives 0,
    // which none of the expected modes equals.
    return stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
  }

  // Runs the write in a child process, after prepare (a limit, another user).
  // Returns the child's exit code: 0 written, 1 refused with a reason, 2 no reason.
  template <typename Prepare>
  static int writeInChild(const std::string& p, Prepare prepare) {
    // Resource limits and a dropped user id last for the rest of a process, so they are confined
    // to a child and cannot affect later tests.
    const pid_t pid = fork();
    if (pid == 0) {
      // Code 3 means the setup failed and nothing was written. _exit ends the child here, without
      // running the fixture's destructors or the remaining tests a second time.
      if (!prepare()) _exit(3);
      std::string error;
      if (replaceFileContent(p, kReport, error)) _exit(0);
      _exit(error.empty() ? 2 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by a signal maps to 100 plus its number, so it cannot be mistaken for the child's own
    // codes 0 to 3.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
  }

  ScratchFolder scratch;
  const std::string& folder = scratch.folder;
};

TEST_F(ReportFile, NewFileGetsTheOrdinaryModeLessTheUmask) {
  for (mode_t mask : {022, 027, 077}) {
    const mode_t saved = umask(mask);
    // The mask is printed in decimal: 022, 027 and 077 give new18.out, new23.out and new63.out,
    // the three entries counted at the end.
    const std::string p = path("new" + std::to_string(mask) + ".out");
    std::string error;
    EXPECT_TRUE(replaceFileContent(p, kReport, error)) << error;
    // The umask belongs to the whole process, so it is restored before the checks.
    umask(saved);
    EXPECT_EQ(content(p), kReport);
    EXPECT_EQ(modeOf(p), 0666 & ~mask) << std::oct << mask;
  }
  EXPECT_EQ(entries().size(), 3u) << "no temporary file left";
}

TEST_F(ReportFile, ReplacedFileKeepsItsModeAndGetsTheWholeContent) {
  for (mode_t mode : {0600, 0640, 0664}) {
    const std::string p = path("old.out");
    put(p, kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld, mode);
    std::string error;
    EXPECT_TRUE(replaceFileContent(p, kReport, error)) << error;
    EXPECT_EQ(content(p), kReport);
    EXPECT_EQ(modeOf(p), mode) << std::oct << mode;
  }
  EXPECT_EQ(entries(), std::set<std::string>{"old.out"});
}

TEST_F(ReportFile, SymbolicLinkHasItsTargetUpdated) {
  put(path("target.out"), kOld, 0644);
  // The relative target is resolved from the link's own folder, not from the working directory.
  ASSERT_EQ(symlink("target.out", path("link.out").c_str()), 0);
  std::string error;
  EXPECT_TRUE(replaceFileContent(path("link.out"), kReport, error)) << error;
  struct stat st;
  ASSERT_EQ(lstat(path("link.out").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
  EXPECT_EQ(content(path("target.out")), kReport);
  EXPECT_EQ(entries(), (std::set<std::string>{"link.out", "target.out"}));
}

struct Refusal {
  const char* name;
  std::string file;  // relative to the folder
};

TEST_F(ReportFile, MissingFolderOrAFolderAsTheFileIsRefused) {
  mkdir(path("folder").c_str(), 0755);
  for (const Refusal& r : {Refusal{"missing folder", "absent/report.out"}, Refusal{"a folder", "folder"},
                           Refusal{"empty name", ""}}) {
    std::string error;
    // An empty name is passed as it is, not joined to the folder.
    EXPECT_FALSE(replaceFileContent(r.file.empty() ? "" : path(r.file), kReport, error)) << r.name;
    EXPECT_FALSE(error.empty()) << r.name;
  }
  EXPECT_EQ(entries(), std::set<std::string>{"folder"});
}

// Read-only for real: as root the permission bits stop nothing, so the write
// runs as the unprivileged user, in a folder that user may write.
TEST_F(ReportFile, ReadOnlyFileIsLeftUntouched) {
  // Replacing a file by rename needs write permission on the folder, not on the file. With the
  // folder open to all, only the file's own mode can be the ground for refusal.
  chmod(folder.c_str(), 0777);
  const std::string p = path("readonly.out");
  put(p, kOld, 0444);
  const bool root = geteuid() == 0;
  const int code = writeInChild(p, [root] {
    if (!root) return true;
    // The order matters: once setuid has given up root, the groups can no longer be changed.
    return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
  });
  if (code == 3) GTEST_SKIP() << "could not become an unprivileged user";
  EXPECT_EQ(code, 1) << "refused with a reason";
  EXPECT_EQ(content(p), kOld);
  EXPECT_EQ(modeOf(p), 0444u);
  EXPECT_EQ(entries(), std::set<std::string>{"readonly.out"});
}

// A write that fails part-way: a file-size limit below the report's length.
TEST_F(ReportFile, WriteFailingPartWayLeavesTheOldFile) {
  const std::string p = path("report.out");
  put(p, kOld, 0644);
  const int code = writeInChild(p, [] {
    // The old file's 30 bytes fit under the limit, while the 1352 of the report do not.
    const rlimit limit{100, 100};  // bytes
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
  });
  EXPECT_EQ(code, 1) << "refused with a reason, not killed by SIGXFSZ";
  EXPECT_EQ(content(p), kOld);
  EXPECT_EQ(entries(), std::set<std::string>{"report.out"}) << "no temporary file left";
}

TEST_F(ReportFile, ReasonIsTheSystemsOwn) {
  std::string error;
  EXPECT_FALSE(replaceFileContent(path("absent/report.out"), kReport, error));
  EXPECT_EQ(error, std::strerror(ENOENT));
  const std::string p = path("report.out");
  // writeInChild returns only a code, so this test forks by itself and compares the reason's text
  // inside the child.
  const pid_t pid = fork();
  if (pid == 0) {
    const rlimit limit{10, 10};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string e;
    replaceFileContent(p, kReport, e);
    _exit(e == std::strerror(EFBIG) ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "EFBIG for a file-size limit";
}

}  // namespace
