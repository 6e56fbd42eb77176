// Each call a save makes fails in turn, once with each error a disk, a file
// system or a signal can give, and once the program is killed there: what the
// save told must match what is on disk, every time. The faults are made in
// the process itself (save_calls.c), each run in a child of its own; strace
// checks that the calls seen there are every system call the save makes.
//   save_under_faults                 the test
//   save_under_faults --scene NAME FOLDER   one save, unfaulted, for strace: its
//                                     calls between getppid() and getsid(0), and
//                                     the names recorded printed one a line
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include "save/report_file.h"
#include "save/save_reasons.h"
#include "save_calls.h"
#include "save_in_child.h"
#include "scratch_folder.h"
#include "user_texts.h"

namespace {

const std::string kOld = std::string(2000, 'o') + "\r\n";  // the report written yesterday
const std::string kShort = std::string(1352, 'n');         // a report shorter than it
const std::string kLong = std::string(6000, 'N');          // and a longer one
constexpr mode_t kMode = 0640;
constexpr const char* kNote = "user.note";  // an extended attribute the file must keep

struct Scene {
  const char* name;
  const char* target;               // the name saved under
  std::vector<const char*> names;   // the names of the old file (none: a new file)
  const char* link;                 // a symbolic link to the first name, or nullptr
  const std::string* report;
};

const Scene kScenes[] = {
    {"new", "report.out", {}, nullptr, &kShort},                             // a new name
    {"rename", "report.out", {"report.out"}, nullptr, &kShort},              // one name: renamed over
    {"inplace", "report.out", {"report.out", "other.out"}, nullptr, &kLong}, // two names, longer report
    {"shorter", "report.out", {"report.out", "other.out"}, nullptr, &kShort},
    {"link", "link.out", {"report.out"}, "link.out", &kLong},                // through a link: in place
};

// The errors a call may meet: a full disk or quota, a failing device, the
// system's refusals, a file system without the call, a signal.
const int kErrors[] = {ENOSPC, EDQUOT, EIO, EPERM, EACCES, EROFS, EBUSY, ENOSYS, EOPNOTSUPP, EINTR};
constexpr int kKilled = 0;  // SaveFault's error for "killed there"

constexpr std::size_t kMaxCalls = 4096;

struct FileState {
  bool exists = false;
  std::string content, note;
  mode_t mode = 0;
  uid_t uid = 0;
  gid_t gid = 0;
  bool operator==(const FileState& o) const {
    return exists == o.exists && content == o.content && note == o.note && mode == o.mode && uid == o.uid &&
           gid == o.gid;
  }
};

FileState stateOf(const std::string& path) {
  FileState s;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return s;
  s.exists = true;
  s.mode = st.st_mode & 07777;
  s.uid = st.st_uid;
  s.gid = st.st_gid;
  s.content = readFile(path);
  char note[64];
  const ssize_t n = getxattr(path.c_str(), kNote, note, sizeof note);
  if (n > 0) s.note.assign(note, static_cast<std::size_t>(n));
  return s;
}

bool setUp(const Scene& scene, const std::string& folder) {
  if (mkdir(folder.c_str(), 0700) != 0) return false;
  if (scene.names.empty()) return true;
  const std::string first = folder + "/" + scene.names[0];
  std::ofstream(first, std::ios::binary) << kOld;
  if (chmod(first.c_str(), kMode) != 0) return false;
  setxattr(first.c_str(), kNote, "kept", 4, 0);  // where the file system has them
  for (std::size_t i = 1; i < scene.names.size(); ++i)
    if (link(first.c_str(), (folder + "/" + scene.names[i]).c_str()) != 0) return false;
  return !scene.link || symlink(scene.names[0], (folder + "/" + scene.link).c_str()) == 0;
}

// The names other than the scene's own: temporary files left behind.
std::set<std::string> strays(const Scene& scene, const std::string& folder) {
  std::set<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(folder)) left.insert(e.path().filename());
  for (const char* n : scene.names) left.erase(n);
  if (scene.link) left.erase(scene.link);
  left.erase(scene.target);
  return left;
}

