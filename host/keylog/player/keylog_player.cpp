// Preparing an evaluation run and stepping through its scripts.
#include "host/keylog/player/keylog_player.h"

#include <cerrno>

#include "host/keylog/capturefile/capture_png.h"
#include "host/keylog/player/player_list.h"
#include "host/keylog/report/error_folder.h"
#include "host/keylog/report/run_lists.h"
#include "host/keylog/report/run_warning.h"
#include "host/keylog/script_paths.h"
#include "host/keylog/script_text_file.h"
#include "host/keylog/scriptfiles/player_open_script.h"
#include "platform/clock.h"
#include "platform/paths.h"

KeyLogPlayer::KeyLogPlayer(KeyLogPlayerHost host) : host_(std::move(host)) {}

KeyLogPlayer::~KeyLogPlayer() { player_destroy(); }

void KeyLogPlayer::pause_ms(uint32_t ms) {
  // Host waits never move the virtual clock, so there they would only slow the run.
  if (plat_clock_mode() != ClockMode::Virtual) plat_host_wait_ms(ms);
}

ScriptReader::Hooks KeyLogPlayer::reader_hooks() {
  ScriptReader::Hooks h;
  h.next_script = [this] { return player_next_script(); };
  h.on_call = [this](const std::u16string& path) { reopen_files(path, ScriptOpenKind::kCalled); };
  h.on_return = [this](const std::u16string& finished) {
    if (reader.ng()) note_ng(finished);
    reopen_files(reader.script_path(), ScriptOpenKind::kReturned);
  };
  return h;
}

void KeyLogPlayer::send(const uint8_t* command, size_t length) {
  if (host_.send_command) host_.send_command(command, length);
}

void KeyLogPlayer::reset_script_state() { positions = EvalCapturePositions{}; }

void KeyLogPlayer::reopen_files(const std::u16string& script, ScriptOpenKind kind) {
  reset_script_state();
  if (files.open(script, kind)) {
    writes_ok();  // the start lines of a called script's result text
    return;
  }
  if (!files_failure_.empty()) return;
  // A returning caller's files exist already: they are opened, not made.
  const char* doing = kind == ScriptOpenKind::kReturned ? "cannot open" : "cannot create";
  files_failure_ = keylog_file_failure(doing, files.failed_path(), files.failed_error());
}

void KeyLogPlayer::note_ng(const std::u16string& script) {
  any_ng_ = true;
  if (report_.is_open()) report_.add_script(keylog_path_folder(script), script);
  writes_ok();
}

bool KeyLogPlayer::writes_ok() {
  if (files_failure_.empty()) {
    if (report_.write_error() != 0)
      files_failure_ = keylog_file_failure("cannot write", report_.path(), report_.write_error());
    else if (files.write_failed())
      files_failure_ = keylog_file_failure("cannot write", files.write_failed_path(), files.write_failed_error());
  }
  return files_failure_.empty();
}

int KeyLogPlayer::stop() {
  // What the stopped script made and never wrote into goes, as at its end;
  // the report stays open as it is.
  files.close_stopped();
  state_ = PlayerRunState::kStopped;
  return kStepStopped;
}

void KeyLogPlayer::convert_captures() {
  if (start_.a.keep_bitmaps || finished_captures_.empty()) return;
  const CaptureConversion png = capture_to_png(keylog_utf8(finished_captures_));
  if (png.error != 0)
    eval_warn(keylog_file_failure("cannot write the PNG picture of", finished_captures_, png.error) +
              "; the capture file stays");
  finished_captures_.clear();
}

void KeyLogPlayer::write_path_errors(const std::vector<std::u16string>& paths) {
  if (paths.empty()) return;
  if (!player_write_path_errors(paths, plat_time_now(), &path_errors_file_))
    eval_warn(keylog_file_failure("cannot write the path-error file", path_errors_file_, errno));
}

void KeyLogPlayer::write_history(const std::u16string& history) {
  if (!player_write_history(history, started_))
    eval_warn(keylog_file_failure("cannot write the history file", history, errno));
}

void KeyLogPlayer::player_start(const PlaybackStartRecord& record) {
  start_ = record;
  state_ = PlayerRunState::kRunning;
  thread_ = std::thread([this] {
    if (!player_prepare()) {
      state_ = PlayerRunState::kStopped;
      // The UI thread learns of it as it would of a first step.
      if (host_.post_step) host_.post_step([] {});
      return;
    }
    pause_ms(1000);
    // The first step runs where every later one does; the thread ends here.
    if (host_.post_step) host_.post_step([this] { player_step(); });
  });
}

