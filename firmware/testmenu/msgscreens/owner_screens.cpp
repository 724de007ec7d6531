// The other layers' screens behind the builders' cases.
#include "firmware/testmenu/msgscreens/owner_screens.h"

#include "firmware/capture/capture.h"
#include "firmware/equation/equation.h"
#include "firmware/graph/fmem/fmem.h"
#include "firmware/graph/funclist/funclist.h"
#include "firmware/graph/funclist_linear/funclist_linear.h"
#include "firmware/graph/screens/graph_screens.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/link/settings/link_settings.h"
#include "firmware/noterra/doccmd/notr_doccmd.h"
#include "firmware/noterra/lineedit/notr_lineedit.h"
#include "firmware/python/progedit/progedit.h"
#include "firmware/python/proglist/proglist.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/sheetapp/matedit/medit.h"
#include "firmware/statapp/form/stat_form.h"
#include "firmware/statgraph/autowin/sgraph_autowin.h"
#include "firmware/system_screens/screenhelp/screenhelp.h"
#include "firmware/testmenu/msgframe/msgframe.h"
#include "firmware/testmenu/msgscreens/msg_screen_parts.h"
#include "registry/message_ids.h"

namespace {
// Connects message cases to the screens of other applications in two ways. A screen that only
// draws is handed to msgtest_drawn, or is followed by a key wait here; a dialog that reads its own
// keys is called directly, and the function returns when it does. Results go into locals or are
// ignored, and the return value is always 1, so a caller cannot tell which answer was given. What
// a dialog does by itself on a key still takes effect.
constexpr int kVectors = 2;  // the editor's vector mode
}  // namespace

int msgtest_dyna_speeds(int) { return msgtest_drawn(dyna_speed_screen); }

int msgtest_list_memory(int) {
  graph_ask_number_1_26();
  return 1;
}

int msgtest_conics_forms(int) { return msgtest_drawn(conics_form_list_screen); }

int msgtest_delete_table(int) {
  popup_delete_table();
  return 1;
}

int msgtest_equation_types(int) {
  // The hooks are saved before the screen registers its own and restored before the key wait, not
  // after it. While the test waits, the Equation application's hook is therefore no longer in
  // place, and leaving from there does not run it.
  const KernExitHooks saved = kern_exit_hooks_save();
  equation_type_screen();
  kern_exit_hooks_restore(saved);
  msgtest_wait_key();
  return 1;
}

int msgtest_cable_type(int) {
  // Nothing is saved around this call or the next two selection screens, unlike the connection
  // rows, which put their settings back: a choice made here is left as the screen leaves it.
  link_cable_type_screen();
  return 1;
}

int msgtest_wakeup(int) {
  link_wakeup_screen();
  return 1;
}

int msgtest_capture_mode(int) {
  link_capture_mode_screen();
  return 1;
}

int msgtest_card_screen(int) { return msgtest_drawn(fls_draw_card_screen); }

int msgtest_simultaneous(int) {
  eq_simul_entry();
  return 1;
}

int msgtest_usb_tips(int) { return msgtest_drawn(usb_tips_screen); }

int msgtest_terminated(int) {
  link_terminated_popup();
  return 1;
}

int msgtest_function_list(int) {
  // The list is drawn first and the title asked for afterwards; an answer of 0 from the title call
  // means the title row still needs its text.
  graph_func_list_draw_app(1, 0, 1, 0);
  // Outside a graph application the list has no title of its own.
  if (graph_func_list_draw_title() == 0) msg_print_xy(0, 0, MSG_GRAPH_FUNC, 0, 0, 0);
  msgtest_wait_key();
  return 1;
}

int msgtest_transmit_question(int) {
  link_transmit_confirm();
  return 1;
}

int msgtest_capture_store(int) {
  capture_dialog();
  return 1;
}

int msgtest_memory_manager(int) { return msgtest_drawn(fls_draw_memory_menu); }

int msgtest_delete_matrix(int) {
  medit_confirm_delete_matrix();
  return 1;
}

int msgtest_delete_all_matrices(int) {
  medit_confirm_delete_all_matrices();
  return 1;
}

int msgtest_delete_vector(int) {
  // Vectors use the general question with a mode argument, while the two matrix questions above
  // have calls of their own that take none. The same constant serves the delete-all question.
  medit_confirm_delete(kVectors);
  return 1;
}

int msgtest_delete_all_vectors(int) {
  medit_confirm_delete_all(kVectors);
  return 1;
}

int msgtest_graph_memory(int) {
  graph_memory_store_popup();
  return 1;
}

int msgtest_matrix_size(int) {
  // The popup writes the chosen size through these pointers, so both need real storage even though
  // the size is not used.
  uint8_t m = 0, n = 0;
  notr_ask_matrix_size(&m, &n);
  return 1;
}

int msgtest_delete_coefficients(int) {
  eq_confirm_delete();
  return 1;
}

int msgtest_delete_program(int) {
  // The argument picks the question: 1 asks about a single program, 2 about all of them.
  pyapp_confirm_program_delete(1);
  return 1;
}

int msgtest_delete_all_programs(int) {
  constexpr int kAllPrograms = 2;
  pyapp_confirm_program_delete(kAllPrograms);
  return 1;
}

int msgtest_histogram_setting(int) {
  // Value-initialised, so the popup starts from zeros and not from whatever lay on the stack.
  BcdReal start{}, width{};
  sgraph_hist_setting_popup(&start, &width);
  return 1;
}

int msgtest_select_matrix(int) {
  int matrix = 0;
  stat_select_matrix(&matrix);
  return 1;
}

int msgtest_delete_line(int) {
  // The answer is dropped, and nothing here acts on it, so even a yes leaves the line in place.
  notr_confirm(kNotrConfirmDeleteLine);
  return 1;
}

int msgtest_colour_command(int) {
  // Receives the command picked in the panel; it starts at 0 and ends with the call.
  uint32_t token = 0;
  pedit_colour_command(&token);
  return 1;
}
