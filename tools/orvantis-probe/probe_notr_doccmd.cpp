// The document-command ops of `scene notr`: `confirm KIND`, `ask-save`
// and `sizes CODE` answer as the popups do; `save CODE` saves as the
// commands 13 (save) and 14 (save as) do.
#include "tools/orvantis-probe/probe_notr_doccmd.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "firmware/noterra/doccmd/notr_doccmd.h"
#include "firmware/noterra/pack/notr_pack.h"
#include "firmware/storage/mainmem/mainmem.h"

namespace {
bool code_arg(const std::string& w, uint32_t* out) {
  char* end = nullptr;
  const long v = std::strtol(w.c_str(), &end, 10);
  if (w.empty() || *end || v < 0 || v > 65535) return false;
  *out = static_cast<uint32_t>(v);
  return true;
}
}  // namespace

int probe_notr_doccmd_op(const std::vector<std::string>& w) {
  const std::string& name = w[0];
  uint32_t code = 0;
  if (name == "confirm" && w.size() == 2 && code_arg(w[1], &code)) {
    std::printf("confirm -> %u\n", notr_confirm(code));
  } else if (name == "ask-save" && w.size() == 1) {
    std::printf("ask-save -> %u\n", notr_ask_save());
  } else if (name == "save" && w.size() == 2 && code_arg(w[1], &code)) {
    // The work buffer the kernel reserves when the notebook is entered.
    if (g_notr_work_slot == 0) g_notr_work_slot = mm_reserve_top_block();
    std::printf("save -> %u\n", notr_save_document(code));
  } else if (name == "sizes" && w.size() == 2 && code_arg(w[1], &code)) {
    notr_show_sizes(code);
    std::printf("sizes -> 0\n");
  } else {
    return -1;
  }
  return 0;
}
