#pragma once
// Where an evaluation run leaves its error reports and path-error files:
// the folder named by $ORVANTIS_EVAL_ERRORS, else "評価ツールErrors" in the
// Documents folder (so --documents moves it).
#include <cstdint>
#include <string>

std::u16string eval_errors_folder();
// Makes the folder (and missing parents); true when it exists afterwards.
bool eval_make_errors_folder();

// Report names in the errors folder. A listed run's name comes from the
// local time of `t` (seconds); a single log's from Japan time (UTC + 9 h,
// the date carried) of `epoch_ms`, milliseconds included.
std::u16string eval_report_path_list(int64_t t);
std::u16string eval_report_path_log(int64_t epoch_ms);
// The path-error file's name, from the local time of `t`.
std::u16string eval_path_errors_path(int64_t t);
