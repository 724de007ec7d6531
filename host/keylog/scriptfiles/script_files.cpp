// Opening, reopening and closing the files of a key-log script.
#include "host/keylog/scriptfiles/script_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/keylog/report/result_text.h"
#include "host/keylog/report/run_warning.h"
#include "host/keylog/script_text_file.h"
#include "platform/clock.h"

namespace {
// An existing file, or a new empty one, for reading and writing at its end.
FILE* open_at_end(const std::string& path) {
  // There is no O_TRUNC here: what the script wrote before its "#call" must survive when the files
  // are reopened.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  FILE* f = ::fdopen(fd, "r+b");
  if (!f) {
    // close() may change errno, and ScriptFiles::open reports errno as the reason for the failure.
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
    // The slot stays null when the file is missing, so users of files_ must expect that.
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
  // Cleared first so that a capture file that is no PNG leaves no pixels of the previous script
  // behind.
  expected_pixels_.clear();
  expected_png_ = capture_is_png(files_[kExpectedCaptures]);
  if (expected_png_) capture_decode_png(keylog_utf8(names_.path[kExpectedCaptures]), &expected_pixels_);
}

bool ScriptFiles::open(const std::u16string& script, ScriptOpenKind kind) {
  // Must run while names_ still belongs to the previous script: a failing close records its path
  // from there and sets the flags that note_waiting_caller reads next.
  suspend();
  // waiting_replays_ works as a stack: a call pushes its caller's entry, a return pops it, and a
  // newly listed script starts with none.
  if (kind == ScriptOpenKind::kCalled)
    note_waiting_caller();
  else if (kind == ScriptOpenKind::kListed)
    waiting_replays_.clear();
  else if (!waiting_replays_.empty())
    waiting_replays_.pop_back();
  names_ = script_file_names(script);
  failed_path_.clear();
  failed_error_ = 0;
  // Reset only now, after note_waiting_caller has used the previous script's flags.
  for (bool& failed : failed_write_) failed = false;
  for (int k = 0; k < kScriptFileKinds; ++k) {
    if (!open_file(static_cast<ScriptFileKind>(k), kind)) {
      // Saved before close(), whose own file operations can overwrite errno.
      failed_error_ = errno;
      failed_path_ = names_.path[k];
      close();
      return false;
    }
    if (k == kExpectedCaptures) load_expected_captures();
  }
  const int64_t now = plat_time_now();
  FILE* result = files_[kResultText];
  bool written = true;
  // A returned script gets no second start line. Only a listed script sets start_time_, so the end
  // lines of a called script are built with the listed script's start.
  if (kind == ScriptOpenKind::kListed) {
    start_time_ = now;
    written = keylog_write_text(result, result_start_listed(script, now));
  } else if (kind == ScriptOpenKind::kCalled) {
    written = keylog_write_text(result, result_start_called(script, now));
  }
  // The files are made: a start line that cannot be written is a failed
  // write, not a file that could not be made.
  note_write(kResultText, written && std::fflush(result) == 0);
  return true;
}

void ScriptFiles::close() {
  // After suspend() or an earlier close() this slot is null, so no second set of end lines is
  // written.
  if (FILE* result = files_[kResultText])
    note_write(kResultText, keylog_write_text(result, result_end_lines(plat_time_now(), start_time_)));
  for (int k = 0; k < kScriptFileKinds; ++k) {
    const auto kind = static_cast<ScriptFileKind>(k);
    FILE* f = files_[k];
    if (!f) continue;
    // Flushed before the size is read, because fstat does not see bytes still in the stream's
    // buffer. A failed flush also sets the flag that keeps the file.
    if (!script_file_is_expected(kind)) note_write(kind, std::fflush(f) == 0);
    // A file whose write failed is not empty by choice: it stays.
    struct stat st {};
    // The size needs the open descriptor, so it is taken before close_file; the deletion follows
    // once the file is closed.
    const bool empty = kind != kResultText && !failed_write_[k] && ::fstat(fileno(f), &st) == 0 && st.st_size == 0;
    close_file(kind);
    const std::string path = keylog_utf8(names_.path[k]);
    if (empty && ::unlink(path.c_str()) != 0 && errno != ENOENT)
      eval_warn(keylog_file_failure("cannot delete the empty file", names_.path[k], errno));
  }
  expected_png_ = false;
  expected_pixels_.clear();
}

void ScriptFiles::note_waiting_caller() {
  std::vector<std::u16string> replays;
  if (!names_.base.empty())
    for (const ScriptFileKind kind : {kReplayedAnswers, kReplayedOthers, kReplayedCaptures})
      if (!failed_write_[kind]) replays.push_back(names_.path[kind]);
  // An entry is pushed even when it holds no names, so that each return pops exactly its own
  // caller's entry.
  waiting_replays_.push_back(std::move(replays));
}

void ScriptFiles::close_stopped() {
  close();
  // The callers' files were closed by suspend(), which deletes nothing, so their empty replay
  // files are removed here by name.
  for (const std::vector<std::u16string>& replays : waiting_replays_) {
    for (const std::u16string& name : replays) {
      const std::string path = keylog_utf8(name);
      struct stat st {};
      // Missing files, anything but a regular file, and files with content are left alone.
      if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0) continue;
      if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        eval_warn(keylog_file_failure("cannot delete the empty file", name, errno));
    }
  }
  waiting_replays_.clear();
}

bool ScriptFiles::close_file(ScriptFileKind kind) {
  FILE*& f = files_[kind];
  if (!f) return true;
  // fclose writes out what is still buffered, so its result counts as a write result. The slot is
  // nulled even on failure, since the stream is gone either way.
  const bool closed = std::fclose(f) == 0;
  f = nullptr;
  return script_file_is_expected(kind) || note_write(kind, closed);
}

bool ScriptFiles::note_write(ScriptFileKind kind, bool ok) {
  if (ok) return true;
  // EIO stands in when errno is 0, because write_failed_error_ uses 0 for "no failure".
  const int error = errno ? errno : EIO;
  failed_write_[kind] = true;
  // Only the first failure is kept until clear_write_failure(), while failed_write_ marks every
  // kind that failed.
  if (write_failed_error_ == 0) {
    write_failed_error_ = error;
    write_failed_path_ = names_.path[kind];
  }
  errno = error;
  return false;
}

void ScriptFiles::clear_write_failure() {
  // The failed_write_ flags stay set, so close() still keeps the files concerned.
  write_failed_path_.clear();
  write_failed_error_ = 0;
}

void ScriptFiles::adopt(ScriptFileKind kind, FILE* file) {
  // Adopting the stream already held must not close it; a different one replaces the old stream,
  // which is closed first. From here on the adopted stream is closed by this class.
  if (files_[kind] != file) close_file(kind);
  files_[kind] = file;
}

void ScriptFiles::suspend() {
  // Unlike close(), this writes no end lines and deletes no empty files, because a waiting caller
  // reopens its files on return.
  for (int k = 0; k < kScriptFileKinds; ++k) close_file(static_cast<ScriptFileKind>(k));
  expected_png_ = false;
  expected_pixels_.clear();
}
