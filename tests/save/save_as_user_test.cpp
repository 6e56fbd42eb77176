// Saving a report as an ordinary user would, over files and folders that
// users and systems really have: what stands under every name afterwards
// (content, owner, group, mode, access list, extended attributes, flags),
// what the user was told, and that no temporary file is left.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <linux/filter.h>
#include <linux/fs.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <csignal>
#include <sys/file.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include "save/attributes_linux.h"
#include "save/path_walk_linux.h"
#include "save/save_reasons.h"
#include "save_in_child.h"
#include "scratch_folder.h"
#include "user_texts.h"

using namespace linuxSave;

namespace {

constexpr uid_t kDaemon = 1;  // another user of Debian
constexpr gid_t kStaff = 50;  // a group nobody is not in
// What the user is told of a planted link, named as the path reaches it ({root}: the row's folder).
std::string planted(const std::string& link) {
  return "refused:{root}/" + link + " is a link that another user put into a shared folder, and it is not followed";
}
constexpr std::size_t kLongestPath = 4095;
constexpr long kFuseMagic = 0x65735546;  // a FUSE file system's type  // bytes: PATH_MAX less the terminating NUL

const std::string kReport(1352, 'r');  // as long as the default report
const std::string kOld = "the report written yesterday\r\n";

std::string commandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[512];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}
bool haveAclTools() { return std::system("command -v setfacl >/dev/null && command -v getfacl >/dev/null") == 0; }

// A file as the user meets it under one name.
struct Seen {
  bool exists = false, link = false;
  std::string content, acl, xattrs;
  uid_t uid = 0;
  gid_t gid = 0;
  mode_t mode = 0;
  nlink_t links = 0;
  int flags = 0;
};

Seen seen(const std::string& path) {
  Seen s;
  struct stat st;
  s.link = lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  if (stat(path.c_str(), &st) != 0) return s;
  s.exists = true;
  if (!S_ISREG(st.st_mode)) return s;  // a FIFO would block the read
  s.uid = st.st_uid, s.gid = st.st_gid, s.mode = st.st_mode & 07777, s.links = st.st_nlink;
  s.content = readFile(path);
  s.acl = commandOutput("getfacl -cpn '" + path + "' 2>/dev/null");
  char names[4096];
  const ssize_t n = listxattr(path.c_str(), names, sizeof names);
  for (ssize_t at = 0; at < n; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
    char value[256];
    const ssize_t v = getxattr(path.c_str(), names + at, value, sizeof value);
    s.xattrs += std::string(names + at) + "=" + std::string(value, static_cast<std::size_t>(v > 0 ? v : 0)) + ";";
  }
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd >= 0) {
    if (ioctl(fd, FS_IOC_GETFLAGS, &s.flags) != 0) s.flags = 0;
    close(fd);
  }
  return s;
}

// Everything that makes the file the one the user knows, but its content.
void expectSameFile(const Seen& before, const Seen& after, const std::string& what) {
  EXPECT_TRUE(after.exists) << what;
  EXPECT_EQ(after.link, before.link) << what << ": link";
  EXPECT_EQ(after.uid, before.uid) << what << ": owner";
  EXPECT_EQ(after.gid, before.gid) << what << ": group";
  EXPECT_EQ(after.mode, before.mode) << what << ": mode " << std::oct << after.mode;
  EXPECT_EQ(after.links, before.links) << what << ": names";
  EXPECT_EQ(after.acl, before.acl) << what << ": access list";
  EXPECT_EQ(after.xattrs, before.xattrs) << what << ": extended attributes";
  EXPECT_EQ(after.flags, before.flags) << what << ": flags";
}

// The names under folder that start like the save's temporary files.
std::vector<std::string> temporaries(const std::string& folder) {
  std::vector<std::string> found;
  std::error_code ignored;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
    if (it->path().filename().string().rfind(".morvane-", 0) == 0) found.push_back(it->path());
  return found;
}

// The row's folder, and what its set-up makes in it, as root.
struct Scene {
  std::string root;
  std::string at(const std::string& name) const { return name[0] == '/' ? name : root + "/" + name; }
  bool dir(const std::string& name, mode_t mode, uid_t uid = 0) const {
    return mkdir(at(name).c_str(), 0700) == 0 && chmod(at(name).c_str(), mode) == 0 &&
           chown(at(name).c_str(), uid, uid ? kNogroup : 0) == 0;
  }
  bool file(const std::string& name, mode_t mode, uid_t uid = 0, gid_t gid = 0) const {
    std::ofstream(at(name), std::ios::binary) << kOld;
    return chmod(at(name).c_str(), mode) == 0 && chown(at(name).c_str(), uid, gid) == 0;
  }
  bool run(const std::string& command) const { return std::system(("cd '" + root + "' && " + command).c_str()) == 0; }
  // The file's flags (chattr) with add set and remove cleared.
  bool changeFlags(const std::string& name, int add, int remove = 0) const {
    const int fd = open(at(name).c_str(), O_RDONLY | O_NONBLOCK);
    int flags = 0;
    const bool ok = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && ((flags = (flags | add) & ~remove), true) &&
                    ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0) close(fd);
    return ok;
  }
};

// Mounts made by a row stay in the test's own mount namespace.
bool ownMountNamespace() {
  static const bool own = unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return own;
}

// A btrfs file system of its own, on a loop image in the row's folder,
// mounted at name (with a subvolume "sub" where asked), open to every user.
bool btrfsAt(const Scene& s, const std::string& name, bool subvolume) {
  const std::string image = s.at(name + ".img");
  return ownMountNamespace() && std::system("command -v mkfs.btrfs >/dev/null") == 0 &&
         std::ofstream(image).good() && truncate(image.c_str(), 128 << 20) == 0 &&
         std::system(("mkfs.btrfs -q '" + image + "' >/dev/null 2>&1").c_str()) == 0 && s.dir(name, 0777) &&
         std::system(("mount -o loop '" + image + "' '" + s.at(name) + "' 2>/dev/null").c_str()) == 0 &&
         chmod(s.at(name).c_str(), 0777) == 0 &&
         (!subvolume || (std::system(("btrfs -q subvolume create '" + s.at(name + "/sub") + "' >/dev/null").c_str()) == 0 &&
                         chmod(s.at(name + "/sub").c_str(), 0777) == 0));
}

// An XFS file system of its own, on a loop image in the row's folder,
// mounted at name, open to every user: its files carry flags the kernel
// reports and nobody sets (FS_XFLAG_HASATTR).
bool xfsAt(const Scene& s, const std::string& name) {
  const std::string image = s.at(name + ".img");
  return ownMountNamespace() && std::system("command -v mkfs.xfs >/dev/null") == 0 &&
         std::ofstream(image).good() && truncate(image.c_str(), 320 << 20) == 0 &&
         std::system(("mkfs.xfs -q '" + image + "' >/dev/null 2>&1").c_str()) == 0 && s.dir(name, 0777) &&
         std::system(("mount -o loop '" + image + "' '" + s.at(name) + "' 2>/dev/null").c_str()) == 0 &&
         chmod(s.at(name).c_str(), 0777) == 0;
}

