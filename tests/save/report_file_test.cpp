// Writing a report over a file: what the user finds afterwards under every
// name of the file (content, owner, group, mode), what they were told, and
// that no temporary file is left, with faults and other users made real.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "save/path_walk_linux.h"
#include "save/report_file.h"
#include "save/save_reasons.h"
#include "save_in_child.h"
#include "scratch_folder.h"
#include "user_texts.h"

using namespace linuxSave;

namespace {

const std::string kReport(1352, 'r');  // as long as the default report
const std::string kOld = "the report written yesterday\r\n";

struct Outcome {
  bool ran = false;  // the child could set itself up
  bool saved = false;
  WriteFailure failure;
};

// Runs the write in a child process after prepare (a limit, another user, a
// file system of its own), and reads back what the writer said.
Outcome writeInChild(const std::string& path, const std::string& content, const std::function<bool()>& prepare) {
  const std::string said = runInChild(prepare, [&] {
    WriteFailure f;
    return toldOf(replaceFileContent(path, content, f), f);
  });
  Outcome o;
  o.ran = said != "-";
  o.saved = said == "saved";
  if (o.ran && !o.saved) {
    o.failure.fileAsBefore = said.compare(0, 5, "kept:") == 0;
    o.failure.reason = said.substr(5);
  }
  return o;
}

class ReportFile : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(scratch.made());
    chmod(folder.c_str(), 0755);  // other users may reach what is inside
  }

  std::string path(const std::string& name) const { return scratch.path(name); }
  std::set<std::string> entries(const std::string& sub = "") const {
    std::set<std::string> names;
    std::error_code ignored;
    for (const auto& e : std::filesystem::directory_iterator(sub.empty() ? folder : path(sub), ignored))
      names.insert(e.path().filename());
    return names;
  }
  static void put(const std::string& p, const std::string& text, mode_t mode) {
    std::ofstream(p, std::ios::binary) << text;
    chmod(p.c_str(), mode);
  }
  static struct stat statOf(const std::string& p) {
    struct stat st {};
    stat(p.c_str(), &st);
    return st;
  }

  ScratchFolder scratch;
  const std::string& folder = scratch.folder;
};

TEST_F(ReportFile, NewFileGetsTheOrdinaryModeLessTheUmask) {
  for (mode_t mask : {022, 027, 077}) {
    const mode_t saved = umask(mask);
    const std::string p = path("new" + std::to_string(mask) + ".out");
    WriteFailure failure;
    EXPECT_TRUE(replaceFileContent(p, kReport, failure)) << failure.reason;
    umask(saved);
    EXPECT_EQ(readFile(p), kReport);
    EXPECT_EQ(statOf(p).st_mode & 07777, 0666 & ~mask) << std::oct << mask;
  }
  EXPECT_EQ(entries().size(), 3u) << "no temporary file left";
}

TEST_F(ReportFile, ReplacedFileKeepsItsModeAndGetsTheWholeContent) {
  for (mode_t mode : {0600, 0640, 0664}) {
    const std::string p = path("old.out");
    put(p, kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld +
               kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld +
               kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld + kOld +
               kOld + kOld + kOld,  // longer than the report: the rest goes
        mode);
    WriteFailure failure;
    EXPECT_TRUE(replaceFileContent(p, kReport, failure)) << failure.reason;
    EXPECT_EQ(readFile(p), kReport);
    EXPECT_EQ(statOf(p).st_mode & 07777, mode) << std::oct << mode;
  }
  EXPECT_EQ(entries(), std::set<std::string>{"old.out"});
}

