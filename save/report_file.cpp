/*
 * Passes a report target's calls to the platform's FoundTarget, made in the constructor, and holds
 * the shared way to record a failure.
 */
#include "report_file.h"

#include "found.h"

ReportTarget::ReportTarget() : found_(newFoundTarget()) {}
// Defined here, where found.h completes FoundTarget: unique_ptr cannot delete an incomplete type.
ReportTarget::~ReportTarget() = default;
bool ReportTarget::open(const std::string& path, WriteFailure& failure) { return found_->open(path, failure); }
bool ReportTarget::exists() const { return found_->exists(); }
bool ReportTarget::nameTaken() const { return found_->taken; }
const std::string& ReportTarget::name() const { return found_->shown; }
bool ReportTarget::unchanged() const { return found_->unchanged(); }
bool ReportTarget::write(const std::string& content, WriteFailure& failure) { return found_->write(content, failure); }
void ReportTarget::onWait(std::function<void(const std::string& what)> tell) { found_->waiting = std::move(tell); }

// Returns false so that a caller can record the reason and leave in one statement.
bool fail(WriteFailure& failure, const std::string& reason, bool asBefore) {
  failure.reason = reason;
  failure.fileAsBefore = asBefore;
  failure.checked = true;
  return false;
}

bool replaceFileContent(const std::string& path, const std::string& content, WriteFailure& failure) {
  ReportTarget target;
  // A failed open skips the write, so its reason stays in failure.
  return target.open(path, failure) && target.write(content, failure);
}