// An overlay whose lower and upper layers are tmpfs file systems of their
// own, mounted at name, with the lower layer's file r.out (nobody's).
bool overlayAt(const Scene& s, const std::string& name) {
  return ownMountNamespace() && s.dir("lowerfs", 0755) && s.dir("upperfs", 0755) &&
         mount("tmpfs", s.at("lowerfs").c_str(), "tmpfs", 0, "size=1m") == 0 &&
         mount("tmpfs", s.at("upperfs").c_str(), "tmpfs", 0, "size=1m") == 0 && s.dir("lowerfs/l", 0777) &&
         s.file("lowerfs/l/r.out", 0644, kNobody, kNogroup) && s.dir("upperfs/u", 0777) && s.dir("upperfs/w", 0755) &&
         s.dir(name, 0777) &&
         mount("overlay", s.at(name).c_str(), "overlay", 0,
               ("lowerdir=" + s.at("lowerfs/l") + ",upperdir=" + s.at("upperfs/u") + ",workdir=" + s.at("upperfs/w"))
                   .c_str()) == 0;
}

void unmountAll(const Scene& s, std::initializer_list<const char*> names) {
  for (const char* n : names) umount2(s.at(n).c_str(), MNT_DETACH);
}

enum class Holds { Report, Old, Nothing };

struct Row {
  const char* name;
  std::function<bool(const Scene&)> setUp;  // as root; false: cannot be made on this machine
  std::string target;                        // the name saved under
  std::string told;                          // what the user is told
  std::vector<std::pair<std::string, Holds>> names;  // what each name of the file holds afterwards
  std::function<void(const Scene&)> cleanUp = [](const Scene&) {};
};

// The longest path a plain create takes: folders of 200-byte names, then a
// file name that makes up the rest.
std::string longestPath(const Scene& s) {
  std::string path = s.root;
  while (path.size() + 1 + 200 + 1 + 20 < kLongestPath) {
    path += "/" + std::string(200, 'd');
    mkdir(path.c_str(), 0777);
    chmod(path.c_str(), 0777);
  }
  return path + "/" + std::string(kLongestPath - path.size() - 1, 'n');
}

// The rows, each saved by nobody in a folder of its own under root.
void runRows(const std::string& top, const std::vector<Row>& rows) {
  int index = 0;
  for (const Row& row : rows) {
    const Scene s{top + "/row" + std::to_string(++index)};
    ASSERT_EQ(mkdir(s.root.c_str(), 0755), 0);
    if (!row.setUp(s)) {
      std::printf("[ SKIPPED  ] %s: cannot be set up on this machine\n", row.name);
      continue;
    }
    const std::string target = row.target == "longest" ? longestPath(s) : s.at(row.target);
    std::vector<Seen> before;
    for (const auto& n : row.names) before.push_back(seen(s.at(n.first)));
    // A new file must get what a plain create by the same user gets there.
    Seen plain;
    const bool isNew = !seen(target).exists && !seen(target).link;
    if (isNew) {
      const std::string probe = target.substr(0, target.rfind('/') + 1) + "plain";
      runInChild(becomeNobody, [&] {
        close(open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666));
        return std::string("made");
      });
      plain = seen(probe);
      unlink(probe.c_str());
    }

    std::string told = row.told;
    for (std::size_t at; (at = told.find("{root}")) != std::string::npos;) told.replace(at, 6, s.root);
    EXPECT_EQ(runInChild(becomeNobody, [&] { return saveTold(target, kReport); }), told) << row.name;
    for (std::size_t i = 0; i < row.names.size(); ++i) {
      const std::string& name = row.names[i].first;
      const Seen after = seen(name == "longest" ? target : s.at(name));
      const std::string what = std::string(row.name) + ": " + name.substr(0, 40);
      if (row.names[i].second == Holds::Nothing) {
        EXPECT_FALSE(after.exists) << what << ": nothing made";
        continue;
      }
      EXPECT_EQ(after.content, row.names[i].second == Holds::Report ? kReport : kOld) << what;
      if (before[i].exists || before[i].link) {
        expectSameFile(before[i], after, what);
      } else {
        EXPECT_TRUE(plain.exists) << what << ": a plain create works here";
        EXPECT_EQ(after.uid, plain.uid) << what;
        EXPECT_EQ(after.gid, plain.gid) << what;
        EXPECT_EQ(after.mode, plain.mode) << what << ": mode " << std::oct << after.mode;
        EXPECT_EQ(after.acl, plain.acl) << what;
        EXPECT_EQ(after.xattrs, plain.xattrs) << what;
      }
    }
    EXPECT_EQ(temporaries(s.root), std::vector<std::string>()) << row.name << ": no temporary file";
    row.cleanUp(s);
  }
}

class SaveAsUser : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to become another user and to own files of others";
    ASSERT_TRUE(scratch.made());
    chmod(scratch.folder.c_str(), 0755);  // other users may reach what is inside
  }
  ScratchFolder scratch;
};

