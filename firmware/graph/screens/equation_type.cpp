// The Equation application's type screen: its background picture, the
// three types on F1 to F3, and an exit hook that leaves exact results off.
#include "firmware/graph/screens/graph_screens.h"
#include "firmware/graph/screens/screen_art.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/number/exact/exact_forms.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "registry/message_ids.h"

namespace {
constexpr int kTransparent = 0x20;
constexpr int kBlue = 1, kBlack = 0, kWhiteIndex = 7;
struct Choice {
  const char* key;
  int32_t message;
  int y;
};
constexpr Choice kChoices[] = {
    {"F1:", MSG_EQUATION_SIMULTANEOUS, 96}, {"F2:", MSG_EQUATION_POLYNOMIAL, 120}, {"F3:", MSG_EQUATION_SOLVER, 144}};
}  // namespace

void equation_type_screen() {
  // A background that does not draw leaves the work area white.
  if (pict_draw_work_area(&kEquationTypeBackground) != 0) disp_clear_work_area(kWhiteIndex);
  msg_print_xy(0, 0, MSG_EQUATION, kTransparent, kBlue, 0);
  msg_print_xy(0, 72, MSG_SELECT_TYPE, kTransparent, kBlack, 0);
  for (const Choice& c : kChoices) {
    const int end = disp_print_xy_transparent(0, c.y, c.key, kBlack);
    msg_print_xy(0, c.y, c.message, kTransparent, kBlack, end);
  }
  kern_set_exit_hook(num_exact_exit_hook);
}
