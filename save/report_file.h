// Saving a report over a name the user chose, so that they find either the
// old content or the whole new one, and the file as they know it: its owner,
// group, mode, access lists, extended attributes, flags and every name it has.
// The system follows links with its own protections, as for a plain save.
#pragma once

#include <functional>
#include <memory>
#include <string>

class FoundTarget;

struct WriteFailure {
  std::string reason;        // the system's reason, as the user reads it
  bool fileAsBefore = true;  // the file under the name (or its absence) is as it was
  bool checked = true;       // ... or, where false, what it holds could not be known
};

// The file a chosen name leads to, found as the system would follow the path
// (every link on the way judged by the shared-folder rule) and looked at,
// not opened for writing, before anything is written: the question before
// replacing it is asked about this file, and only this file is written.
class ReportTarget {
 public:
  ReportTarget();
  ~ReportTarget();
  ReportTarget(const ReportTarget&) = delete;
  ReportTarget& operator=(const ReportTarget&) = delete;

  // Finds the folder and the file the path leads to. False, with the reason,
  // where no report can be saved under the name: a folder, a pipe, a device,
  // a file of the kernel's own file systems, one the user may not write, an
  // immutable or append-only one, a path through a link planted by another
  // user in a shared folder. The file is only looked at, and nothing is
  // changed.
  bool open(const std::string& path, WriteFailure& failure);

  bool exists() const;     // a save replaces a file (worth a question)
  bool nameTaken() const;  // something stood at the name when opened
  // The name as the system gives the file, once opened: as chosen, but on
  // Windows without the trailing dots and spaces Windows takes off.
  const std::string& name() const;

  // The whole path still leads to the folder and the file opened (or still
  // to no file).
  bool unchanged() const;

  // Writes content, after following the whole path again (any change fails
  // as a changed name, to be asked about again). An existing file is
  // replaced by a new one swapped in for it where nobody could tell: one
  // name, no link, shown at no other mount point, open for writing in no
  // other program (readers go on reading the old file), every attribute the
  // same; the swap is checked to have replaced the file asked about.
  // Otherwise it is written in place, locked (flock and a POSIX lock), its
  // space reserved first, never truncated first, and a failure is told from
  // the bytes on disk. A new file gets 0666 less what the umask or the
  // folder's default access list takes. No temporary file remains but one
  // of a save killed at its swap; a save removes or renames only what it
  // made, checked to be its own. Failure says why and whether the file is as
  // it was, or that this could not be checked. On Windows the new file replaces
  // the old one by ReplaceFileW, which keeps its access list, attributes,
  // creation time and streams; a new file takes the folder's inherited rights.
  bool write(const std::string& content, WriteFailure& failure);

  // Told once, as a write starts to wait (up to 3 s) for another program,
  // what it waits for, in the user's words.
  void onWait(std::function<void(const std::string& what)> tell);

 private:
  // The name, its folder and the file it leads to, as the system holds them
  // (save/found.h; report_file_linux.cpp, report_file_windows.cpp).
  std::unique_ptr<FoundTarget> found_;
};

// The save of a path in one step: open, then write.
bool replaceFileContent(const std::string& path, const std::string& content, WriteFailure& failure);
