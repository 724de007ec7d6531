// The errors folder and the names of the files an evaluation run leaves there.
#include "host/keylog/report/error_folder.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "host/keylog/report/result_text.h"
#include "host/keylog/script_text_file.h"
#include "platform/paths.h"

namespace {
// Composes the paths of a run's report and path-error files, all in one folder that is looked up
// anew on each call. The path functions only build text; eval_make_errors_folder has to have made
// the folder before a file can be created there.
constexpr int64_t kJapanOffset = 9 * 3600;

std::u16string in_folder(const std::u16string& name) { return eval_errors_folder() + u"/" + name; }
}  // namespace

std::u16string eval_errors_folder() {
  const char* named = std::getenv("ORVANTIS_EVAL_ERRORS");
  // A variable that is set but empty counts as unset.
  if (named && *named) return keylog_utf16(named);
  return keylog_utf16(plat_documents_dir()) + u"/評価ツールErrors";
}

bool eval_make_errors_folder() {
  const std::filesystem::path folder(keylog_utf8(eval_errors_folder()));
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return std::filesystem::is_directory(folder, ec);
}

std::u16string eval_report_path_list(int64_t t) {
  return in_folder(u"汎用総合評価ツール_errors_" + eval_local_time_text(t, "%Y%m%d_%H%M%S") + u".htm");
}

std::u16string eval_report_path_log(int64_t epoch_ms) {
  int64_t ms = epoch_ms % 1000;
  int64_t seconds = epoch_ms / 1000;
  // Division rounds toward zero, so a time before 1970 needs a borrow: -1 ms gives 0 s and -1 ms,
  // which becomes -1 s and 999 ms.
  if (ms < 0) {
    ms += 1000;
    --seconds;
  }
  // Adding the offset before gmtime_r carries the date and ignores the machine's time zone: 15:00
  // UTC becomes 00:00 the next day.
  const std::time_t japan = static_cast<std::time_t>(seconds + kJapanOffset);
  std::tm tm{};
  gmtime_r(&japan, &tm);
  char text[64];
  std::snprintf(text, sizeof text, "%04d%02d%02d_%02d%02d%02d%03d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return in_folder(u"汎用総合評価ツール_errors_" + keylog_utf16(text) + u".htm");
}

std::u16string eval_path_errors_path(int64_t t) {
  return in_folder(u"汎用総合評価ツール_PathErrors_" + eval_local_time_text(t, "%Y%m%d_%H%M%S") + u".txt");
}
