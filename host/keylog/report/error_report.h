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

  // Creates the report at `path`, or at the first free numbered name when
  // that is taken (free_name.h): an earlier run's report is never emptied.
  // False when it cannot be created.
  bool create(const std::u16string& path);
  bool is_open() const { return file_ != nullptr; }
  const std::u16string& path() const { return path_; }
  // Writes the line of a script with an NG result and flushes it; false
  // when it could not be written (write_error() says why).
  bool add_script(const std::u16string& folder, const std::u16string& script);
  // Closes the report and, unless `keep` (the run had an NG result),
  // deletes it; a deletion that fails leaves it and says so. False when no
  // report was open or a kept one's close failed (write_error() says why).
  bool finish(bool keep);
  void close();
  // The system's error of the first write, flush or close that failed; 0
  // while none has.
  int write_error() const { return write_error_; }

 private:
  bool noted(bool ok);

  FILE* file_ = nullptr;
  std::u16string path_;
  int write_error_ = 0;
};
