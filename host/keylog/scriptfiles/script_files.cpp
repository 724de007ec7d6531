// Opening, reopening and closing the files of a key-log script.
#include "host/keylog/scriptfiles/script_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/keylog/report/result_text.h"
#include "host/keylog/script_text_file.h"
#include "platform/clock.h"

namespace {
// An existing file, or a new empty one, for reading and writing at its end.
FILE* open_at_end(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  FILE* f = ::fdopen(fd, "r+b");
  if (!f) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return nullptr;
  }
  std::fseek(f, 0, SEEK_END);
  return f;
}
}  // namespace

bool ScriptFiles::open_file(ScriptFileKind kind, ScriptOpenKind how) {
  const std::string path = keylog_utf8(names_.path[kind]);
  if (script_file_is_expected(kind)) {
    files_[kind] = std::fopen(path.c_str(), "rb");
    return true;  // a missing expected file is no failure
  }
  if (how == ScriptOpenKind::kReturned) {
    files_[kind] = open_at_end(path);
  } else {
    // A called script's screen captures and every result text are written only.
    const bool write_only = kind == kResultText || (kind == kReplayedCaptures && how == ScriptOpenKind::kCalled);
    files_[kind] = std::fopen(path.c_str(), write_only ? "wb" : "w+b");
  }
  return files_[kind] != nullptr;
}

void ScriptFiles::load_expected_captures() {
  expected_pixels_.clear();
  expected_png_ = capture_is_png(files_[kExpectedCaptures]);
  if (expected_png_) capture_decode_png(keylog_utf8(names_.path[kExpectedCaptures]), &expected_pixels_);
}

bool ScriptFiles::open(const std::u16string& script, ScriptOpenKind kind) {
  suspend();
  names_ = script_file_names(script);
  failed_path_.clear();
  failed_error_ = 0;
  for (int k = 0; k < kScriptFileKinds; ++k) {
    if (!open_file(static_cast<ScriptFileKind>(k), kind)) {
      failed_error_ = errno;
      failed_path_ = names_.path[k];
      close();
      return false;
    }
    if (k == kExpectedCaptures) load_expected_captures();
  }
  const int64_t now = plat_time_now();
  if (kind == ScriptOpenKind::kListed) {
    start_time_ = now;
    keylog_write_text(files_[kResultText], result_start_listed(script, now));
  } else if (kind == ScriptOpenKind::kCalled) {
    keylog_write_text(files_[kResultText], result_start_called(script, now));
  }
  std::fflush(files_[kResultText]);
  return true;
}

void ScriptFiles::close() {
  if (FILE* result = files_[kResultText]) {
    keylog_write_text(result, result_end_lines(plat_time_now(), start_time_));
    std::fclose(result);
    files_[kResultText] = nullptr;
  }
  for (int k = 0; k < kScriptFileKinds; ++k) {
    FILE*& f = files_[k];
    if (!f) continue;
    std::fflush(f);
    struct stat st {};
    const bool empty = ::fstat(fileno(f), &st) == 0 && st.st_size == 0;
    std::fclose(f);
    f = nullptr;
    if (empty) ::unlink(keylog_utf8(names_.path[k]).c_str());
  }
  expected_png_ = false;
  expected_pixels_.clear();
}

void ScriptFiles::adopt(ScriptFileKind kind, FILE* file) {
  if (files_[kind] && files_[kind] != file) std::fclose(files_[kind]);
  files_[kind] = file;
}

void ScriptFiles::suspend() {
  for (FILE*& f : files_) {
    if (f) std::fclose(f);
    f = nullptr;
  }
  expected_png_ = false;
  expected_pixels_.clear();
}