// A file a save made and could not remove (killed, or its last unlink
// failed) stays for the user to see, as an editor's does; a save removes no
// file it did not make. It holds a whole text, the old report or the new
// one: "" where every file left does.
std::string leftovers(const Scene& scene, const std::string& folder) {
  for (const std::string& name : strays(scene, folder)) {
    const std::string text = readFile(folder + "/" + name);
    if (name.rfind(".morvane-", 0) != 0 || (text != kOld && text != *scene.report))
      return "left " + name + ", holding neither text whole";
  }
  return "";
}

// The disk as the user was told: every name of the old file holds content
// (or the old text, for nullptr) with its old attributes, a new name the
// report or nothing, a link stays a link, and any other name is a leftover
// holding a whole text; "" where it agrees.
std::string disagreement(const Scene& scene, const std::string& folder, const FileState& old,
                         const std::string* content) {
  for (const char* n : scene.names) {
    FileState want = old;
    if (content) want.content = *content;
    if (!(stateOf(folder + "/" + n) == want)) return std::string(n) + (content ? " is not the report" : " is not as it was");
  }
  if (scene.names.empty()) {
    const FileState made = stateOf(folder + "/" + scene.target);
    if (content ? !made.exists || made.content != *content : made.exists) return "the new name is wrong";
  }
  struct stat st;
  if (scene.link && (lstat((folder + "/" + scene.link).c_str(), &st) != 0 || !S_ISLNK(st.st_mode)))
    return "the link is gone";
  return leftovers(scene, folder);
}

// After the program was killed during the save: one whole text under the
// name, never the old one grown or padded, and leftovers of whole texts.
std::string killedDisagreement(const Scene& scene, const std::string& folder) {
  const FileState now = stateOf(folder + "/" + scene.target);
  const std::size_t longest = std::max(kOld.size(), scene.report->size());
  const bool whole = !now.exists || now.content == kOld || now.content == *scene.report ||
                     (now.content.size() <= longest && now.content.find('\0') == std::string::npos);
  if (!whole) return "damaged beyond the report";
  return leftovers(scene, folder);
}

// What a save told: "saved", "kept" (the file as it was), "lost" or
// "unchecked" (what the file holds could not be known).
std::string told(bool saved, const WriteFailure& failure) {
  return saved ? "saved" : !failure.checked ? "unchecked" : failure.fileAsBefore ? "kept" : "lost";
}

// The scene set up in folder and saved with the faults: "" where the disk
// agrees with what the save told (and told is expect, where given).
std::string saveAndCheck(const Scene& scene, const std::string& folder, const std::vector<SaveFault>& faults,
                         const std::string& expect = "") {
  if (!setUp(scene, folder)) return "the scene could not be set up";
  const FileState old = scene.names.empty() ? FileState() : stateOf(folder + "/" + scene.names[0]);
  WriteFailure failure;
  saveCallsRecord(faults.data(), faults.size());
  const bool saved = replaceFileContent(folder + "/" + scene.target, *scene.report, failure);
  saveCallsStop(nullptr, 0);
  if (!saveCallsAllReached()) return "the fault did not reach its call";
  const std::string said = told(saved, failure);
  std::string wrong = saved                 ? disagreement(scene, folder, old, scene.report)
                      : failure.fileAsBefore ? disagreement(scene, folder, old, nullptr)
                                             : leftovers(scene, folder);
  if (!saved && failure.reason.empty()) wrong = "no reason given";
  if (wrong.empty() && !expect.empty() && said != expect) wrong = "expected " + expect;
  return wrong.empty() ? "" : "told " + said + (saved ? "" : ": " + failure.reason) + "; the disk disagrees: " + wrong;
}

// The system calls of an unfaulted save of the scene, by their kernel names.
std::vector<std::string> callsOf(const Scene& scene, const std::string& folder) {
  const std::string list = runInChild([] { return true; }, [&] {
    std::string names;
    if (!setUp(scene, folder)) return names;
    WriteFailure failure;
    saveCallsRecord(nullptr, 0);
    replaceFileContent(folder + "/" + scene.target, *scene.report, failure);
    static const char* made[kMaxCalls];
    const std::size_t n = std::min(saveCallsStop(made, kMaxCalls), kMaxCalls);
    for (std::size_t i = 0; i < n; ++i) names += std::string(made[i]) + "\n";
    return names;
  });
  std::vector<std::string> calls;
  std::istringstream lines(list == "-" ? "" : list);
  for (std::string line; std::getline(lines, line);) calls.push_back(line);
  return calls;
}

