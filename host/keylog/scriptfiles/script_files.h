#pragma once
// The open files of the running key-log script (see script_file_names.h):
// the expected ones are read when they exist, the replayed ones and the
// result text are made anew for a listed or called script and reopened at
// their ends when a call returns. This runner is their only writer.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/keylog/capturefile/capture_png.h"
#include "host/keylog/scriptfiles/script_file_names.h"

enum class ScriptOpenKind {
  kListed,    // a script of the list: replayed files emptied, start time noted
  kCalled,    // a "#call": replayed files emptied, the called start lines
  kReturned,  // the caller again after a call: nothing emptied, at the ends
};

class ScriptFiles {
 public:
  ScriptFiles() = default;
  ScriptFiles(const ScriptFiles&) = delete;
  ScriptFiles& operator=(const ScriptFiles&) = delete;
  ~ScriptFiles() { suspend(); }

  // Opens the family of `script`. False when a replayed file or the result
  // text cannot be made; every file is then closed, and failed_path() and
  // failed_error() name the file and the system's error.
  bool open(const std::u16string& script, ScriptOpenKind kind);
  // The end of a script's run: the result text gets its end lines and
  // closes, each capture file closes and is deleted when empty (expected
  // ones too, never one whose write failed), the decoded expected picture
  // is freed. A deletion that fails leaves the file and says so.
  void close();
  // Before a call and when a called script ends: every file closes as it
  // is, empty ones stay, the result text gets no end lines.
  void suspend();
  // The run stopped: the running script's files close as at its end
  // (close()), and the empty replayed files of the callers that wait for it
  // are deleted too, so no empty file is left where a result was meant.
  // Files whose write failed stay.
  void close_stopped();

  // Notes how a write, flush or close of the file of `kind` went (errno
  // holding the reason when `ok` is false); returns `ok`. The first failure
  // is kept across opens until clear_write_failure().
  bool note_write(ScriptFileKind kind, bool ok);
  bool write_failed() const { return write_failed_error_ != 0; }
  const std::u16string& write_failed_path() const { return write_failed_path_; }
  int write_failed_error() const { return write_failed_error_; }
  void clear_write_failure();

  FILE* file(ScriptFileKind kind) const { return files_[kind]; }
  // Puts `file` in the place of `kind` (the file replaced there on disk),
  // closing the one open there.
  void adopt(ScriptFileKind kind, FILE* file);
  bool is_open(ScriptFileKind kind) const { return files_[kind] != nullptr; }
  const ScriptFileNames& names() const { return names_; }
  const std::u16string& failed_path() const { return failed_path_; }
  int failed_error() const { return failed_error_; }
  // The start of the listed script that runs (seconds of the tool's clock).
  int64_t start_time() const { return start_time_; }

  // Expected screen captures: whether the file is a PNG, and its pixels
  // when it is one that decodes (empty otherwise).
  bool expected_is_png() const { return expected_png_; }
  const CaptureImage& expected_pixels() const { return expected_pixels_; }

 private:
  bool open_file(ScriptFileKind kind, ScriptOpenKind how);
  void load_expected_captures();
  // Closes the file of `kind`: a written one's flush and close are noted.
  // True when nothing failed.
  bool close_file(ScriptFileKind kind);
  // Before a call: remembers the caller's replayed files that were written
  // without a failure, for close_stopped().
  void note_waiting_caller();

  FILE* files_[kScriptFileKinds] = {};
  ScriptFileNames names_;
  int64_t start_time_ = 0;
  bool expected_png_ = false;
  CaptureImage expected_pixels_;
  std::u16string failed_path_;  // of the last open() that failed
  int failed_error_ = 0;
  bool failed_write_[kScriptFileKinds] = {};  // a write into the open file failed
  std::u16string write_failed_path_;          // the first failed write of the run
  int write_failed_error_ = 0;
  std::vector<std::vector<std::u16string>> waiting_replays_;  // per caller on the call stack
};