TEST_F(ReportFile, SymbolicLinkHasItsTargetUpdated) {
  put(path("target.out"), kOld, 0644);
  ASSERT_EQ(symlink("target.out", path("link.out").c_str()), 0);
  WriteFailure failure;
  EXPECT_TRUE(replaceFileContent(path("link.out"), kReport, failure)) << failure.reason;
  struct stat st;
  ASSERT_EQ(lstat(path("link.out").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
  EXPECT_EQ(readFile(path("target.out")), kReport);
  EXPECT_EQ(entries(), (std::set<std::string>{"link.out", "target.out"}));
}

struct Refusal {
  const char* name;
  std::string file;  // relative to the folder, or absolute
  std::string reason;
};

// Refused when the name is opened, before the question: "Yes" could not
// help, and a pipe would block the window.
TEST_F(ReportFile, WhatCannotHoldAReportIsRefusedBeforeTheQuestionWithAReasonTheUserUnderstands) {
  mkdir(path("folder").c_str(), 0755);
  ASSERT_EQ(mkfifo(path("pipe").c_str(), 0644), 0);
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path("socket").c_str());
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(symlink("loop2", path("loop1").c_str()), 0);
  ASSERT_EQ(symlink("loop1", path("loop2").c_str()), 0);
  const std::vector<Refusal> refusals = {
      {"missing folder", "absent/report.out", std::strerror(ENOENT)},
      {"a folder", "folder", std::strerror(EISDIR)},
      {"a folder named with a slash", "folder/", std::strerror(EISDIR)},
      {"a pipe", "pipe", userText::reason::kNotRegular},
      {"a socket", "socket", userText::reason::kNotRegular},
      {"a loop of links", "loop1", std::strerror(ELOOP)},
      {"a device", "/dev/null", userText::reason::kNotRegular},
      {"a file of proc", "/proc/self/comm", userText::reason::kSystemFile},
      {"a file of sysfs", "/sys/kernel/profiling", userText::reason::kSystemFile},
      {"a new name in proc", "/proc/self/report.out", userText::reason::kSystemFile},
      {"empty name", "", std::strerror(ENOENT)},
  };
  for (const Refusal& r : refusals) {
    if (r.file[0] == '/' && access(r.file.substr(0, r.file.rfind('/') + 1).c_str(), F_OK) != 0) continue;  // no sysfs here
    ReportTarget target;
    WriteFailure failure;
    const std::string p = r.file.empty() || r.file[0] == '/' ? r.file : path(r.file);
    EXPECT_FALSE(target.open(p, failure)) << r.name;
    EXPECT_FALSE(target.exists()) << r.name << ": no question";
    EXPECT_EQ(failure.reason, r.reason) << r.name;
    EXPECT_TRUE(failure.fileAsBefore) << r.name;
  }
  close(sock);
  EXPECT_EQ(entries(), (std::set<std::string>{"folder", "pipe", "socket", "loop1", "loop2"}));
}

// Read-only for real: as root the permission bits stop nothing, so the write
// runs as the unprivileged user, in a folder that user may write.
TEST_F(ReportFile, ReadOnlyFileIsLeftUntouched) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  chmod(folder.c_str(), 0777);
  const std::string p = path("readonly.out");
  put(p, kOld, 0444);
  EXPECT_EQ(chown(p.c_str(), kNobody, kNogroup), 0);
  const Outcome o = writeInChild(p, kReport, becomeNobody);
  ASSERT_TRUE(o.ran);
  EXPECT_FALSE(o.saved);
  EXPECT_EQ(o.failure.reason, std::strerror(EACCES));
  EXPECT_TRUE(o.failure.fileAsBefore);
  EXPECT_EQ(readFile(p), kOld);
  EXPECT_EQ(statOf(p).st_mode & 07777, 0444u);
  EXPECT_EQ(entries(), std::set<std::string>{"readonly.out"});
}

// A file system of its own, mounted in the child's own mount namespace, then
// filled: a report larger than the old file's blocks cannot be reserved.
bool fullFileSystemAt(const std::string& dir, const std::vector<std::string>& names, const std::string& old) {
  if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0) return false;
  std::ofstream(dir + "/" + names[0], std::ios::binary) << old;
  for (std::size_t i = 1; i < names.size(); ++i)
    if (link((dir + "/" + names[0]).c_str(), (dir + "/" + names[i]).c_str()) != 0) return false;
  std::ofstream filler(dir + "/filler", std::ios::binary);
  const std::string block(4096, 'f');
  for (int i = 0; i < 64 && filler.write(block.data(), block.size()); ++i) filler.flush();
  return true;
}

struct FaultCase {
  const char* name;
  std::vector<std::string> names;  // a second name forces the write in place
  int reason;
};

