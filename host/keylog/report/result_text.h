#pragma once
// The lines that frame a script's result text: its path and start time when
// it opens, its end time and the time taken when it closes. Texts hold "\n"
// for each line end (keylog_write_text writes them as CR LF).
#include <cstdint>
#include <string>

// A span of whole seconds by a format: "%D" whole days, "%H" hours within
// the day, "%M" minutes, "%S" seconds (two digits each, zero-filled), "%#"
// before one of these letters without the zero fill, "%%" a percent sign;
// any other text stays as it is.
std::u16string player_format_span(int64_t seconds, const std::u16string& format);

// A listed script: its path, "再生開始日時：" and the start time, an empty line.
std::u16string result_start_listed(const std::u16string& script, int64_t start);
// A called script: its path, the time without label, an empty line.
std::u16string result_start_called(const std::u16string& script, int64_t now);
// An empty line, "再生終了日時：" and the time, "実行に要した時間：" and the
// time taken since the listed script started.
std::u16string result_end_lines(int64_t now, int64_t start);

// A time of the tool's clock as local date and time by a strftime format
// (numeric conversions only).
std::u16string eval_local_time_text(int64_t t, const char* format);