// One faulted save: its folder, what must hold, and the child making it.
struct FaultedSave {
  const Scene* scene;
  std::string folder;
  std::string call;  // "NAME#POSITION"
  SaveFault fault;
  pid_t pid = -1;
  int said = -1;     // the child's report, read end
};

// Each run in a child of its own, as many at a time as there are processors;
// a line for each run whose outcome disagrees with the disk.
std::vector<std::string> runAll(std::vector<FaultedSave>& runs) {
  const long processors = sysconf(_SC_NPROCESSORS_ONLN);
  const std::size_t atOnce = processors > 0 ? static_cast<std::size_t>(processors) : 1;
  std::vector<std::string> failures;
  std::map<pid_t, FaultedSave*> running;
  auto finish = [&](pid_t pid, int status) {
    FaultedSave& run = *running.at(pid);
    running.erase(pid);
    std::string said;
    char buf[512];
    for (ssize_t n; (n = read(run.said, buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(n));
    close(run.said);
    const std::string what = std::string(run.scene->name) + " " + run.call + " " +
                             (run.fault.error == kKilled ? "killed" : std::strerror(run.fault.error));
    if (run.fault.error == kKilled) {
      if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) failures.push_back(what + ": not killed there; " + said);
      else if (const std::string wrong = killedDisagreement(*run.scene, run.folder); !wrong.empty())
        failures.push_back(what + ": " + wrong);
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !said.empty()) {
      failures.push_back(what + ": " + (said.empty() ? "the save did not end" : said));
    }
    std::error_code ignored;
    std::filesystem::remove_all(run.folder, ignored);
  };
  for (FaultedSave& run : runs) {
    while (running.size() >= atOnce) {
      int status;
      const pid_t pid = waitpid(-1, &status, 0);
      if (running.count(pid)) finish(pid, status);
    }
    int out[2];
    if (pipe(out) != 0) return {"no pipe"};
    run.pid = fork();
    if (run.pid == 0) {
      close(out[0]);
      const std::string wrong = saveAndCheck(*run.scene, run.folder, {run.fault});
      _exit(write(out[1], wrong.data(), wrong.size()) == static_cast<ssize_t>(wrong.size()) ? 0 : 1);
    }
    close(out[1]);
    run.said = out[0];
    running[run.pid] = &run;
  }
  while (!running.empty()) {
    int status;
    const pid_t pid = waitpid(-1, &status, 0);
    if (running.count(pid)) finish(pid, status);
  }
  return failures;
}

std::string joinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

TEST(SaveUnderFaults, EveryCallOfEverySceneFailsOrDiesAsTheDiskSays) {
  ScratchFolder scratch;
  ASSERT_TRUE(scratch.made());
  std::vector<FaultedSave> runs;
  for (const Scene& scene : kScenes) {
    const std::vector<std::string> calls = callsOf(scene, scratch.path(std::string("dry-") + scene.name));
    ASSERT_FALSE(calls.empty()) << scene.name << ": no call of the save seen";
    for (std::size_t at = 0; at < calls.size(); ++at) {
      const std::string call = calls[at] + "#" + std::to_string(at);
      for (int error : kErrors) runs.push_back({&scene, "", call, {at, error}});
      runs.push_back({&scene, "", call, {at, kKilled}});
    }
  }
  for (std::size_t i = 0; i < runs.size(); ++i) runs[i].folder = scratch.path("run-" + std::to_string(i));
  const std::vector<std::string> failures = runAll(runs);
  EXPECT_TRUE(failures.empty()) << failures.size() << " of " << runs.size() << " faults disagree with the disk:\n"
                                << joinedLines(failures);
  std::printf("%zu faults made in %zu scenes\n", runs.size(), std::size(kScenes));
}

// The user's report and another program's file, the report opened for a
// save and written; the other program exchanges their names (renameat2 with
// RENAME_EXCHANGE, as a member of a group folder can) right before the
// save's own exchange, and, where twice, again right after it.
struct SwappedAround {
  ScratchFolder scratch;
  const std::string mine = scratch.path("report.out"), theirs = scratch.path("other.out");
  const bool twice;
  ReportTarget target;
  WriteFailure failure;
  bool opened = false, saved = false;

  explicit SwappedAround(bool again) : twice(again) {
    std::ofstream(mine, std::ios::binary) << kOld;
    std::ofstream(theirs, std::ios::binary) << "the other's file";
    opened = target.open(mine, failure);
    saveCallsBefore("renameat2", before, this);
    saveCallsRecord(nullptr, 0);
    saved = target.write(kShort, failure);
    saveCallsStop(nullptr, 0);
  }
  static void swap(void* data) {
    const auto* s = static_cast<const SwappedAround*>(data);
    syscall(SYS_renameat2, AT_FDCWD, s->mine.c_str(), AT_FDCWD, s->theirs.c_str(), RENAME_EXCHANGE);
  }
  static void before(void* data) {
    swap(data);
    // right after the save's exchange, as it looks at what came out
    if (static_cast<const SwappedAround*>(data)->twice) saveCallsBefore("newfstatat", swap, data);
  }
};

// Once: the save sees what came out of the name, gives the other file its
// name back and fails as a changed name, which the dialog asks about
// again; neither file's text is lost.
TEST(SaveUnderFaults, ANameSwappedAtTheRenameIsSeenAndPutBack) {
  SwappedAround s(false);
  ASSERT_TRUE(s.opened) << s.failure.reason;
  EXPECT_FALSE(s.saved);
  EXPECT_EQ(s.failure.reason, userText::reason::kChanged);
  EXPECT_TRUE(s.failure.fileAsBefore);
  EXPECT_EQ(readFile(s.mine), "the other's file") << "as the other program left the names";
  EXPECT_EQ(readFile(s.theirs), kOld);
  EXPECT_FALSE(s.target.unchanged()) << "the dialog asks again";
  EXPECT_EQ(s.scratch.entries(), (std::set<std::string>{"other.out", "report.out"})) << "no temporary file";
}

// Twice (a race of two members of a group folder): the save's swap back
// leaves the user's file under the save's temporary name and the new report
// under the other file's. Both are left there, never unlinked, and the
// message says where each is.
TEST(SaveUnderFaults, AFileSwappedTwiceAroundTheExchangeIsKeptAndFound) {
  SwappedAround s(true);
  ASSERT_TRUE(s.opened) << s.failure.reason;
  EXPECT_FALSE(s.saved);
  EXPECT_FALSE(s.failure.fileAsBefore);
  EXPECT_FALSE(s.failure.checked) << "the name holds the other program's file";
  std::string left;
  for (const std::string& name : s.scratch.entries())
    if (name.rfind(".morvane-", 0) == 0) left = name;
  ASSERT_FALSE(left.empty()) << "the user's file stays under the temporary name";
  EXPECT_EQ(readFile(s.scratch.path(left)), kOld) << "never unlinked";
  EXPECT_EQ(readFile(s.theirs), kShort) << "the other program's swap gave the new report its name";
  EXPECT_EQ(s.failure.reason, "another program exchanged the names meanwhile; your file is now named " + left +
                                  " and the new report other.out in the same folder");
}

// Another program that opens the report for appending after the save's look
// for writers and before its swap (a solver's log, say): it waits in its
// open until the save has seen it, and the save puts the old file back at
// the name and stops, so that the lines go into the file the name shows.
struct WriterAtTheSwap {
  ScratchFolder scratch;
  const std::string mine = scratch.path("report.out");
  pid_t writer = -1;
  bool saved = false;
  WriteFailure failure;

  WriterAtTheSwap() {
    std::ofstream(mine, std::ios::binary) << kOld;
    saveCallsBefore("renameat2", startWriter, this);
    saveCallsRecord(nullptr, 0);
    saved = replaceFileContent(mine, kShort, failure);
    saveCallsStop(nullptr, 0);
    int status = 0;
    if (writer > 0) waitpid(writer, &status, 0);
  }
  static void startWriter(void* data) {
    auto* s = static_cast<WriterAtTheSwap*>(data);
    s->writer = fork();
    if (s->writer == 0) {
      const int fd = open(s->mine.c_str(), O_WRONLY | O_APPEND);
      _exit(fd >= 0 && write(fd, "appended\n", 9) == 9 ? 0 : 1);
    }
    // until the writer waits in its open (the kernel breaking the save's
    // lease), or has written (no lease held): at most 5 s
    for (int i = 0; i < 5000; ++i) {
      if (readFile("/proc/locks").find("BREAKING") != std::string::npos) return;
      if (waitpid(s->writer, nullptr, WNOHANG) == s->writer) return s->writer = -1, void();
      usleep(1000);
    }
  }
};

// A bind mount of the report at a second path, made while the save writes
// (a container started with the file as its volume): the save sees it
// after its swap, puts the old file back and writes it in place, so that
// both paths show the report.
TEST(SaveUnderFaults, ABindMountMadeWhileTheSaveWritesShowsTheReport) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to mount";
  if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    GTEST_SKIP() << "no mount namespace of the test's own";
  ScratchFolder scratch;
  ASSERT_TRUE(scratch.made());
  struct Paths {
    std::string mine, volume;
  } paths{scratch.path("report.out"), scratch.path("volume.out")};
  std::ofstream(paths.mine, std::ios::binary) << kOld;
  std::ofstream(paths.volume, std::ios::binary) << "";
  saveCallsBefore(
      "renameat2",
      [](void* data) {
        const auto* p = static_cast<const Paths*>(data);
        mount(p->mine.c_str(), p->volume.c_str(), nullptr, MS_BIND, nullptr);
      },
      &paths);
  WriteFailure failure;
  saveCallsRecord(nullptr, 0);
  const bool saved = replaceFileContent(paths.mine, kShort, failure);
  saveCallsStop(nullptr, 0);
  EXPECT_TRUE(saved) << failure.reason;
  EXPECT_EQ(readFile(paths.mine), kShort);
  EXPECT_EQ(readFile(paths.volume), kShort) << "the second path shows the report too";
  umount2(paths.volume.c_str(), MNT_DETACH);
  EXPECT_EQ(scratch.entries(), (std::set<std::string>{"report.out", "volume.out"})) << "no temporary file";
}