TEST_F(ReportFile, FullFileSystemFailsBeforeAByteChanges) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a small file system";
  const std::string big(16 * 1024, 'r');  // more blocks than the old file has
  const std::vector<FaultCase> cases = {
      {"new file beside it, then in place", {"report.out"}, ENOSPC},
      {"in place (a second name)", {"report.out", "other.out"}, ENOSPC},
  };
  for (const FaultCase& c : cases) {
    const std::string dir = path("small");
    mkdir(dir.c_str(), 0755);
    std::string seen;
    const pid_t pid = fork();
    if (pid == 0) {  // the whole check in the child: the file system is its own
      if (!fullFileSystemAt(dir, c.names, kOld)) _exit(3);
      WriteFailure f;
      if (replaceFileContent(dir + "/" + c.names[0], big, f)) _exit(4);
      if (f.reason != std::strerror(c.reason) || !f.fileAsBefore) _exit(5);
      for (const std::string& n : c.names)
        if (readFile(dir + "/" + n) != kOld) _exit(6);
      std::set<std::string> names;
      for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename());
      std::set<std::string> expected(c.names.begin(), c.names.end());
      expected.insert("filler");
      _exit(names == expected ? 0 : 7);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << c.name;
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.name << " (4: saved, 5: wrong reason or not kept, 6: content changed, "
                                                   "7: a file left behind)";
    rmdir(dir.c_str());
  }
}

TEST_F(ReportFile, FileSizeLimitFailsBeforeAByteChanges) {
  const std::vector<FaultCase> cases = {
      {"new file beside it, then in place", {"limit1.out"}, EFBIG},
      {"in place (a second name)", {"limit2.out", "other2.out"}, EFBIG},
  };
  for (const FaultCase& c : cases) {
    put(path(c.names[0]), kOld, 0644);
    for (std::size_t i = 1; i < c.names.size(); ++i) EXPECT_EQ(link(path(c.names[0]).c_str(), path(c.names[i]).c_str()), 0);
    const Outcome o = writeInChild(path(c.names[0]), kReport, [] {
      const rlimit limit{100, 100};  // bytes, below the report's length
      return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    });
    ASSERT_TRUE(o.ran) << c.name;
    EXPECT_FALSE(o.saved) << c.name << ": refused with a reason, not killed by SIGXFSZ";
    EXPECT_EQ(o.failure.reason, std::strerror(c.reason)) << c.name;
    EXPECT_TRUE(o.failure.fileAsBefore) << c.name;
    for (const std::string& n : c.names) EXPECT_EQ(readFile(path(n)), kOld) << c.name;
  }
  EXPECT_EQ(entries(), (std::set<std::string>{"limit1.out", "limit2.out", "other2.out"})) << "no temporary file left";
}

// Under tests/save/with_failed_sync.sh, which makes the system fail one fsync:
// the file's own (the first) or the folder's after the rename (the second).
TEST_F(ReportFile, FailedSyncOfTheFileIsReportedAndTheOldFileKept) {
  const char* injected = std::getenv("MORVANE_FAILED_SYNC");
  if (!injected || std::string(injected) != "file") GTEST_SKIP() << "runs under tests/save/with_failed_sync.sh file";
  const std::string p = path("report.out");
  put(p, kOld, 0644);
  WriteFailure failure;
  EXPECT_FALSE(replaceFileContent(p, kReport, failure));
  EXPECT_EQ(failure.reason, std::strerror(EIO));
  EXPECT_TRUE(failure.fileAsBefore);
  EXPECT_EQ(readFile(p), kOld);
  EXPECT_EQ(entries(), std::set<std::string>{"report.out"});
}

// A folder whose sync fails after the swap (a failing disk, a file system
// shut down): the name may hold the old report again after a remount, so the
// save is not told as saved, but as a file whose content could not be
// checked; so for a new name too.
TEST_F(ReportFile, FailedSyncOfTheFolderIsNeverToldAsSaved) {
  const char* injected = std::getenv("MORVANE_FAILED_SYNC");
  if (!injected || std::string(injected) != "folder") GTEST_SKIP() << "runs under tests/save/with_failed_sync.sh folder";
  for (const bool existed : {true, false}) {
    const std::string p = path(existed ? "report.out" : "new.out");
    if (existed) put(p, kOld, 0644);
    WriteFailure failure;
    EXPECT_FALSE(replaceFileContent(p, kReport, failure)) << (existed ? "over a file" : "a new file");
    EXPECT_EQ(failure.reason, std::strerror(EIO));
    EXPECT_FALSE(failure.checked) << "what the disk holds is not known";
    EXPECT_FALSE(failure.fileAsBefore);
    EXPECT_EQ(readFile(p), kReport) << "what the system shows meanwhile";
  }
  EXPECT_EQ(entries(), (std::set<std::string>{"new.out", "report.out"})) << "no temporary file";
}

