/*
 * Sorts arguments into switches and parameters, then turns the switches into shared atomics and a
 * returned ViewSwitches. The split must come first, since matching expects names without their
 * leading mark. Order counts: the first switch picks the mode, later ones the options.
 */
#include "host/core/host_settings.h"

#include "platform/clock.h"

std::atomic<uint32_t> host_region{REGION_FRANCE};
std::atomic<uint32_t> host_addin_tabulon{1};
std::atomic<uint32_t> host_addin_3dgraph{1};
std::atomic<uint32_t> host_builtin_python{1};
std::atomic<uint32_t> host_exam_state{EXAM_NORMAL};
std::atomic<int64_t> host_exam_start_time{0};
std::atomic<uint32_t> host_eval_playback{0};
std::atomic<uint32_t> host_automation_flag{0};

CommandLine host_split_command_line(const std::vector<std::string>& args) {
  CommandLine cl;
  // "-exam" is stored as "exam", while a lone "-" becomes an empty switch that still takes a
  // position.
  for (const auto& a : args) {
    // No switch name holds a "/", so "/home/..." is an absolute path.
    if (!a.empty() && (a[0] == '/' || a[0] == '-') && a.find('/', 1) == std::string::npos)
      cl.switches.push_back(a.substr(1));
    else
      cl.parameters.push_back(a);
  }
  return cl;
}

ViewSwitches host_apply_switches(const std::vector<std::string>& switches) {
  ViewSwitches v;
  // Reset first, so a repeated call keeps no mode from the previous one; host_exam_start_time is
  // not reset.
  host_exam_state = EXAM_NORMAL;
  host_region = REGION_FRANCE;
  host_eval_playback = 0;
  // Switches past the fourth are ignored, and DispOff in first place matches nothing.
  for (size_t i = 0; i < switches.size() && i < 4; ++i) {
    const std::string& s = switches[i];
    if (i == 0) {
      if (s == "a" || s == "agp" || s == "ag3" || s == "agp3" || s == "agpy") {
        v.eval_mode = 1;
        v.automation = true;
      } else if (s == "s" || s == "sgp" || s == "sg3" || s == "sgp3" || s == "sgpy") {
        v.auto_run = true;
        host_eval_playback = 1;
      } else if (s == "before_exam") {
        host_exam_state = EXAM_ENTERING;
      } else if (s == "exam") {
        host_exam_state = EXAM_ON;
        host_exam_start_time = plat_time_now();
      }
    } else {
      if (s == "HtmlNotOpen") v.html_report = false;
      if (s == "DispOff") v.display_off = true;
      if (s == "BmpSave") v.bmp_save = true;
    }
  }
  host_addin_tabulon = 1;
  host_addin_3dgraph = 1;
  host_builtin_python = 1;
  return v;
}
