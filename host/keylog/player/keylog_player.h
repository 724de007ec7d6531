#pragma once
// The playback runner of an evaluation run: it plays a list of key-log
// scripts (or one script) into the firmware one key at a time. A playback
// thread only prepares the run; the first step and every later one run on
// the UI thread (the window's, or the headless driver's under its lock), so
// keys, records and steps keep one order. The built-in evaluator
// (evaluator/loopback_receive.h) reads and writes the members below.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/keylog/player/playback_start.h"
#include "host/keylog/report/error_report.h"
#include "host/keylog/script_key_table.h"
#include "host/keylog/script_reader.h"
#include "host/keylog/script_sender.h"
#include "host/keylog/scriptfiles/script_files.h"

// Answers of player_step.
enum PlayerStepResult : int { kStepStopped = -1, kStepKeySent = 1, kStepEndedClean = 2, kStepEndedNg = 3 };

enum class PlayerRunState { kIdle, kRunning, kStopped, kEnded };

struct KeyLogPlayerHost {
  // Hands a key command record (6 bytes) to the view at once (0x8075).
  std::function<void(const uint8_t* command, size_t length)> send_command;
  // Runs `step` later on the UI thread; called once, by the playback
  // thread: with the first step, or with nothing to do when the run cannot
  // start (state() then says so).
  std::function<void(std::function<void()> step)> post_step;
  // Opens the kept report for the user (may be empty).
  std::function<void(const std::u16string& report)> open_report;
};

// The receive state of the built-in evaluator.
struct EvalReceiveState {
  size_t expected = 0;  // full length of the record being taken apart (0: none yet)
  size_t data_length = 0;
  size_t answer_length = 0;    // L of the current answer record
  bool unknown_steps = false;  // an unknown record type steps the run on (set when prepared)
};

// Where the evaluator stands in the running script's capture files;
// forgotten whenever the script's files are opened.
struct EvalCapturePositions {
  int64_t replayed_number = 0;  // last screen record written, 0: none
  int64_t replayed_end = 0;     // file position after it
  int64_t expected_number = 0;  // last screen record read, 0: none
  int64_t expected_next = 0;    // file position after it
  int32_t last_answer = 0;      // last answer number written, 0: none
  int32_t last_other = 0;
};

class KeyLogPlayer {
 public:
  // player_create.
  explicit KeyLogPlayer(KeyLogPlayerHost host);
  ~KeyLogPlayer();  // player_destroy
  KeyLogPlayer(const KeyLogPlayer&) = delete;
  KeyLogPlayer& operator=(const KeyLogPlayer&) = delete;

  // Copies the record and starts the playback thread, which prepares the run
  // and posts the first step.
  void player_start(const PlaybackStartRecord& record);
  // On the thread that calls it: true when the run is ready for its first
  // step (everything is read, the report created); false when it cannot start.
  bool player_prepare();
  int player_step();
  bool player_next_script();
  void player_close_script();
  void player_destroy();

  PlayerRunState state() const { return state_; }
  // True from the first step until the run ends or stops: the evaluator
  // takes records only then (none reaches it while the run is prepared).
  bool accepts_records() const { return stepping_ && state_ == PlayerRunState::kRunning; }
  // False while the run is prepared, and for a run that could not start.
  bool has_stepped() const { return stepping_; }
  // 2 or 3 once the run has ended.
  int end_result() const { return end_result_; }
  const PlaybackStartRecord& start_record() const { return start_; }
  const std::vector<std::u16string>& script_list() const { return scripts_; }
  const std::vector<std::u16string>& path_errors() const { return path_errors_; }
  const std::u16string& report_path() const { return report_.path(); }
  // Why a run that stopped on its script stopped, naming the token and its
  // line: "unknown key \"[NOPE]\" on line 4 of PATH", or the file that could
  // not be made or written: "cannot create PATH: Is a directory", "cannot
  // write PATH: No space left on device"; a key refused because the key
  // table could not be read names the table: "cannot read the key table
  // PATH: Permission denied"; empty when no script error,
  // refused token or file stopped it.
  std::string stop_reason() const;
  // Why the run could not start ("cannot open PATH: No such file or
  // directory"); empty while it can.
  const std::string& start_failure() const { return start_failure_; }
  // The line a stopped run or one that could not start leaves on standard
  // error: "evaluation run stopped: REASON" or "evaluation run could not
  // start: REASON"; empty for a run that runs or ended.
  std::string failure_line() const;
  // The line of a run that ended with NG results: "evaluation run:
  // mismatches, see REPORT"; empty otherwise.
  std::string mismatch_line() const;
  // The line of an ended run whose list named scripts too long to play (they
  // were skipped, so the run has not passed): "evaluation run: N listed
  // scripts not played (path too long), see PATH-ERROR-FILE"; empty when
  // every listed script was played.
  std::string unplayed_line() const;
  // The history file's folder (default: the program's).
  void set_program_folder(const std::u16string& folder) { program_folder_ = folder; }
  // Waits of the run (1,000 ms and 20 ms); skipped on the virtual clock.
  static void pause_ms(uint32_t ms);

  // State the built-in evaluator shares.
  ScriptKeyTable keys;
  ScriptCaptureState captures;
  ScriptFiles files;
  EvalReceiveState receive;
  EvalCapturePositions positions;
  ScriptSender sender{keys, captures, [this](const uint8_t* c, size_t n) { send(c, n); }};
  ScriptReader reader{captures, reader_hooks()};

 private:
  ScriptReader::Hooks reader_hooks();
  void send(const uint8_t* command, size_t length);
  bool read_list();
  // Creates the run's error report unless one is open; false (the start
  // failure noted) when it cannot be made.
  bool create_report(const std::u16string& path);
  // Opens the caller's or the called script's files; a failure stops the run.
  void reopen_files(const std::u16string& script, ScriptOpenKind kind);
  void note_ng(const std::u16string& script);
  // Takes the first failed write of the script's files or the report as
  // the reason the run stops; true while nothing has failed.
  bool writes_ok();
  int stop();
  // The path-error and history files: a failure to write them is said on
  // standard error and is no failure of the run.
  void write_path_errors(const std::vector<std::u16string>& paths);
  void write_history(const std::u16string& history);
  void convert_captures();
  int end_run();
  void reset_script_state();

  KeyLogPlayerHost host_;
  PlaybackStartRecord start_;
  std::thread thread_;
  std::atomic<PlayerRunState> state_{PlayerRunState::kIdle};
  std::atomic<int> end_result_{0};
  std::atomic<bool> stepping_{false};
  ErrorReport report_;
  std::u16string program_folder_;
  std::vector<std::u16string> scripts_;  // the scripts to play
  std::vector<int> script_source_;       // index of the list or log file naming each
  std::vector<std::u16string> started_;  // the started list or log paths
  std::vector<std::u16string> path_errors_;
  std::u16string path_errors_file_;  // where path_errors_ were written
  bool any_ng_ = false;              // a script of the run had an NG result
  long script_index_ = -1;
  std::u16string finished_captures_;  // replayed capture file of the script that ended
  std::string files_failure_;         // a script's file or the report that could not be made, opened or written
  std::string start_failure_;
  int key_table_error_ = 0;  // why the key table could not be read, 0: it was
};
