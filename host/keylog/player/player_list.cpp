// Reading the script list of an evaluation run.
#include "host/keylog/player/player_list.h"

#include <sys/stat.h>

#include <cerrno>

#include "host/keylog/script_paths.h"
#include "host/keylog/script_text_file.h"

// Turns a list file into the script paths to play, resolving each entry against the list's folder
// and setting aside those whose derived names would not fit. The first fitting entry that is not a
// regular file ends the reading, so later entries are not looked at. A path of 247 UTF-16 units
// still fits, since 247 + 13 = 260.
bool player_path_fits(const std::u16string& path) { return path.size() + kPlayerLongestSuffix <= kPlayerMaxPath; }

PlayerListResult player_read_list(const std::u16string& list, std::vector<std::u16string>* scripts,
                                  std::vector<std::u16string>* too_long, std::string* why) {
  ScriptTextFile file;
  std::vector<std::u16string> lines;
  errno = 0;
  if (!file.open(list) || !file.read_lines(&lines)) {
    if (why) *why = keylog_file_failure("cannot open", list, errno);
    return PlayerListResult::kUnreadable;
  }
  const std::u16string folder = keylog_path_folder(list);
  for (const std::u16string& line : lines) {
    if (line.empty()) continue;
    const std::u16string path = keylog_resolve_path(folder, line);
    if (!player_path_fits(path)) {
      too_long->push_back(path);
      continue;
    }
    // Stored before the check, so after kMissingScript the missing script is the last entry.
    scripts->push_back(path);
    struct stat st {};
    const bool found = ::stat(keylog_utf8(path).c_str(), &st) == 0;
    if (found && S_ISREG(st.st_mode)) continue;
    // errno means something only when stat failed; a folder or other non-file gets its error here.
    const int error = !found ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    if (why) *why = keylog_file_failure("cannot open", path, error);
    return PlayerListResult::kMissingScript;
  }
  return PlayerListResult::kRead;
}