TEST(SaveUnderFaults, AWriterThatOpensBeforeTheSwapKeepsItsLines) {
  WriterAtTheSwap s;
  EXPECT_FALSE(s.saved);
  EXPECT_EQ(s.failure.reason, userText::reason::kBusy);
  EXPECT_TRUE(s.failure.fileAsBefore);
  EXPECT_EQ(readFile(s.mine), kOld + "appended\n") << "the writer's line in the file the name shows";
  EXPECT_EQ(s.scratch.entries(), std::set<std::string>{"report.out"}) << "no temporary file";
}

// Two faults at once: a file system without a reservation, then a full disk
// at the first write leaves every old byte as it was.
TEST(SaveUnderFaults, AFullDiskWithoutAReservationKeepsEveryOldByte) {
  ScratchFolder scratch;
  ASSERT_TRUE(scratch.made());
  const Scene& inplace = kScenes[2];
  const std::vector<std::string> calls = callsOf(inplace, scratch.path("dry"));
  const auto reserve = std::find(calls.begin(), calls.end(), "fallocate");
  const auto firstWrite = std::find(calls.begin(), calls.end(), "pwrite64");
  ASSERT_NE(reserve, calls.end());
  ASSERT_NE(firstWrite, calls.end());
  const std::vector<SaveFault> faults = {{static_cast<std::size_t>(reserve - calls.begin()), EOPNOTSUPP},
                                         {static_cast<std::size_t>(firstWrite - calls.begin()), ENOSPC}};
  EXPECT_EQ(saveAndCheck(inplace, scratch.path("run"), faults, "kept"), "");
}