TEST_F(SaveAsUser, EveryFileKeepsWhatAPlainSaveKeepsAndTheUserIsToldTheTruth) {
  const bool acl = haveAclTools();
  if (!acl) std::printf("setfacl and getfacl are missing: the rows with access lists cannot be set up\n");
  const std::string longName = std::string(251, 'n') + ".out";  // 255 bytes, the longest name
  const std::vector<Row> rows = {
      {"unwritable folder, writable file", [](const Scene& s) { return s.dir("d", 0755) && s.file("d/r.out", 0666); },
       "d/r.out", "saved", {{"d/r.out", Holds::Report}}},
      {"sticky folder, another owner's file",
       [](const Scene& s) { return s.dir("d", 01777) && s.file("d/r.out", 0666); }, "d/r.out", "saved",
       {{"d/r.out", Holds::Report}}},
      {"a second hard link",
       [](const Scene& s) {
         return s.dir("d", 0777) && s.file("d/a.out", 0644, kNobody, kNogroup) &&
                link(s.at("d/a.out").c_str(), s.at("d/b.out").c_str()) == 0;
       },
       "d/a.out", "saved", {{"d/a.out", Holds::Report}, {"d/b.out", Holds::Report}}},
      {"another group", [](const Scene& s) { return s.dir("d", 0777) && s.file("d/r.out", 0666, 0, kStaff); },
       "d/r.out", "saved", {{"d/r.out", Holds::Report}}},
      {"own file in a writable folder",
       [](const Scene& s) { return s.dir("d", 0777) && s.file("d/r.out", 0640, kNobody, kNogroup); }, "d/r.out",
       "saved", {{"d/r.out", Holds::Report}}},
      {"drop-box folder (write and search, no read)", [](const Scene& s) { return s.dir("d", 0733); }, "d/r.out",
       "saved", {{"d/r.out", Holds::Report}}},
      {"a name of 255 bytes", [](const Scene& s) { return s.dir("d", 0777); }, "d/" + longName, "saved",
       {{"d/" + longName, Holds::Report}}},
      {"the longest path a plain create takes", [](const Scene&) { return true; }, "longest", "saved",
       {{"longest", Holds::Report}}},
      {"a read-only file",
       [](const Scene& s) { return s.dir("d", 0777) && s.file("d/r.out", 0444, kNobody, kNogroup); }, "d/r.out",
       std::string("refused:") + std::strerror(EACCES), {{"d/r.out", Holds::Old}}},
      {"a FIFO", [](const Scene& s) { return s.dir("d", 0777) && mkfifo(s.at("d/r.out").c_str(), 0666) == 0; },
       "d/r.out", std::string("refused:") + userText::reason::kNotRegular, {}},
      {"an access list entry, the owning group read-only, an extended attribute",
       [acl](const Scene& s) {
         return acl && s.dir("d", 0777) && s.file("d/r.out", 0640, kNobody, kNogroup) &&
                s.run("setfacl -m u:daemon:rw-,g::r-- d/r.out") &&
                setxattr(s.at("d/r.out").c_str(), "user.note", "mesh A", 6, 0) == 0;
       },
       "d/r.out", "saved", {{"d/r.out", Holds::Report}}},
      {"file flags: no dump, no access time",
       [](const Scene& s) {
         return s.dir("d", 0777) && s.file("d/r.out", 0644, kNobody, kNogroup) &&
                s.changeFlags("d/r.out", FS_NODUMP_FL | FS_NOATIME_FL);
       },
       "d/r.out", "saved", {{"d/r.out", Holds::Report}}},
      {"a new file in a folder whose default access list gives the group rw, others nothing",
       [acl](const Scene& s) { return acl && s.dir("d", 0777) && s.run("setfacl -d -m u::rw-,g::rw-,o::--- d"); },
       "d/r.out", "saved", {{"d/r.out", Holds::Report}}},
      {"an append-only folder",
       [](const Scene& s) {
         return s.dir("d", 0777) && s.file("d/r.out", 0644, kNobody, kNogroup) && s.changeFlags("d", FS_APPEND_FL);
       },
       "d/r.out", "saved", {{"d/r.out", Holds::Report}},
       [](const Scene& s) { s.changeFlags("d", 0, FS_APPEND_FL); }},
      {"a link another user planted in a shared folder",
       [](const Scene& s) {
         return s.dir("private", 0700, kNobody) && s.file("private/victim.out", 0600, kNobody, kNogroup) &&
                s.dir("shared", 01777) && symlink("../private/victim.out", s.at("shared/r.out").c_str()) == 0 &&
                lchown(s.at("shared/r.out").c_str(), kDaemon, kDaemon) == 0;
       },
       "shared/r.out", planted("shared/r.out"), {{"private/victim.out", Holds::Old}}},
      {"the user's own link to a link another user planted in a shared folder",
       [](const Scene& s) {
         return s.dir("private", 0700, kNobody) && s.file("private/victim.out", 0600, kNobody, kNogroup) &&
                s.dir("shared", 01777) && symlink("../private/victim.out", s.at("shared/r.out").c_str()) == 0 &&
                lchown(s.at("shared/r.out").c_str(), kDaemon, kDaemon) == 0 && s.dir("home", 0755, kNobody) &&
                symlink("../shared/r.out", s.at("home/r.out").c_str()) == 0 &&
                lchown(s.at("home/r.out").c_str(), kNobody, kNogroup) == 0;
       },
       "home/r.out", planted("shared/r.out"), {{"private/victim.out", Holds::Old}}},
      {"a folder part that is a link another user planted in a shared folder: an old file",
       [](const Scene& s) {
         return s.dir("private", 0700, kNobody) && s.file("private/secret.out", 0600, kNobody, kNogroup) &&
                s.dir("shared", 01777) && symlink("../private", s.at("shared/evil").c_str()) == 0 &&
                lchown(s.at("shared/evil").c_str(), kDaemon, kDaemon) == 0;
       },
       "shared/evil/secret.out", planted("shared/evil"), {{"private/secret.out", Holds::Old}}},
      {"a folder part that is a link another user planted in a shared folder: a new file",
       [](const Scene& s) {
         return s.dir("private", 0700, kNobody) && s.dir("shared", 01777) &&
                symlink("../private", s.at("shared/evil").c_str()) == 0 &&
                lchown(s.at("shared/evil").c_str(), kDaemon, kDaemon) == 0;
       },
       "shared/evil/new.out", planted("shared/evil"), {{"private/new.out", Holds::Nothing}}},
      {"the user's own links, one through the other, in a shared folder",
       [](const Scene& s) {
         return s.dir("private", 0700, kNobody) && s.file("private/mine.out", 0600, kNobody, kNogroup) &&
                s.dir("shared", 01777) && symlink("../private", s.at("shared/runs").c_str()) == 0 &&
                lchown(s.at("shared/runs").c_str(), kNobody, kNogroup) == 0 &&
                symlink("runs/mine.out", s.at("shared/r.out").c_str()) == 0 &&
                lchown(s.at("shared/r.out").c_str(), kNobody, kNogroup) == 0;
       },
       "shared/r.out", "saved", {{"private/mine.out", Holds::Report}, {"shared/r.out", Holds::Report}}},
      {"the user's own link in a shared folder",
       [](const Scene& s) {
         return s.dir("private", 0700, kNobody) && s.file("private/mine.out", 0600, kNobody, kNogroup) &&
                s.dir("shared", 01777) && symlink("../private/mine.out", s.at("shared/r.out").c_str()) == 0 &&
                lchown(s.at("shared/r.out").c_str(), kNobody, kNogroup) == 0;
       },
       "shared/r.out", "saved", {{"private/mine.out", Holds::Report}, {"shared/r.out", Holds::Report}}},
      {"a file mounted over the name (a container's volume): no rename over it",
       [](const Scene& s) {
         return ownMountNamespace() && s.dir("d", 0777) && s.file("d/volume.out", 0666) && s.file("d/r.out", 0666) &&
                mount(s.at("d/volume.out").c_str(), s.at("d/r.out").c_str(), nullptr, MS_BIND, nullptr) == 0;
       },
       "d/r.out", "saved", {{"d/r.out", Holds::Report}, {"d/volume.out", Holds::Report}},
       [](const Scene& s) { umount2(s.at("d/r.out").c_str(), MNT_DETACH); }},
      {"a file bind-mounted at a second path: the report under both",
       [](const Scene& s) {
         return ownMountNamespace() && s.dir("srv", 0777) && s.file("srv/r.out", 0644, kNobody, kNogroup) &&
                s.dir("app", 0777) && s.file("app/r.out", 0644) &&
                mount(s.at("srv/r.out").c_str(), s.at("app/r.out").c_str(), nullptr, MS_BIND, nullptr) == 0;
       },
       "srv/r.out", "saved", {{"srv/r.out", Holds::Report}, {"app/r.out", Holds::Report}},
       [](const Scene& s) { umount2(s.at("app/r.out").c_str(), MNT_DETACH); }},
      {"a file bind-mounted at a second path on btrfs (its device is not the mount table's)",
       [](const Scene& s) {
         return btrfsAt(s, "bt", false) && s.dir("bt/srv", 0777) && s.file("bt/srv/r.out", 0644, kNobody, kNogroup) &&
                s.dir("app", 0777) && s.file("app/r.out", 0644) &&
                mount(s.at("bt/srv/r.out").c_str(), s.at("app/r.out").c_str(), nullptr, MS_BIND, nullptr) == 0;
       },
       "bt/srv/r.out", "saved", {{"bt/srv/r.out", Holds::Report}, {"app/r.out", Holds::Report}},
       [](const Scene& s) { unmountAll(s, {"app/r.out", "bt"}); }},
      {"a file of a btrfs subvolume bind-mounted at a second path",
       [](const Scene& s) {
         return btrfsAt(s, "bt", true) && s.file("bt/sub/r.out", 0644, kNobody, kNogroup) && s.dir("app", 0777) &&
                s.file("app/r.out", 0644) &&
                mount(s.at("bt/sub/r.out").c_str(), s.at("app/r.out").c_str(), nullptr, MS_BIND, nullptr) == 0;
       },
       "bt/sub/r.out", "saved", {{"bt/sub/r.out", Holds::Report}, {"app/r.out", Holds::Report}},
       [](const Scene& s) { unmountAll(s, {"app/r.out", "bt"}); }},
      {"a file of an overlay on other file systems, bind-mounted at a second path",
       [](const Scene& s) {
         return overlayAt(s, "merged") && s.dir("app", 0777) && s.file("app/r.out", 0644) &&
                mount(s.at("merged/r.out").c_str(), s.at("app/r.out").c_str(), nullptr, MS_BIND, nullptr) == 0;
       },
       "merged/r.out", "saved", {{"merged/r.out", Holds::Report}, {"app/r.out", Holds::Report}},
       [](const Scene& s) { unmountAll(s, {"app/r.out", "merged", "upperfs", "lowerfs"}); }},
      {"a file of a mounted overlay's lower layer: written in place, so the overlay shows the report",
       [](const Scene& s) { return overlayAt(s, "merged") && seen(s.at("merged/r.out")).exists; },
       "lowerfs/l/r.out", "saved", {{"lowerfs/l/r.out", Holds::Report}, {"merged/r.out", Holds::Report}},
       [](const Scene& s) { unmountAll(s, {"merged", "upperfs", "lowerfs"}); }},
      {"a file in a folder below an overlay's upper layer",
       [](const Scene& s) {
         return overlayAt(s, "merged") && s.dir("upperfs/u/d", 0777) && s.file("upperfs/u/d/r.out", 0644, kNobody, kNogroup) &&
                seen(s.at("merged/d/r.out")).exists;
       },
       "upperfs/u/d/r.out", "saved", {{"upperfs/u/d/r.out", Holds::Report}, {"merged/d/r.out", Holds::Report}},
       [](const Scene& s) { unmountAll(s, {"merged", "upperfs", "lowerfs"}); }},
      {"an append-only file: refused before the question",
       [](const Scene& s) {
         return s.dir("d", 0777) && s.file("d/r.out", 0644, kNobody, kNogroup) && s.changeFlags("d/r.out", FS_APPEND_FL);
       },
       "d/r.out", std::string("refused:") + userText::reason::kAppendOnly, {{"d/r.out", Holds::Old}},
       [](const Scene& s) { s.changeFlags("d/r.out", 0, FS_APPEND_FL); }},
      {"an immutable file: refused before the question",
       [](const Scene& s) {
         return s.dir("d", 0777) && s.file("d/r.out", 0644, kNobody, kNogroup) &&
                s.changeFlags("d/r.out", FS_IMMUTABLE_FL);
       },
       "d/r.out", std::string("refused:") + userText::reason::kImmutable, {{"d/r.out", Holds::Old}},
       [](const Scene& s) { s.changeFlags("d/r.out", 0, FS_IMMUTABLE_FL); }},
      {"a control file of the kernel (binfmt_misc)",
       [](const Scene& s) {
         return ownMountNamespace() && s.dir("d", 0777) &&
                mount("binfmt_misc", s.at("d").c_str(), "binfmt_misc", 0, nullptr) == 0;
       },
       "d/status", std::string("refused:") + userText::reason::kSystemFile, {},
       [](const Scene& s) { umount2(s.at("d").c_str(), MNT_DETACH); }},
  };
  runRows(scratch.folder, rows);
}

