// ReportTarget's calls, each answered by the system's half, ReportTarget::Found.
// Not a header to include anywhere else: each platform's file
// (report_file_linux.cpp, report_file_windows.cpp) includes it once, at its
// end, where its Found is complete.
#pragma once

ReportTarget::ReportTarget() : found_(new Found) {}
ReportTarget::~ReportTarget() = default;
bool ReportTarget::open(const std::string& path, WriteFailure& failure) { return found_->open(path, failure); }
bool ReportTarget::exists() const { return found_->exists(); }
bool ReportTarget::nameTaken() const { return found_->taken_; }
bool ReportTarget::unchanged() const { return found_->unchanged(); }
bool ReportTarget::write(const std::string& content, WriteFailure& failure) { return found_->write(content, failure); }