// A device that fails while the file is written in place (the sync, or the
// read that would check the old bytes) leaves what the file holds unknown:
// the save says it could not be checked, never that the old text is lost.
TEST(SaveUnderFaults, ADeviceFaultThatHidesTheFileIsToldAsUnchecked) {
  ScratchFolder scratch;
  ASSERT_TRUE(scratch.made());
  const Scene& inplace = kScenes[2];
  const std::vector<std::string> calls = callsOf(inplace, scratch.path("dry"));
  auto at = [&calls](const char* call, std::size_t from = 0) {
    return static_cast<std::size_t>(std::find(calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end(), call) -
                                    calls.begin());
  };
  const std::size_t firstWrite = at("pwrite64");
  ASSERT_LT(at("fsync"), calls.size());
  ASSERT_LT(firstWrite, calls.size());
  const struct {
    const char* name;
    std::vector<SaveFault> faults;
  } cases[] = {
      {"the sync fails", {{at("fsync"), EIO}}},
      // the first write, and the write again from the start that a FUSE FAT disk needs, meet a failing
      // device: what the cache reads back then is no word on the disk
      {"the writes meet a failing device", {{firstWrite, EIO}, {firstWrite + 1, EIO}}},
      // after the failed write: the size looked at (fstat), then the old bytes read back
      {"a full disk, then the read-back fails", {{firstWrite, ENOSPC}, {firstWrite + 2, EIO}}},
  };
  int run = 0;
  for (const auto& c : cases)
    EXPECT_EQ(saveAndCheck(inplace, scratch.path("run" + std::to_string(++run)), c.faults, "unchecked"), "") << c.name;
}