// This process's system calls judged from now on by a seccomp filter.
template <std::size_t N>
bool withFilter(sock_filter (&filter)[N]) {
  struct sock_fprog program = {static_cast<unsigned short>(N), filter};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// The system call nr fails with error from now on in this process, where
// its argument arg has any of the bits flag: a file system without that call.
bool failingWhereFlagged(unsigned nr, unsigned arg, unsigned flag, int error) {
  struct sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, nr, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, static_cast<unsigned>(offsetof(struct seccomp_data, args)) + 8 * arg),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, flag, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<unsigned>(error)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  return withFilter(filter);
}

// A file system without O_TMPFILE (FUSE, NFS): every open that asks for a
// file without a name fails, so the save names its new file.
bool withoutUnnamedFiles() {
  constexpr unsigned kUnnamed = 020000000;  // __O_TMPFILE
  return failingWhereFlagged(SYS_openat, 2, kUnnamed, EOPNOTSUPP);
}

// A file system that cannot exchange two names (FUSE): renameat2 with
// RENAME_EXCHANGE fails as it does there.
bool withoutExchange() { return failingWhereFlagged(SYS_renameat2, 4, RENAME_EXCHANGE, EINVAL); }

// The new file's mode at the moment it is widened to the old file's (the
// save's chmod, stopped by a seccomp trap that looks at the file first, then
// made as asked): until then it is readable by nobody but its owner.
mode_t modeBeforeWidening = 0;  // in the saving child
void lookBeforeChmod(int, siginfo_t*, void* context) {
#if defined(__x86_64__)
  auto* registers = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
  const int fd = static_cast<int>(registers[REG_RDI]);
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) modeBeforeWidening |= st.st_mode & 0777;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  registers[REG_RAX] = chmod(self.c_str(), static_cast<mode_t>(registers[REG_RSI])) == 0 ? 0 : -errno;
#else
  (void)context;
