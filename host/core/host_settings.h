#pragma once
// Settings the host hands to the firmware as plain words, and the reading of
// the program's command-line switches that sets them.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

enum RegionCode : uint32_t { REGION_GENERAL = 0, REGION_NORTH_AMERICA = 1, REGION_FRANCE = 2, REGION_CHINA = 3 };
enum ExamState : uint32_t { EXAM_NORMAL = 0, EXAM_ON = 1, EXAM_LEAVING = 2, EXAM_ENTERING = 3 };

extern std::atomic<uint32_t> host_region;
extern std::atomic<uint32_t> host_addin_tabulon;
extern std::atomic<uint32_t> host_addin_3dgraph;
extern std::atomic<uint32_t> host_builtin_python;
extern std::atomic<uint32_t> host_exam_state;
extern std::atomic<int64_t> host_exam_start_time;
extern std::atomic<uint32_t> host_eval_playback;
// The automation switch (the first of the "a" family): the firmware's timers
// refuse slots above 5 while it is set.
extern std::atomic<uint32_t> host_automation_flag;

// The view's own settings taken from the command line (used by the key-log tool).
struct ViewSwitches {
  int eval_mode = 0;        // 0 off, 1 playback, 2 recording
  bool automation = false;  // "a" family
  bool auto_run = false;    // "s" family
  bool html_report = true;  // cleared by HtmlNotOpen
  bool display_off = false; // DispOff
  bool bmp_save = false;    // BmpSave
};

// The command line split as the framework does: arguments with a leading
// "/" or "-" and no further "/" are switches (stored without it), the rest
// (absolute paths among them) are parameters.
struct CommandLine {
  std::vector<std::string> switches;
  std::vector<std::string> parameters;
};

CommandLine host_split_command_line(const std::vector<std::string>& args);

// Sets the host words from the switches exactly as the view does at
// construction (region 2, exam state, add-in words) and returns the view's part.
ViewSwitches host_apply_switches(const std::vector<std::string>& switches);
