// A save run in a child process, as another user or under limits of its
// own, with what it said read back by the test.
#pragma once

#include <functional>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "save/report_file.h"

constexpr uid_t kNobody = 65534;   // the unprivileged user of Debian
constexpr gid_t kNogroup = 65534;  // and its group

inline bool becomeNobody() {
  umask(022);
  return setgroups(0, nullptr) == 0 && setgid(kNogroup) == 0 && setuid(kNobody) == 0;
}

// What a save told its user, as one text: "saved", "refused:REASON" (no
// report can go under the name: said when it was opened), "kept:REASON" or
// "lost:REASON" (the write failed, the file as it was or not).
inline std::string toldOf(bool saved, const WriteFailure& f) {
  return saved ? "saved" : std::string(!f.checked ? "unchecked:" : f.fileAsBefore ? "kept:" : "lost:") + f.reason;
}

// Runs work in a child process after prepare (another user, a limit), and
// returns what work said; "-" where prepare failed.
inline std::string runInChild(const std::function<bool()>& prepare, const std::function<std::string()>& work) {
  int out[2];
  if (pipe(out) != 0) return "-";
  const pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    const std::string said = prepare() ? work() : "-";
    if (write(out[1], said.data(), said.size()) < 0) _exit(2);
    _exit(0);
  }
  close(out[1]);
  std::string said;
  char buf[256];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(n));
  close(out[0]);
  waitpid(pid, nullptr, 0);
  return said.empty() ? "-" : said;
}

// The save of path in its two steps, told as above.
inline std::string saveTold(const std::string& path, const std::string& content) {
  ReportTarget target;
  WriteFailure f;
  if (!target.open(path, f)) return "refused:" + f.reason;
  return toldOf(target.write(content, f), f);
}