// A device fault as the save looks at what the swap took out of the name is
// told as such, not as a name given to another file: what the disk holds
// cannot be known then.
TEST(SaveUnderFaults, ADeviceFaultAtTheLookAfterTheSwapIsToldAsUnchecked) {
  ScratchFolder scratch;
  ASSERT_TRUE(scratch.made());
  const Scene& rename = kScenes[1];
  const std::vector<std::string> calls = callsOf(rename, scratch.path("dry"));
  const std::size_t swap = static_cast<std::size_t>(std::find(calls.begin(), calls.end(), "renameat2") - calls.begin());
  ASSERT_LT(swap + 1, calls.size());
  ASSERT_EQ(calls[swap + 1], "newfstatat");
  EXPECT_EQ(saveAndCheck(rename, scratch.path("run"), {{swap + 1, EIO}}, "unchecked"), "");
  // and the reason the user reads
  const std::string folder = scratch.path("again");
  ASSERT_TRUE(setUp(rename, folder));
  const SaveFault fault{swap + 1, EIO};
  WriteFailure failure;
  saveCallsRecord(&fault, 1);
  EXPECT_FALSE(replaceFileContent(folder + "/" + rename.target, *rename.report, failure));
  saveCallsStop(nullptr, 0);
  EXPECT_EQ(failure.reason, std::strerror(EIO));
}

// An XFS file system on a loop image, shut down as a pulled disk or a power
// cut would leave it (xfs_io's shutdown, the log not flushed) right before
// the save's last sync: the save is never told as saved, and after the
// image is mounted again the name holds the old report or the whole new
// one, and nothing else is left but a whole text. A sync that fails on a
// dying disk says so; only the remount shows what reached it.
struct ShutDownDisk {
  std::string image, mountPoint;
  const char* call = "fsync";  // the save's call the disk goes down before
  int seen = 0;                // the save's calls of it seen so far
  int shutDownAt = 0;          // before this one (1: the first)
  const char* how = "shutdown";  // xfs_io's command: the log not flushed, or "shutdown -f", flushed first
  bool shutDown = false;
  static void before(void* data) {
    auto* d = static_cast<ShutDownDisk*>(data);
    if (++d->seen == d->shutDownAt)
      d->shutDown = std::system(("xfs_io -x -c '" + std::string(d->how) + "' '" + d->mountPoint + "' >/dev/null 2>&1").c_str()) == 0;
    else
      saveCallsBefore(d->call, before, data);
  }
};

