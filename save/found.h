// The system's half of a ReportTarget: the name, its folder and the file it
// leads to, as one platform finds, holds and writes them
// (report_file_linux.cpp, report_file_windows.cpp). ReportTarget's calls
// hand on to it (report_file.cpp).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "report_file.h"

// Holds what it found open: never copied.
class FoundTarget {
 public:
  FoundTarget() = default;
  FoundTarget(const FoundTarget&) = delete;
  FoundTarget& operator=(const FoundTarget&) = delete;
  virtual ~FoundTarget() = default;
  virtual bool open(const std::string& path, WriteFailure& failure) = 0;
  virtual bool exists() const = 0;
  virtual bool unchanged() const = 0;
  virtual bool write(const std::string& content, WriteFailure& failure) = 0;
  bool taken = false;  // something stood at the name when opened
  std::string shown;   // the name as the system gives it, for the question
  std::function<void(const std::string&)> waiting;  // told what a write waits for; may be empty

 protected:
  // Tells what the write waits for, the first time it waits.
  void tellWaiting(const char* what) {
    if (waiting && !toldWaiting) waiting(what);
    toldWaiting = true;
  }

 private:
  bool toldWaiting = false;
};

// This platform's.
std::unique_ptr<FoundTarget> newFoundTarget();

// failure set to the reason and whether the file is as it was; false, to be returned.
bool fail(WriteFailure& failure, const std::string& reason, bool asBefore);