#endif
}

bool trapChmod() {
  struct sigaction look {};
  look.sa_sigaction = lookBeforeChmod;
  look.sa_flags = SA_SIGINFO;
  struct sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fchmod, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  return sigaction(SIGSYS, &look, nullptr) == 0 && withFilter(filter);
}

TEST_F(SaveAsUser, TheNewFileIsNeverReadableByMoreUsersThanTheOld) {
#if !defined(__x86_64__)
  GTEST_SKIP() << "the trap reads x86-64 registers";
#endif
  const std::string folder = scratch.path("d"), file = folder + "/r.out";
  ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
  chmod(folder.c_str(), 0777);
  for (const bool unnamed : {true, false}) {  // O_TMPFILE, and a file system without it (FUSE, NFS)
    std::ofstream(file, std::ios::binary) << kOld;
    ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    ASSERT_EQ(chown(file.c_str(), kNobody, kNogroup), 0);
    const std::string told = runInChild(
        [unnamed] { return becomeNobody() && (unnamed || withoutUnnamedFiles()) && trapChmod(); },
        [&] {
          const std::string said = saveTold(file, kReport);  // before the mode is read
          return said + " " + std::to_string(modeBeforeWidening);
        });
    const std::string how = unnamed ? "O_TMPFILE" : "a named new file";
    ASSERT_EQ(told.substr(0, 6), "saved ") << how << ": " << told;
    const mode_t before = static_cast<mode_t>(std::stoul(told.substr(6)));
    EXPECT_NE(before, 0u) << how << ": the save widened its new file";
    EXPECT_EQ(before & 077, 0u) << how << ": readable by others before it became the old file's, mode "
                                << std::oct << before;
    EXPECT_EQ(readFile(file), kReport);
    EXPECT_EQ(seen(file).mode, 0600u);
    EXPECT_EQ(temporaries(folder), std::vector<std::string>()) << how;
  }
}

