#include "report_file.h"

bool replaceFileContent(const std::string& path, const std::string& content, WriteFailure& failure) {
  ReportTarget target;
  return target.open(path, failure) && target.write(content, failure);
}