// Asking the question opens nothing for writing: after "No" (the target
// dropped unwritten) no program watching the file saw a writer.
TEST_F(ReportFile, TheQuestionOpensNothingForWriting) {
  const std::string p = path("report.out");
  put(p, kOld, 0644);
  const int watch = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, p.c_str(), IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB), 0);
  {
    ReportTarget target;
    WriteFailure failure;
    ASSERT_TRUE(target.open(p, failure)) << failure.reason;
    ASSERT_TRUE(target.exists()) << "the question is asked";
  }  // "No"
  char events[1024];
  EXPECT_LE(read(watch, events, sizeof events), 0) << "a writer's event after No";
  close(watch);
  EXPECT_EQ(readFile(p), kOld);
}

// Another program's lock, by either call, is waited for and then named for
// what it is: a shared lock is a reader's, an exclusive one a writer's.
TEST_F(ReportFile, AnotherProgramsLockIsHonouredAndNamed) {
  struct Case {
    const char* name;
    std::function<bool(int)> lock;
    std::string told;
    int mode = O_RDWR;  // how the other program opened the file
  };
  auto posix = [](short type) {
    return [type](int fd) {
      struct flock l {};
      l.l_type = type;
      l.l_whence = SEEK_SET;
      return fcntl(fd, F_SETLK, &l) == 0;
    };
  };
  const Case cases[] = {
      {"flock, shared", [](int fd) { return flock(fd, LOCK_SH) == 0; }, std::string("kept:") + userText::reason::kLockedByReader},
      {"flock, exclusive", [](int fd) { return flock(fd, LOCK_EX) == 0; }, std::string("kept:") + userText::reason::kBusy},
      {"POSIX, read", posix(F_RDLCK), std::string("kept:") + userText::reason::kLockedByReader},
      {"POSIX, write", posix(F_WRLCK), std::string("kept:") + userText::reason::kBusy},
      {"flock, exclusive, opened to read", [](int fd) { return flock(fd, LOCK_EX) == 0; },
       std::string("kept:") + userText::reason::kBusy, O_RDONLY},
  };
  const std::string p = path("report.out");
  for (const Case& c : cases) {
    put(p, kOld, 0644);
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t holder = fork();
    if (holder == 0) {  // another program: holds its lock until told
      close(done[1]);
      const int fd = open(p.c_str(), c.mode);
      const char ok = fd >= 0 && c.lock(fd) ? 'y' : 'n';
      if (write(ready[1], &ok, 1) != 1) _exit(1);
      char go;
      _exit(read(done[0], &go, 1) >= 0 ? 0 : 1);
    }
    char ok = 'n';
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y') << c.name;
    WriteFailure failure;
    const bool saved = replaceFileContent(p, kReport, failure);
    EXPECT_EQ(toldOf(saved, failure), c.told) << c.name;
    EXPECT_EQ(readFile(p), kOld) << c.name;
    close(done[1]);
    waitpid(holder, nullptr, 0);
    for (int fd : {ready[0], ready[1], done[0]}) close(fd);
  }
}

// A link to no file yet: the file is made at the link's target only if that
// name is still free then; one that appeared meanwhile is not overwritten.
TEST_F(ReportFile, ALinkToNothingWhoseTargetAppearsIsNotOverwritten) {
  ASSERT_EQ(symlink("target.out", path("link.out").c_str()), 0);
  ReportTarget target;
  WriteFailure failure;
  ASSERT_TRUE(target.open(path("link.out"), failure)) << failure.reason;
  ASSERT_FALSE(target.exists()) << "no question: nothing is there yet";
  put(path("target.out"), kOld, 0644);  // another program makes it
  EXPECT_FALSE(target.write(kReport, failure));
  EXPECT_TRUE(failure.fileAsBefore);
  EXPECT_FALSE(target.unchanged()) << "the dialog asks about it";
  EXPECT_EQ(readFile(path("target.out")), kOld);
  EXPECT_EQ(entries(), (std::set<std::string>{"link.out", "target.out"}));
}

}  // namespace
