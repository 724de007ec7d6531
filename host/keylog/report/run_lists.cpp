// The path-error file and the history file.
#include "host/keylog/report/run_lists.h"

#include "host/keylog/report/error_folder.h"
#include "host/keylog/script_text_file.h"
#include "platform/fs.h"

namespace {
// The paths, one a line, replacing any file of that name in one step.
bool write_lines(const std::u16string& path, const std::vector<std::u16string>& lines) {
  std::u16string text;
  for (const std::u16string& line : lines) text += line + u"\n";
  const std::string bytes = keylog_text_bytes(text);
  return plat_write_file_atomic(keylog_utf8(path), bytes.data(), bytes.size()) == 0;
}
}  // namespace

bool player_write_path_errors(const std::vector<std::u16string>& paths, int64_t now) {
  return !paths.empty() && write_lines(eval_path_errors_path(now), paths);
}

std::u16string eval_history_path(const std::u16string& program_folder, const std::u16string& program_name) {
  return program_folder + u"/" + program_name + u".efl";
}

bool player_write_history(const std::u16string& history_path, const std::vector<std::u16string>& started) {
  return write_lines(history_path, started);
}
