// STAND-INS until the statistical graph screen and the function memories
// land; see standin_ledit_services.h.
#include "firmware/sheetapp/listedit/standin_ledit_services.h"

namespace {
constexpr int kNothingDrawn = -21, kCancelled = -2;
}  // namespace

int sgraph_stat_command(uint32_t, int) { return kNothingDrawn; }
int fmem_recall_popup() { return kCancelled; }
int fmem_popup_input(char*, int, int*) { return kCancelled; }
