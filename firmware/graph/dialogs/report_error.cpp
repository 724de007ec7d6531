// The one way a graph screen reports an error.
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/exam/exam.h"
#include "firmware/graph/dialogs/graph_dialogs.h"

namespace {
constexpr int kExamination = 95;
}  // namespace

void gscr_report_error(int code) {
  if (code == 0) return;
  if (code == kExamination)
    popup_stack_guard(0);
  else
    err_report(static_cast<uint32_t>(code));
}
