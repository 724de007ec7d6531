// orvantis-probe exam: the examination mode's barred records, elapsed-time
// texts and screen-save choice; and the scene exam-region, the whole
// simulator started in a chosen host region.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "firmware/boot/install_list.h"
#include "firmware/exam/exam.h"
#include "firmware/kernel/boot/kernel.h"
#include "firmware/kernel/main_menu/app_table.h"
#include "host/core/host_settings.h"
#include "tools/orvantis-probe/probe.h"

namespace {
// A whole decimal number within [lo, hi].
bool number(const std::string& s, long long lo, long long hi, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtoll(s.c_str(), &end, 10);
  return *end == 0 && out >= lo && out <= hi;
}

// exam barred [REGION]: "I FOLDER barred=B" for every record.
int barred(const ProbeArgs& args) {
  long long region = REGION_FRANCE;
  if (args.size() > 2 || (args.size() == 2 && !number(args[1], 0, 3, region))) return probe_usage("exam");
  host_region = static_cast<uint32_t>(region);
  for (uint16_t i = 0; i < kAppRecords; ++i)
    std::printf("%u %s barred=%u\n", i, g_app_table[i].folder ? g_app_table[i].folder : "-", kern_app_barred_in_exam(i));
  return 0;
}

// exam elapsed T...: "T text more=M".
int elapsed(const ProbeArgs& args) {
  if (args.size() < 2) return probe_usage("exam");
  for (size_t i = 1; i < args.size(); ++i) {
    long long t;
    if (!number(args[i], -(1LL << 40), 1LL << 40, t)) return probe_usage("exam");
    char text[16];
    bool more = false;
    exam_elapsed_text(t, text, &more);
    std::printf("%lld %s more=%d\n", t, text, more ? 1 : 0);
  }
  return 0;
}

// exam choice FREE FULL LOCK: how the entry saves the screen.
int choice(const ProbeArgs& args) {
  long long free, full, lock;
  if (args.size() != 4 || !number(args[1], 0, 0x7FFFFFFF, free) || !number(args[2], 0, 1, full) ||
      !number(args[3], 0, 0xFFFF, lock))
    return probe_usage("exam");
  ExamSaveChoice c = exam_save_choice(static_cast<int32_t>(free), static_cast<uint8_t>(full),
                                      static_cast<uint16_t>(lock));
  std::printf("mode=%u full=%u buffer=%d force=%u save=%s\n", c.mode, c.full, c.buffer, c.force,
              c.kernel_screen ? "kernel-screen" : c.buffer ? "buffer" : c.mode ? "popup-stack" : "none");
  return 0;
}

int exam(const ProbeArgs& args) {
  if (args.empty()) return probe_usage("exam");
  if (args[0] == "barred") return barred(args);
  if (args[0] == "elapsed") return elapsed(args);
  if (args[0] == "choice") return choice(args);
  return probe_usage("exam");
}
ProbeCommand reg("exam", exam, "barred [REGION] | elapsed T... | choice FREE FULL LOCK");

// The headless host sets region 2 from the command line; the scene puts the
// chosen region in before the kernel starts.
uint32_t g_scene_region = REGION_FRANCE;
void region_entry() {
  host_region = g_scene_region;
  kern_thread_entry();
}
FirmwareEntryFn prepare_region(const ProbeArgs& own) {
  long long region;
  if (own.size() != 1 || !number(own[0], 0, 3, region)) return nullptr;
  g_scene_region = static_cast<uint32_t>(region);
  return region_entry;
}
ProbeScene reg_region("exam-region", prepare_region, "REGION [headless options]");
}  // namespace