bool KeyLogPlayer::player_prepare() {
  scripts_.clear();
  script_source_.clear();
  path_errors_.clear();
  path_errors_file_.clear();
  any_ng_ = false;
  script_index_ = -1;
  files_failure_.clear();
  files.clear_write_failure();
  start_failure_.clear();
  receive = EvalReceiveState{};
  receive.unknown_steps = true;
  captures = ScriptCaptureState{};
  reset_script_state();
  const std::u16string& list = start_.a.list;
  if (!player_path_fits(list)) {
    write_path_errors({list});
    start_failure_ = "the path is too long for its file names: " + keylog_utf8(list);
    return false;
  }
  eval_make_errors_folder();
  if (program_folder_.empty()) program_folder_ = keylog_utf16(plat_program_dir());
  const std::u16string history = eval_history_path(program_folder_, start_.a.program);
  key_table_error_ = player_load_key_table(start_.a.key_table, &keys);
  const size_t n = list.size();
  const bool is_list = n >= 4 && keylog_equal_nocase(list.substr(n - 4), u".lst");
  if (is_list) {
    PlayerListResult read = player_read_list(list, &scripts_, &path_errors_, &start_failure_);
    if (read == PlayerListResult::kUnreadable || read == PlayerListResult::kMissingScript) return false;
    script_source_.assign(scripts_.size(), static_cast<int>(started_.size()));
    write_path_errors(path_errors_);
    started_.push_back(list);
    if (!create_report(eval_report_path_list(plat_time_now()))) return false;
    if (scripts_.empty()) {
      start_failure_ = "no script to play in " + keylog_utf8(list);
      return false;
    }
    write_history(history);
  } else {
    scripts_.push_back(list);
    script_source_.push_back(static_cast<int>(started_.size()));
    started_.push_back(list);
    write_history(history);
    if (!create_report(eval_report_path_log(plat_time_now_ms()))) return false;
  }
  player_close_script();
  return true;
}

bool KeyLogPlayer::create_report(const std::u16string& path) {
  if (report_.is_open() || report_.create(path)) return true;
  start_failure_ = keylog_file_failure("cannot create", path, errno);
  return false;
}

int KeyLogPlayer::player_step() {
  stepping_ = true;
  // A result that could not be written since the last step stops the run
  // before the next key.
  if (!writes_ok()) return stop();
  std::u16string token;
  const bool got = reader.player_next_token(&token);
  if (!writes_ok()) return stop();
  if (!got) {
    // The end of the last script ends the run; a script error stops it, and
    // so does a script whose files could not be made or written (above),
    // wherever it stands in the list: its results are missing, so the run
    // has not passed.
    const long count = static_cast<long>(scripts_.size());
    if (reader.stop() == ScriptStop::kNone && script_index_ >= count - 1) return end_run();
    return stop();
  }
  if (!sender.player_send_token(token)) return stop();
  return kStepKeySent;
}

std::string KeyLogPlayer::stop_reason() const {
  std::string what;
  std::u16string token;
  if (!files_failure_.empty()) return files_failure_;
  if (reader.stop() != ScriptStop::kNone) {
    what = keylog_stop_name(reader.stop());
    token = reader.stop_token();
  } else if (sender.refusal() != ScriptSender::Refusal::kNone) {
    // With no table every key name is refused: the table is the reason.
    if (key_table_error_ != 0)
      return keylog_file_failure("cannot read the key table", start_.a.key_table, key_table_error_);
    what = sender.refusal() == ScriptSender::Refusal::kBadCapture ? "bad capture number" : "unknown key";
    token = sender.refused_token();
  } else {
    return {};
  }
  std::string text = what;
  if (!token.empty()) text += " \"" + keylog_utf8(token) + "\"";
  return text + " on line " + std::to_string(reader.line_number()) + " of " + keylog_utf8(reader.script_path());
}

std::string KeyLogPlayer::failure_line() const {
  if (state_ != PlayerRunState::kStopped) return {};
  const std::string reason = has_stepped() ? stop_reason() : start_failure_;
  const std::string head = has_stepped() ? "evaluation run stopped" : "evaluation run could not start";
  return reason.empty() ? head : head + ": " + reason;
}

std::string KeyLogPlayer::mismatch_line() const {
  if (state_ != PlayerRunState::kEnded || end_result_ != kStepEndedNg) return {};
  return "evaluation run: mismatches, see " + keylog_utf8(report_.path());
}

std::string KeyLogPlayer::unplayed_line() const {
  if (state_ != PlayerRunState::kEnded || path_errors_.empty()) return {};
  const size_t n = path_errors_.size();
  return "evaluation run: " + std::to_string(n) + (n == 1 ? " listed script" : " listed scripts") +
         " not played (path too long), see " + keylog_utf8(path_errors_file_);
}

int KeyLogPlayer::end_run() {
  player_close_script();
  if (!writes_ok()) return stop();
  convert_captures();
  // The NG results decide, not the report's size: a report line that could
  // not be written has stopped the run already.
  report_.finish(any_ng_);
  if (!writes_ok()) return stop();
  end_result_ = any_ng_ ? kStepEndedNg : kStepEndedClean;
  if (any_ng_ && start_.a.open_report && host_.open_report) host_.open_report(report_.path());
  state_ = PlayerRunState::kEnded;
  return end_result_;
}

bool KeyLogPlayer::player_next_script() {
  if (script_index_ >= 0 && reader.ng()) note_ng(reader.script_path());
  player_close_script();
  // A finished script whose results could not all be written ends the
  // run's playing here.
  if (!writes_ok()) return false;
  ++script_index_;
  convert_captures();
  if (script_index_ >= static_cast<long>(scripts_.size())) return false;
  reset_script_state();
  const std::u16string& script = scripts_[static_cast<size_t>(script_index_)];
  if (!player_open_script(reader, files, script, &files_failure_)) return false;
  finished_captures_ = files.names().path[kReplayedCaptures];
  return writes_ok();
}

void KeyLogPlayer::player_close_script() { files.close(); }

void KeyLogPlayer::player_destroy() {
  if (thread_.joinable()) thread_.join();
  player_close_script();
}
