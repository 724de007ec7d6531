// Message screens 201-401: list-editor popups, statistics-command names,
// the program list, the Finance menus, the table, System-application and
// communication texts.
#include <iterator>

#include "firmware/finance/memory/fina_memory.h"
#include "firmware/financeapp/screens/fina_screens.h"
#include "firmware/graph/funclist/funclist.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/sheetapp/listinput/list_input.h"
#include "firmware/testmenu/msgscreens/msg_cases.h"
#include "firmware/testmenu/msgscreens/msg_screen_parts.h"
#include "firmware/testmenu/msgscreens/msgscreens.h"
#include "firmware/testmenu/msgscreens/owner_screens.h"
#include "registry/message_ids.h"

namespace {
// Presents the messages of its range on screens that imitate their normal use, driven by the table
// kCases that msgtest_screens_201 passes to msgcase_run. The Finance screens share one rule:
// fina_mem_ensure runs before anything is drawn. Both Finance menu pages go through finance_page,
// which pairs key names with item messages, and the second page is visible outside so that other
// code can call it too. The remaining handlers draw a prompt with a sample field, or open a dialog
// and return when it does.
constexpr int kBandMode = 32;
// A field of eight blanks between brackets, shared by the password and the name prompts so that
// both look alike.
constexpr char kNameField[] = "[        ]";

// The id is ignored: the whole group 204-208 is shown by the one dialog, which is opened with the
// code 33.
int sort_descending(int) {
  constexpr uint32_t kSortDescending = 33;
  ledit_sort_dialog(kSortDescending);
  return 1;
}

int password(int) {
  // The title at y 48 lies in text row 3, as rows are 24 pixels apart, and the field in row 4 is
  // directly below it.
  msg_print_xy(0, 48, MSG_PASSWORD, kBandMode, 0, 0);
  msgtest_field(1, 4, kNameField);
  msgtest_wait_key();
  return 1;
}

int name_field(int id) {
  // Message 245 is printed in band mode, while 246 is printed plain with column 21 as its limit.
  // Both keep the field in row 2.
  if (id == 245)
    msg_print_xy(0, 0, id, kBandMode, 0, 0);
  else
    msg_print_xy(21, 0, id, 0, 0, 0);
  msgtest_field(1, 2, kNameField);
  msgtest_wait_key();
  return 1;
}

int ruled_rows(int) {
  msg_print_xy(21, 0, MSG_SEARCH_TITLE, 0, 0, 0);
  msg_print_xy(21, 24, MSG_BLANK_248, 0, 0, 0);
  // The two messages take rows 1 and 2, so the rules in rows 3 and 5 lie below them and enclose
  // the empty row 4.
  msgtest_field(1, 3, "---------------------");
  msgtest_field(1, 5, "---------------------");
  msgtest_wait_key();
  return 1;
}

// The Finance menu pages: the title with a band, then "F1:" .. rows.
void finance_page(int32_t title, const char* const* keys, const int32_t* items, int count) {
  // Comes before any drawing, as in finance_form, so that the Finance memory is there before the
  // page uses the screen.
  fina_mem_ensure();
  msg_print_xy(0, 0, title, kBandMode, 0, 0);
  for (int i = 0; i < count; ++i) {
    msgtest_field(1, i + 2, keys[i]);
    // Item i shares a line with its key: for i = 0 the field row is 2 and y is 24, which is the
    // same row. The 54 is the starting x, three cells of 18 pixels, just past a key name such as
    // "F1:".
    msg_print_xy(21, 24 * (i + 1), items[i], 0, 0, 54);
  }
  msgtest_wait_key();
}
// Shows the same full page for 285, its title, and for the items 287-292.
int finance_page_1(int) {
  static const char* const kKeys[6] = {"F1:", "F2:", "F3:", "F4:", "F5:", "F6:"};
  static constexpr int32_t kItems[6] = {MSG_NO_TEXT_287, MSG_NO_TEXT_288, MSG_NO_TEXT_289,
                                        MSG_NO_TEXT_290, MSG_NO_TEXT_291, MSG_NO_TEXT_292};
  finance_page(MSG_NO_TEXT_285, kKeys, kItems, 6);
  return 1;
}

}  // namespace

