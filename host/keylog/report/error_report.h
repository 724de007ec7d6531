#pragma once
// The error report of a run: an HTML fragment with one link line for every
// script that had an NG result, in the order the scripts ended. It stays
// open for the whole run; a run without NG results leaves no report.
#include <cstdio>
#include <string>

// The link line of one script (ending in "\n"): the href is "file://" and
// the percent-encoded folder, the shown path is HTML-escaped.
std::u16string eval_report_line(const std::u16string& folder, const std::u16string& script);

class ErrorReport {
 public:
  ErrorReport() = default;
  ErrorReport(const ErrorReport&) = delete;
  ErrorReport& operator=(const ErrorReport&) = delete;
  ~ErrorReport() { close(); }

  // Creates the report, emptied; false when it cannot be created.
  bool create(const std::u16string& path);
  bool is_open() const { return file_ != nullptr; }
  const std::u16string& path() const { return path_; }
  // Writes the line of a script with an NG result and flushes it.
  bool add_script(const std::u16string& folder, const std::u16string& script);
  // Closes the report; an empty one is deleted. True when a report was
  // open and is kept.
  bool finish();
  void close();

 private:
  FILE* file_ = nullptr;
  std::u16string path_;
};