// A program appending to the file across the save (a log) keeps what it
// appends: the file is written in place, where the appender writes.
TEST_F(SaveAsUser, AnAppenderAcrossTheSaveKeepsItsLines) {
  const std::string folder = scratch.path("d"), file = folder + "/r.out";
  ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
  chmod(folder.c_str(), 0777);
  std::ofstream(file, std::ios::binary) << kOld;
  ASSERT_EQ(chown(file.c_str(), kNobody, kNogroup), 0);  // the user's own file: the rename road would be open
  const int appender = open(file.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(appender, 0);
  EXPECT_EQ(runInChild(becomeNobody, [&] { return saveTold(file, kReport); }), "saved");
  const std::string line = "run 42 converged\n";
  ASSERT_EQ(write(appender, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  close(appender);
  EXPECT_EQ(readFile(file), kReport + line);
}

// Another program with the file open while the user saves it, as root or
// another user: it opens the file in its way, says so, and, when told, reads
// what its open file holds now (the old text where the save took the rename
// road) and ends.
class Holder {
 public:
  enum How { Reads, SharedFlock, ExclusiveFlock, PosixReadLock, OfdReadLock, ReadLease, Writes };
  Holder(const std::string& path, How how, uid_t uid) {
    if (pipe(ready_) != 0 || pipe(go_) != 0 || pipe(said_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      signal(SIGIO, SIG_IGN);  // a lease broken is not to end it
      const bool became = uid == 0 || (setgid(kNogroup) == 0 && setuid(uid) == 0);
      const int fd = became ? open(path.c_str(), how == Writes ? O_WRONLY | O_APPEND : O_RDONLY) : -1;
      struct flock lock {};
      lock.l_type = F_RDLCK;
      lock.l_whence = SEEK_SET;
      const bool held = fd >= 0 && (how == Reads || how == Writes || (how == SharedFlock && flock(fd, LOCK_SH) == 0) ||
                                    (how == ExclusiveFlock && flock(fd, LOCK_EX) == 0) ||
                                    (how == PosixReadLock && fcntl(fd, F_SETLK, &lock) == 0) ||
                                    (how == OfdReadLock && fcntl(fd, F_OFD_SETLK, &lock) == 0) ||
                                    (how == ReadLease && fcntl(fd, F_SETLEASE, F_RDLCK) == 0));
      if (write(ready_[1], held ? "y" : "n", 1) != 1) _exit(1);
      char c;
      if (read(go_[0], &c, 1) < 0) _exit(1);
      std::string now(4096, '\0');
      const int reader = how == Writes ? open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_RDONLY) : fd;
      const ssize_t n = reader >= 0 ? pread(reader, &now[0], now.size(), 0) : -1;
      now.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
      _exit(write(said_[1], now.data(), now.size()) < 0 ? 1 : 0);
    }
    char c = 'n';
    held_ = read(ready_[0], &c, 1) == 1 && c == 'y';
  }
  ~Holder() { seenAfter(); }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  bool held() const { return held_; }
  // What the holder's open file holds now; it ends.
  std::string seenAfter() {
    if (pid_ <= 0) return "";
    if (write(go_[1], "g", 1) != 1) return "";
    close(said_[1]);
    std::string seen;
    char buf[4096];
    for (ssize_t n; (n = read(said_[0], buf, sizeof buf)) > 0;) seen.append(buf, static_cast<std::size_t>(n));
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    for (int* p : {ready_, go_, said_}) close(p[0]), close(p[1]);
    return seen;
  }

 private:
  int ready_[2] = {-1, -1}, go_[2] = {-1, -1}, said_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool held_ = false;
};

// Readers never stand in the way of a save: with another user's shared
// lock of each kind, root's read lease or a plain reader on the user's file,
// the save goes through at once by the rename road, and the reader goes on
// reading the old text.
TEST_F(SaveAsUser, ReadersAreNeverInTheWay) {
  struct Case {
    const char* name;
    Holder::How how;
    uid_t uid;
  };
  const Case cases[] = {
      {"another user reading it (less)", Holder::Reads, kDaemon},
      {"another user's shared flock", Holder::SharedFlock, kDaemon},
      {"another user's POSIX read lock", Holder::PosixReadLock, kDaemon},
      {"another user's open-file read lock", Holder::OfdReadLock, kDaemon},
      {"root's read lease", Holder::ReadLease, 0},
  };
  const std::string folder = scratch.path("d"), file = folder + "/r.out";
  ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
  chmod(folder.c_str(), 0777);
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::binary) << kOld;
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    ASSERT_EQ(chown(file.c_str(), kNobody, kNogroup), 0);
    Holder holder(file, c.how, c.uid);
    ASSERT_TRUE(holder.held()) << c.name;
    EXPECT_EQ(runInChild(becomeNobody, [&] { return saveTold(file, kReport); }), "saved") << c.name;
    EXPECT_EQ(readFile(file), kReport) << c.name;
    EXPECT_EQ(holder.seenAfter(), kOld) << c.name << ": the reader reads the old file on";
    EXPECT_EQ(temporaries(folder), std::vector<std::string>()) << c.name;
  }
}

// A process that dies at its first call of the system call nr.
bool dieAt(long nr) {
  struct sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(nr), 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  return withFilter(filter);
}

// A save removes no file it did not make: the user's own files whose names
// look like the save's temporary ones (of every mode, one another program
// writes, a second name of another file) stay whole through saves that
// replace a file and make new ones; so does the temporary file of a save
// killed on a file system without O_TMPFILE (FUSE), left as editors leave theirs.
TEST_F(SaveAsUser, ASaveRemovesNoFileItDidNotMake) {
  const std::string folder = scratch.path("d"), file = folder + "/r.out";
  ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
  chmod(folder.c_str(), 0777);
  const struct {
    const char* name;
    mode_t mode;
  } users[] = {{".morvane-report", 0644}, {".morvane-backup", 0644}, {".morvane-config", 0600}, {".morvane-writer", 0644}};
  std::map<std::string, std::string> kept;  // every name that must stay, and its text
  for (const auto& u : users) {
    const std::string path = folder + "/" + u.name;
    std::ofstream(path, std::ios::binary) << "the user's " << u.name;
    ASSERT_EQ(chmod(path.c_str(), u.mode), 0);
    ASSERT_EQ(chown(path.c_str(), kNobody, kNogroup), 0);
    kept[path] = "the user's " + std::string(u.name);
  }
  std::ofstream(folder + "/notes.txt", std::ios::binary) << "notes";
  ASSERT_EQ(chown((folder + "/notes.txt").c_str(), kNobody, kNogroup), 0);
  ASSERT_EQ(link((folder + "/notes.txt").c_str(), (folder + "/.morvane-linked").c_str()), 0);
  kept[folder + "/.morvane-linked"] = kept[folder + "/notes.txt"] = "notes";
  const Holder writer(folder + "/.morvane-writer", Holder::Writes, kNobody);
  ASSERT_TRUE(writer.held());

  std::ofstream(file, std::ios::binary) << kOld;
  ASSERT_EQ(chown(file.c_str(), kNobody, kNogroup), 0);
  runInChild([] { return becomeNobody() && withoutUnnamedFiles() && dieAt(SYS_fsync); },
             [&] { return saveTold(file, kReport); });
  EXPECT_EQ(readFile(file), kOld) << "killed before its swap";
  for (const std::string& t : temporaries(folder))
    if (!kept.count(t)) kept[t] = kReport;  // the killed save's new file, whole
  EXPECT_EQ(kept.size(), 7u) << "the killed save left its one temporary file";
  for (const bool unnamed : {true, false})
    for (const std::string& target : {file, folder + "/new" + std::to_string(unnamed) + ".out"})
      EXPECT_EQ(runInChild([unnamed] { return becomeNobody() && (unnamed || withoutUnnamedFiles()); },
                           [&] { return saveTold(target, kReport); }),
                "saved")
          << target;
  for (const auto& [path, text] : kept) EXPECT_EQ(readFile(path), text) << path << " stays whole";
  EXPECT_EQ(temporaries(folder).size(), kept.size() - 1) << "no name added or removed but the notes' own";
}

// On the in-place road a writer's lock is waited for, and the user is told
// what the save waits for as it starts to wait, once.
TEST_F(SaveAsUser, AWaitingSaveSaysWhatItWaitsFor) {
  const std::string folder = scratch.path("d"), file = folder + "/r.out";
  ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
  std::ofstream(file, std::ios::binary) << kOld;
  ASSERT_EQ(chmod(file.c_str(), 0666), 0);
  ASSERT_EQ(link(file.c_str(), (folder + "/b.out").c_str()), 0);  // two names: the in-place road
  const Holder writer(file, Holder::ExclusiveFlock, kDaemon);
  ASSERT_TRUE(writer.held());
  const std::string said = runInChild(becomeNobody, [&] {
    std::string told;
    ReportTarget target;
    WriteFailure failure;
    target.onWait([&told](const std::string& what) { told += what + "|"; });
    if (!target.open(file, failure)) return "refused:" + failure.reason;
    return told + toldOf(target.write(kReport, failure), failure);
  });
  EXPECT_EQ(said, std::string(userText::reason::kWaitingForLock) + "|kept:" + userText::reason::kBusy);
  EXPECT_EQ(readFile(file), kOld);
}

// The ordinary cases and the road each takes, as the README's table has
// them: the rename road gives the name a new file (another inode), the
// in-place road writes the file itself.
TEST_F(SaveAsUser, EachOrdinaryCaseTakesTheRoadTheReadmeNames) {
  enum Road { Rename, InPlace };
  struct Case {
    const char* name;
    std::function<bool(const Scene&)> setUp;
    std::function<std::unique_ptr<Holder>(const Scene&)> hold;  // another program at the file meanwhile
    Road road;
    std::string file = "r.out";                  // the name saved under
    std::function<bool()> saver = becomeNobody;  // the saving child, as it starts
  };
  auto nobody = [](const Scene&) { return std::unique_ptr<Holder>(); };
  const Case cases[] = {
      {"your own file", [](const Scene& s) { return s.file("r.out", 0644, kNobody, kNogroup); }, nobody, Rename},
      {"a file someone reads",
       [](const Scene& s) { return s.file("r.out", 0644, kNobody, kNogroup); },
       [](const Scene& s) { return std::make_unique<Holder>(s.at("r.out"), Holder::Reads, kDaemon); }, Rename},
      {"a file another program writes",
       [](const Scene& s) { return s.file("r.out", 0666, kNobody, kNogroup); },
       [](const Scene& s) { return std::make_unique<Holder>(s.at("r.out"), Holder::Writes, kDaemon); }, InPlace},
      {"another owner's file", [](const Scene& s) { return s.file("r.out", 0666, kDaemon, kNogroup); }, nobody,
       InPlace},
      {"a second hard link",
       [](const Scene& s) {
         return s.file("r.out", 0644, kNobody, kNogroup) && link(s.at("r.out").c_str(), s.at("b.out").c_str()) == 0;
       },
       nobody, InPlace},
      {"a bind-mounted file",
       [](const Scene& s) {
         return ownMountNamespace() && s.file("r.out", 0644, kNobody, kNogroup) && s.file("b.out", 0644) &&
                mount(s.at("r.out").c_str(), s.at("b.out").c_str(), nullptr, MS_BIND, nullptr) == 0;
       },
       nobody, InPlace},
      {"your own file, with a part of another file system mounted where you cannot look",
       [](const Scene& s) {
         return ownMountNamespace() && s.file("r.out", 0644, kNobody, kNogroup) && s.dir("otherfs", 0755) &&
                mount("tmpfs", s.at("otherfs").c_str(), "tmpfs", 0, "size=1m") == 0 && s.dir("otherfs/part", 0755) &&
                s.dir("hidden", 0700) && s.dir("hidden/m", 0755) &&
                mount(s.at("otherfs/part").c_str(), s.at("hidden/m").c_str(), nullptr, MS_BIND, nullptr) == 0;
       },
       nobody, Rename},
      {"your own file, with another part of its own file system mounted where you cannot look",
       [](const Scene& s) {
         return ownMountNamespace() && s.file("r.out", 0644, kNobody, kNogroup) && s.dir("part", 0755) &&
                s.dir("hidden", 0700) && s.dir("hidden/m", 0755) &&
                mount(s.at("part").c_str(), s.at("hidden/m").c_str(), nullptr, MS_BIND, nullptr) == 0;
       },
       nobody, Rename},
      {"your own file, mounted where you cannot look",
       [](const Scene& s) {
         return ownMountNamespace() && s.file("r.out", 0644, kNobody, kNogroup) && s.dir("hidden", 0700) &&
                s.file("hidden/m", 0644) && mount(s.at("r.out").c_str(), s.at("hidden/m").c_str(), nullptr, MS_BIND, nullptr) == 0;
       },
       nobody, InPlace},
      {"your own file, its folder mounted where you cannot look",
       [](const Scene& s) {
         return ownMountNamespace() && s.dir("d", 0777) && s.file("d/r.out", 0644, kNobody, kNogroup) &&
                s.dir("hidden", 0700) && s.dir("hidden/m", 0755) &&
                mount(s.at("d").c_str(), s.at("hidden/m").c_str(), nullptr, MS_BIND, nullptr) == 0;
       },
       nobody, InPlace, "d/r.out"},
      {"your own file on XFS",
       [](const Scene& s) { return xfsAt(s, "x") && s.file("x/r.out", 0644, kNobody, kNogroup); }, nobody, Rename,
       "x/r.out"},
      {"your own file where the file system cannot exchange two names (FUSE)",
       [](const Scene& s) { return s.file("r.out", 0644, kNobody, kNogroup); }, nobody, InPlace, "r.out",
       [] { return becomeNobody() && withoutExchange(); }},
  };
  int index = 0;
  for (const Case& c : cases) {
    const Scene s{scratch.path("case" + std::to_string(++index))};
    ASSERT_EQ(mkdir(s.root.c_str(), 0777), 0);
    ASSERT_EQ(chmod(s.root.c_str(), 0777), 0);
    if (!c.setUp(s)) {
      std::printf("[ SKIPPED  ] %s: cannot be set up on this machine\n", c.name);
      continue;
    }
    struct stat before, after;
    ASSERT_EQ(stat(s.at(c.file).c_str(), &before), 0);
    {
      const std::unique_ptr<Holder> holder = c.hold(s);
      EXPECT_EQ(runInChild(c.saver, [&] { return saveTold(s.at(c.file), kReport); }), "saved") << c.name;
    }
    ASSERT_EQ(stat(s.at(c.file).c_str(), &after), 0);
    EXPECT_EQ(readFile(s.at(c.file)).substr(0, kReport.size()), kReport) << c.name;
    EXPECT_EQ(after.st_ino != before.st_ino ? Rename : InPlace, c.road) << c.name;
    EXPECT_EQ(temporaries(s.root), std::vector<std::string>()) << c.name;
    unmountAll(s, {"b.out", "x", "hidden/m", "otherfs"});
  }
}

// The kernel's own guard against planted links (fs.protected_symlinks) is
// the machine's setting, not a namespace's: the test runs the half that
// matches it and never changes it. The save's own guard holds in both.
void plantedLinkWhenTheKernelGuardIs(const std::string& top, char setting) {
  const std::string now = readFile("/proc/sys/fs/protected_symlinks").substr(0, 1);
  if (now != std::string(1, setting))
    GTEST_SKIP() << "fs.protected_symlinks is " << now << " on this machine, and no namespace of the test's own "
                 << "can hold another value";
  runRows(top, {{"a planted link",
                 [](const Scene& s) {
                   return s.dir("private", 0700, kNobody) && s.file("private/victim.out", 0600, kNobody, kNogroup) &&
                          s.dir("shared", 01777) &&
                          symlink("../private/victim.out", s.at("shared/morvane.out").c_str()) == 0 &&
                          lchown(s.at("shared/morvane.out").c_str(), kDaemon, kDaemon) == 0;
                 },
                 "shared/morvane.out", planted("shared/morvane.out"),
                 {{"private/victim.out", Holds::Old}, {"shared/morvane.out", Holds::Old}}}});
}
TEST_F(SaveAsUser, PlantedLinkIsRefusedWithTheKernelGuardOff) { plantedLinkWhenTheKernelGuardIs(scratch.folder, '0'); }
TEST_F(SaveAsUser, PlantedLinkIsRefusedWithTheKernelGuardOn) { plantedLinkWhenTheKernelGuardIs(scratch.folder, '1'); }

// Between the question and "Yes": the name is swapped for a link to another
// file. Only the file asked about may be written.
TEST(SaveInTwoSteps, NameSwappedForALinkWhileTheQuestionIsUpWritesNothing) {
  ScratchFolder scratch;
  ASSERT_TRUE(scratch.made());
  std::ofstream(scratch.path("victim.out"), std::ios::binary) << kOld;
  std::ofstream(scratch.path("report.out"), std::ios::binary) << kOld;
  ReportTarget target;
  WriteFailure failure;
  ASSERT_TRUE(target.open(scratch.path("report.out"), failure)) << failure.reason;
  ASSERT_TRUE(target.exists()) << "the question is asked";
  ASSERT_EQ(symlink("victim.out", scratch.path("swap").c_str()), 0);
  ASSERT_EQ(rename(scratch.path("swap").c_str(), scratch.path("report.out").c_str()), 0);
  EXPECT_FALSE(target.unchanged()) << "the dialog asks again";
  EXPECT_FALSE(target.write(kReport, failure));
  EXPECT_EQ(failure.reason, userText::reason::kChanged);
  EXPECT_TRUE(failure.fileAsBefore);
  EXPECT_EQ(readFile(scratch.path("victim.out")), kOld);
  EXPECT_EQ(scratch.entries(), (std::set<std::string>{"report.out", "victim.out"}));
}

// A folder of the path changed while the question is up: the whole path is
// followed again, the save writes nothing and the dialog asks again.
TEST(SaveInTwoSteps, AFolderOfThePathChangedDuringTheQuestionAsksAgain) {
  struct Case {
    const char* name;
    const char* saved;                                  // the path saved, in the scratch folder
    std::function<void(const ScratchFolder&)> change;   // while the question is up
  };
  auto run = [](const char* command) { return [command](const ScratchFolder& s) {
    ASSERT_EQ(std::system(("cd '" + s.folder + "' && " + command).c_str()), 0) << command;
  }; };
  const Case cases[] = {
      {"the folder moved away", "p2024/r.out", run("mv p2024 moved")},
      {"the folder moved away and a new one made", "p2024/r.out", run("mv p2024 moved && mkdir p2024")},
      {"a linked folder pointed elsewhere", "cur/r.out", run("ln -sfn p2025 cur")},
      {"a linked folder pointed elsewhere, a new name", "cur/new.out", run("ln -sfn p2025 cur")},
  };
  for (const Case& c : cases) {
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.made());
    for (const char* year : {"p2024", "p2025"}) {
      mkdir(scratch.path(year).c_str(), 0755);
      std::ofstream(scratch.path(std::string(year) + "/r.out"), std::ios::binary) << year;
    }
    ASSERT_EQ(symlink("p2024", scratch.path("cur").c_str()), 0);
    ReportTarget target;
    WriteFailure failure;
    ASSERT_TRUE(target.open(scratch.path(c.saved), failure)) << c.name << ": " << failure.reason;
    EXPECT_TRUE(target.unchanged()) << c.name;
    c.change(scratch);
    EXPECT_FALSE(target.unchanged()) << c.name << ": the dialog asks again";
    EXPECT_FALSE(target.write(kReport, failure)) << c.name;
    EXPECT_EQ(failure.reason, userText::reason::kChanged) << c.name;
    for (const char* folder : {"p2024", "p2025", "moved"}) {  // each old file holds its own year's text
      const std::string file = scratch.path(std::string(folder) + "/r.out");
      if (std::filesystem::exists(file)) {
        EXPECT_EQ(readFile(file), std::string(folder) == "p2025" ? "p2025" : "p2024") << c.name << ": " << folder;
      }
    }
    EXPECT_FALSE(std::filesystem::exists(scratch.path("p2024/new.out")) ||
                 std::filesystem::exists(scratch.path("p2025/new.out")))
        << c.name;
    EXPECT_EQ(temporaries(scratch.folder), std::vector<std::string>()) << c.name;
  }
}