// Defined between the two unnamed namespaces, so it can call the private finance_page and still be
// seen by other source files.
int msgtest_finance_page_2(int) {
  // There is no F5 on this page, so "F6:" is the fifth entry and stands in row 6, right under
  // "F4:". Its item, message 292, is the same as on the first page.
  static const char* const kKeys[5] = {"F1:", "F2:", "F3:", "F4:", "F6:"};
  static constexpr int32_t kItems[5] = {MSG_NO_TEXT_293, MSG_NO_TEXT_294, MSG_NO_TEXT_790, MSG_NO_TEXT_791,
                                        MSG_NO_TEXT_292};
  finance_page(MSG_NO_TEXT_286, kKeys, kItems, 5);
  return 1;
}

namespace {
// A Finance form after "fina_mem" is made sure of, then a key.
int finance_form(int id) {
  fina_mem_ensure();
  // Message 296 has no case, as kCases gives it a row of its own. The default is therefore reached
  // by 301 alone.
  switch (id) {
    case 295:
      fina_screen_simple();
      break;
    case 297:
      fina_screen_cash();
      break;
    case 298:
      fina_draw_title_amortization();
      break;
    case 299:
      fina_screen_conversion();
      break;
    case 300:
      fina_screen_cost();
      break;
    default:
      fina_screen_days(2);
      break;
  }
  msgtest_wait_key();
  return 1;
}

int function_type(int) {
  msg_print_xy(21, 0, MSG_GRAPH_TO_TABLE, 0, 0, 0);
  msgtest_field(15, 1, ":");
  // The name is looked up from the current graph type in the setup record, so what stands after
  // the colon depends on the setting in force.
  msgtest_field(16, 1, graph_func_type_name(g_setup_record[SETUP_GRAPH_TYPE]));
  msgtest_wait_key();
  return 1;
}

// Codes 53-59, 50-52 and 61-81 in the order of their names.
int command_title(int id) {
  // The three ranges use different offsets: 253 gives 53, 260 gives 50 and 263 gives 61. Code 60
  // is never produced, and an id outside the kCases row 253-283 would give a code that this
  // mapping was not made for.
  const int code = id <= 259 ? id - 200 : id <= 262 ? id - 210 : id - 202;
  return msgtest_command_title(static_cast<uint32_t>(code));
}

// The id of the message that ends each of the popups 209 to 222, placed after their own lines.
constexpr int32_t kPrompt = 1477;

// The rows lie in rising order from 201 to 401 and leave no id out. A title and its items can have
// separate rows with the same handler, such as 285 and 287-292, because 286 between them belongs
// to the other page. Where an id list holds a number from outside its row, as 7 in the row
// 211-212, that message is shown along with the tested ones.
constexpr MsgCase kCases[] = {
    mc_call(201, 203, MF_GROUP, msgtest_delete_coefficients),
    mc_call(204, 208, MF_GROUP, sort_descending),
    mc_popup(209, 210, MF_GROUP, 3, 209, 210, kPrompt),
    mc_popup(211, 212, MF_GROUP, 4, 7, 211, 212, kPrompt),
    mc_popup(213, 214, MF_GROUP, 4, 7, 213, 214, kPrompt),
    mc_popup(215, 216, MF_GROUP, 4, 7, 215, 216, kPrompt),
    mc_popup(217, 218, MF_GROUP, 4, 7, 217, 218, kPrompt),
    mc_popup(219, 220, MF_GROUP, 4, 7, 219, 220, kPrompt),
    mc_popup(221, 222, MF_GROUP, 4, 7, 221, 222, kPrompt),
    mc_call(223, 224, MF_GROUP, msgtest_delete_list),
    mc_self(225, 237),
    mc_call(238, 238, 0, msgtest_function_list),
    mc_call(239, 240, MF_GROUP, msgtest_histogram_setting),
    mc_text(241, 241, MF_BAND, 1, 241, 1),
    mc_text(242, 242, 0, 1, 242, 4),
    mc_text(243, 243, 0, 1, 243, 1),
    mc_call(244, 244, 0, password),
    mc_call(245, 246, 0, name_field),
    mc_call(247, 248, MF_GROUP, ruled_rows),
    mc_call(249, 250, MF_GROUP, msgtest_delete_program),
    mc_call(251, 252, MF_GROUP, msgtest_delete_all_programs),
    mc_call(253, 283, 0, command_title),
    mc_call(284, 284, 0, msgtest_conics_forms),
    mc_call(285, 285, 0, finance_page_1),
    mc_call(286, 286, 0, msgtest_finance_page_2),
    mc_call(287, 292, MF_GROUP, finance_page_1),
    mc_call(293, 294, MF_GROUP, msgtest_finance_page_2),
    mc_call(295, 295, 0, finance_form),
    mc_self(296, 296),
    mc_call(297, 301, 0, finance_form),
    mc_self(302, 302),
    mc_call(303, 303, 0, function_type),
    mc_kind(304, 304, MC_NO_DATA, 0, 0),
    mc_self(305, 306),
    mc_rows(307, 308, 307, 308),
    mc_call(309, 310, MF_GROUP, msgtest_delete_table),
    mc_call(311, 311, 0, msgtest_system_manager),
    mc_kind(312, 314, MC_POPUP3, MF_GROUP, 0, 312, 313, 314),
    mc_call(315, 317, MF_GROUP, msgtest_system_manager),
    mc_text(318, 318, MF_BAND, 1, 318, 1),
    mc_popup(319, 320, MF_GROUP, 2, 319, 320),
    mc_call(321, 322, MF_GROUP, msgtest_capture_store),
    mc_popup(323, 324, MF_GROUP, 2, 323, 324),
    mc_popup(325, 326, MF_GROUP, 2, 325),
    mc_popup(327, 328, MF_GROUP, 2, 327, 328),
    mc_self(329, 330),
    mc_kind(331, 333, MC_POPUP3, MF_GROUP, 0, 331, 332, 333),
    mc_text(334, 334, MF_CLIP, 1, 334, 4),
    mc_call(335, 339, MF_GROUP, msgtest_reset_menu),
    mc_call(340, 340, 0, msgtest_free_bytes),
    mc_call(341, 341, 0, msgtest_reset_setup),
    mc_call(342, 342, 0, msgtest_reset_main_memory),
    mc_kind(343, 343, MC_NO_DATA, 0, 0),
    mc_call(344, 344, 0, msgtest_reset_addins),
    mc_call(345, 345, 0, msgtest_reset_main_memory),
    mc_call(346, 346, 0, msgtest_initialize_all),
    mc_call(347, 347, 0, msgtest_format_card),
    mc_call(348, 348, 0, msgtest_free_bytes),
    mc_kind(349, 352, MC_RUN, 0, 0),
    mc_text(353, 353, MF_BAND, 1, 353, 1),
    mc_kind(354, 356, MC_POPUP3, MF_GROUP | MF_POPUP, 0, 354, 355, 356),
    mc_standin(357, 357, 0, "table_value_input_screen"),
    mc_kind(358, 362, MC_RUN, 0, 0),
    mc_call(363, 364, MF_GROUP, msgtest_transmit_question),
    mc_self(365, 365),
    mc_kind(366, 366, MC_VALUE_INPUT, 0, 3, 366, 0, 382),
    mc_kind(367, 369, MC_POPUP3, MF_GROUP, 0, 367, 368, 369),
    mc_popup(370, 370, 0, 1, 370),
    mc_kind(371, 373, MC_LINES, MF_GROUP, 0, 371, 372, 373),
    mc_call(374, 376, MF_GROUP, msgtest_terminated),
    mc_self(377, 377),
    mc_kind(378, 382, MC_VALUE_INPUT, MF_GROUP, 5, 378, 379, 380, 381, 382),
    mc_kind(383, 385, MC_POPUP3, MF_GROUP, 0, 383, 384, 385),
    mc_kind(386, 387, MC_POPUP2, MF_POPUP, 0, 386, 387),
    mc_kind(388, 389, MC_POPUP2, MF_POPUP, 0, 388, 389),
    mc_self(390, 390),
    mc_kind(391, 391, MC_VALUE_INPUT, 0, 3, 391, 0, 382),
    mc_kind(392, 393, MC_POPUP2, MF_POPUP, 0, 392, 393),
    mc_self(394, 394),
    mc_kind(395, 397, MC_POPUP3, MF_GROUP | MF_POPUP, 0, 395, 396, 397),
    mc_self(398, 398),
    mc_kind(399, 401, MC_POPUP3, MF_GROUP | MF_POPUP, 0, 399, 400, 401),
};
}  // namespace

// Returns the table itself and not a copy, with the number of rows stored through count, which has
// to be a valid pointer.
const MsgCase* msgscreens_201_cases(size_t* count) {
  *count = std::size(kCases);
  return kCases;
}

// Passes both ids on unchanged and returns what msgcase_run reports for the message.
int msgtest_screens_201(int id, int prev_id) { return msgcase_run(kCases, std::size(kCases), id, prev_id); }