TEST(SaveUnderFaults, ADiskShutDownBeforeTheLastSyncIsNeverToldAsSaved) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a loop image";
  if (std::system("command -v mkfs.xfs >/dev/null && command -v xfs_io >/dev/null") != 0)
    GTEST_SKIP() << "xfsprogs is not installed";
  ScratchFolder scratch;
  ASSERT_TRUE(scratch.made());
  if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    GTEST_SKIP() << "no mount namespace of the test's own";
  struct Case {
    const char* fileSystem;  // its mkfs
    const Scene* scene;
    int shutDownAt;  // the call before which the disk goes down: the last sync of the road
    const char* call = "fsync";
    const char* how = "shutdown";
  };
  const Case cases[] = {
      {"xfs", &kScenes[0], 2}, {"xfs", &kScenes[1], 2}, {"xfs", &kScenes[2], 1},  // new, rename, in place
      {"ext4", &kScenes[0], 2}, {"ext4", &kScenes[1], 2}, {"ext4", &kScenes[2], 1},
      // in place, at its first write, the journal flushed first: what the cache reads back is no word on the disk
      {"xfs", &kScenes[2], 1, "pwrite64", "shutdown -f"}, {"ext4", &kScenes[2], 1, "pwrite64", "shutdown -f"}};
  int run = 0;
  for (const Case& c : cases) {
    ShutDownDisk disk{scratch.path("disk" + std::to_string(++run) + ".img"), scratch.path("disk" + std::to_string(run))};
    ASSERT_TRUE(std::ofstream(disk.image).good());
    ASSERT_EQ(truncate(disk.image.c_str(), 320 << 20), 0);
    ASSERT_EQ(std::system(("mkfs." + std::string(c.fileSystem) + " -q '" + disk.image + "' >/dev/null 2>&1").c_str()), 0);
    ASSERT_EQ(mkdir(disk.mountPoint.c_str(), 0755), 0);
    const std::string mountIt = "mount -o loop '" + disk.image + "' '" + disk.mountPoint + "' 2>/dev/null";
    if (std::system(mountIt.c_str()) != 0) GTEST_SKIP() << "no loop device to mount the image on";
    const std::string what = std::string(c.fileSystem) + ", " + c.scene->name + ", before " + c.call;
    const std::string folder = disk.mountPoint + "/" + c.scene->name;
    ASSERT_TRUE(setUp(*c.scene, folder)) << c.scene->name;
    sync();
    disk.shutDownAt = c.shutDownAt;
    disk.call = c.call;
    disk.how = c.how;
    saveCallsBefore(c.call, ShutDownDisk::before, &disk);
    saveCallsRecord(nullptr, 0);
    WriteFailure failure;
    const bool saved = replaceFileContent(folder + "/" + c.scene->target, *c.scene->report, failure);
    saveCallsStop(nullptr, 0);
    EXPECT_TRUE(disk.shutDown) << what << ": xfs_io shut the file system down";
    EXPECT_FALSE(saved) << what;
    EXPECT_FALSE(failure.checked) << what << ": " << failure.reason;
    ASSERT_EQ(umount2(disk.mountPoint.c_str(), 0), 0) << what;
    ASSERT_EQ(std::system(mountIt.c_str()), 0) << what << ": mounted again";
    const std::string now = readFile(folder + "/" + c.scene->target);
    EXPECT_TRUE((c.scene->names.empty() && now.empty()) || now == kOld || now == *c.scene->report)
        << what << ": the name holds " << now.size() << " bytes, neither report whole";
    EXPECT_EQ(leftovers(*c.scene, folder), "") << what;
    ASSERT_EQ(umount2(disk.mountPoint.c_str(), 0), 0) << what;
    std::remove(disk.image.c_str());
  }
}

// The calls seen in the process are the system calls strace sees the save
// make, one for one: no call of the save goes unfaulted.
TEST(SaveUnderFaults, TheCallsSeenAreEverySystemCallOfTheSave) {
  if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizers' runtime makes system calls of its own (its checks of the save's virtual calls); "
                  "the plain build holds the save's calls to strace's";
#endif
  ScratchFolder scratch;
  ASSERT_TRUE(scratch.made());
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  self[n] = '\0';
  for (const Scene& scene : kScenes) {
    const std::string log = scratch.path(std::string(scene.name) + ".strace");
    const std::string seen = scratch.path(std::string(scene.name) + ".seen");
    const std::string command = "strace -qq -o '" + log + "' '" + self + "' --scene " + scene.name + " '" +
                                scratch.path(scene.name) + "' >'" + seen + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::string> traced;
    std::istringstream lines(readFile(log));
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
      const std::string name = line.substr(0, line.find('('));
      if (name == "getppid") inside = true;
      else if (name == "getsid") inside = false;
      else if (inside && name != "brk" && name != "mmap" && name != "munmap" && name != "mremap" && name != "madvise")
        traced.push_back(name);  // memory calls are the allocator's, not the save's
    }
    EXPECT_EQ(readFile(seen), joinedLines(traced)) << scene.name;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--scene") {
    const Scene* scene = nullptr;
    for (const Scene& s : kScenes)
      if (argv[2] == std::string(s.name)) scene = &s;
    const std::string folder = argv[3];
    if (!scene || !setUp(*scene, folder)) return 2;
    WriteFailure failure;
    getppid();  // the save begins
    saveCallsRecord(nullptr, 0);
    replaceFileContent(folder + "/" + scene->target, *scene->report, failure);
    static const char* names[kMaxCalls];
    const std::size_t made = std::min(saveCallsStop(names, kMaxCalls), kMaxCalls);
    getsid(0);  // the save has ended
    for (std::size_t i = 0; i < made; ++i) std::printf("%s\n", names[i]);
    return 0;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
