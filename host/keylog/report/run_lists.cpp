// The path-error file and the history file.
#include "host/keylog/report/run_lists.h"

#include <unistd.h>

#include <cerrno>

#include "host/keylog/report/error_folder.h"
#include "host/keylog/report/free_name.h"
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

bool player_write_path_errors(const std::vector<std::u16string>& paths, int64_t now, std::u16string* written) {
  const std::u16string stamped = eval_path_errors_path(now);
  *written = stamped;
  if (paths.empty()) return false;
  // The name is held first, so that an earlier run's file keeps its place;
  // the lines then replace the empty file in one step.
  const int fd = eval_create_free(stamped, written);
  if (fd < 0) return false;
  ::close(fd);
  if (write_lines(*written, paths)) return true;
  const int error = errno;
  ::unlink(keylog_utf8(*written).c_str());
  errno = error;
  return false;
}

std::u16string eval_history_path(const std::u16string& program_folder, const std::u16string& program_name) {
  return program_folder + u"/" + program_name + u".efl";
}

bool player_write_history(const std::u16string& history_path, const std::vector<std::u16string>& started) {
  return write_lines(history_path, started);
}