// Two programs save one file under its two names at once: each waits for
// the other, and the file holds one whole report.
TEST(SaveInTwoSteps, TwoProgramsSavingOneFileUnderTwoNamesLeaveOneWholeReport) {
  ScratchFolder scratch;
  ASSERT_TRUE(scratch.made());
  const std::string a = scratch.path("a.out"), b = scratch.path("b.out");
  const std::string first(300 * 1024, 'x'), second(200 * 1024, 'y');  // both longer than the old file
  for (int round = 0; round < 20; ++round) {
    std::ofstream(a, std::ios::binary) << std::string(100 * 1024, 'o');
    unlink(b.c_str());
    ASSERT_EQ(link(a.c_str(), b.c_str()), 0);
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    auto saver = [&](const std::string& path, const std::string& content) {
      const pid_t pid = fork();
      if (pid == 0) {
        char c;
        close(go[1]);
        const bool started = read(go[0], &c, 1) == 0;  // all start when the pipe closes
        _exit(started && saveTold(path, content) == "saved" ? 0 : 1);
      }
      return pid;
    };
    const pid_t one = saver(a, first), other = saver(b, second);
    close(go[0]);
    close(go[1]);
    for (const pid_t pid : {one, other}) {
      int status = 0;
      waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round << ": both are told saved";
    }
    const std::string now = readFile(a);
    EXPECT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes, neither report";
    EXPECT_EQ(readFile(b), now);
  }
}

