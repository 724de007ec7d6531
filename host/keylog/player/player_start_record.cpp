// Deciding from the command line whether an evaluation run starts.
#include "host/keylog/player/player_start_record.h"

#include <sys/stat.h>
#include <unistd.h>

#include "host/keylog/script_text_file.h"

namespace {
// Checks the command line step by step and fills the start record only after the last check, so a
// refusal leaves the record untouched and gives a reason. Files are judged by stat: a link to a
// regular file counts, a folder does not.
bool is_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

std::u16string player_program_name() {
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  // readlink writes no ending zero, so the length must come from n.
  std::string path = n > 0 ? std::string(buf, static_cast<size_t>(n)) : "orvantis";
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole name.
  path = path.substr(path.find_last_of('/') + 1);
  const size_t dot = path.rfind('.');
  // A name that begins with its only dot stays whole; "a.b.c" becomes "a.b".
  if (dot != std::string::npos && dot > 0) path.resize(dot);
  return keylog_utf16(path);
}

bool player_start_record(const CommandLine& line, const ViewSwitches& view, const std::u16string& program,
                         PlaybackStartRecord* record, std::string* reason) {
  if (!view.auto_run) {
    *reason = "no evaluation run asked for";
    return false;
  }
  if (line.parameters.size() != 2) {
    *reason = "an evaluation run needs a list or log file and a key table";
    return false;
  }
  const std::string& list = line.parameters[0];
  const std::string& keys = line.parameters[1];
  const size_t dot = list.rfind('.');
  const std::string ext = dot == std::string::npos ? "" : list.substr(dot + 1);
  if (ext != "lst" && ext != "log") {
    *reason = "the script list must end in .lst or .log: " + list;
    return false;
  }
  if (!is_file(list) || !is_file(keys)) {
    *reason = "no such file: " + (is_file(list) ? keys : list);
    return false;
  }
  record->a.list = keylog_utf16(list);
  record->a.key_table = keylog_utf16(keys);
  record->a.program = program;
  record->a.open_report = view.html_report;
  record->a.keep_bitmaps = view.bmp_save;
  return true;
}
