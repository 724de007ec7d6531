// STAND-INS until the statistical graph screen lands; see
// standin_ledit_services.h.
#include "firmware/sheetapp/listedit/standin_ledit_services.h"

namespace {
constexpr int kNothingDrawn = -21;
}  // namespace

int sgraph_stat_command(uint32_t, int) { return kNothingDrawn; }