// A FAT disk through FUSE, as a USB stick often is: no owners, no
// extended attributes, no chmod, no reservation of space, bytes taken only
// in order. A plain save works there, and so must the report's.
TEST(SaveOnFat, NewAndOldFilesSaveAndAFullDiskIsToldAsItIs) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a file system";
  if (std::system("command -v mkfs.vfat >/dev/null && command -v fusefat >/dev/null") != 0)
    GTEST_SKIP() << "mkfs.vfat or fusefat is missing";
  ScratchFolder scratch;
  ASSERT_TRUE(scratch.made());
  const std::string image = scratch.path("fat.img"), disk = scratch.path("disk");
  mkdir(disk.c_str(), 0755);
  if (!ownMountNamespace() || std::system(("mkfs.vfat -C '" + image + "' 512 >/dev/null").c_str()) != 0 ||
      std::system(("fusefat -o rw+ '" + image + "' '" + disk + "' >/dev/null 2>&1").c_str()) != 0)
    GTEST_SKIP() << "no FUSE FAT disk can be mounted here";
  struct statfs fs {};
  for (int i = 0; i < 100 && (statfs(disk.c_str(), &fs) != 0 || fs.f_type != kFuseMagic); ++i) usleep(20000);
  ASSERT_EQ(fs.f_type, kFuseMagic) << "the FUSE disk came up";

  std::ofstream(disk + "/old.out", std::ios::binary) << kOld;
  EXPECT_EQ(saveTold(disk + "/new.out", kReport), "saved");
  EXPECT_EQ(readFile(disk + "/new.out"), kReport);
  EXPECT_EQ(saveTold(disk + "/old.out", kReport), "saved");
  EXPECT_EQ(readFile(disk + "/old.out"), kReport);

  std::ofstream(disk + "/full.out", std::ios::binary) << kOld;
  {
    std::ofstream filler(disk + "/filler", std::ios::binary);
    const std::string block(4096, 'f');
    for (int i = 0; i < 200 && filler.write(block.data(), block.size()); ++i) filler.flush();
  }
  const std::string longer(64 * 1024, 'L');  // more clusters than the disk has left
  const std::string told = saveTold(disk + "/full.out", longer);
  const std::string now = readFile(disk + "/full.out");
  EXPECT_NE(told, "saved");
  if (told.rfind("kept:", 0) == 0) EXPECT_EQ(now, kOld) << "told the file is as it was";
  else EXPECT_EQ(told.rfind("lost:", 0), 0u) << told;
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(disk)) names.insert(e.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"filler", "full.out", "new.out", "old.out"})) << "no temporary file";
  umount2(disk.c_str(), 0);
}

}  // namespace
