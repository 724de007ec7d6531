// The Error tour of MessageCheck: a fixed run through error boxes, popups,
// plain screens and the screens of other layers, one table of steps run by
// one loop. Each step that does not wait by itself waits for a key.
#include <cstring>

#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/dialogs/progress/progress.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/link/settings/link_settings.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/statapp/sgraph_results/sgraph_list_rows.h"
#include "firmware/system_screens/screenhelp/screenhelp.h"
#include "firmware/testmenu/messages/message_tests.h"
#include "firmware/testmenu/msgframe/msgframe.h"
#include "registry/message_ids.h"

namespace {
// Plays a fixed sequence of message screens described as data. test_error_tour walks kTour from
// top to bottom and run_step switches on the kind, which decides how the other fields of a step
// are read. Message steps are drawn by the shared helpers or by dialog routines, while screens
// with their own code are called through a function pointer. Where the called routine does not
// wait for a key, run_step or popup_rows does, so the screens follow one another at the user's
// pace.
enum TourKind : uint8_t {
  TOUR_BOX,          // the error box of code `arg`
  TOUR_NOTICE,       // the notice box of code `arg`
  TOUR_SCREEN,       // a cleared work area with the messages at work-area y `at`
  TOUR_RAW_ROWS,     // a cleared work area with the raw texts on text rows `at` (0: none)
  TOUR_POPUP,        // a popup of size class `arg` with the messages in rows `at`
  TOUR_POPUP_CLEAR,  // the same, each row cleared to the popup's edge
  TOUR_POPUP5,       // msgtest_popup5 of the five messages
  TOUR_YES_NO,       // the Yes/No box of two messages
  TOUR_LINES4,       // the four-line popup
  TOUR_LINES4_EXIT,  // the four-line popup with the EXIT prompt in row 5
  TOUR_PROGRESS,     // the progress popup of two messages
  TOUR_GENERIC,      // the generic popup of four messages
  TOUR_VALUE_INPUT,  // the value-input screen's label rows (0 a blank row)
  TOUR_SERVICE,      // a screen of another layer, which waits by itself
  TOUR_DRAWER,       // a screen of another layer that waits for nothing
};

// Capacity of both arrays in a step; the longest steps in the table, such as the first
// TOUR_RAW_ROWS one, fill all seven places.
constexpr int kMaxLines = 7;
// One entry of the tour. The meaning of the fields depends on the kind, and places left out of an
// initialiser are zero.
struct TourStep {
  TourKind kind;
  // Serves as the box code or as the index into kPopupSizes; the remaining kinds ignore it and
  // carry 0.
  int32_t arg;
  // Read for the screen, raw-row, popup-row and value-input kinds. The others with messages use a
  // fixed number of them, so there the count is informative.
  int count;
  int32_t msg[kMaxLines];
  // The unit changes with the kind: 24 is a pixel offset for TOUR_SCREEN, while TOUR_RAW_ROWS
  // holds row numbers that print_raw multiplies by 24.
  int16_t at[kMaxLines];
  // Must be set for TOUR_SERVICE and TOUR_DRAWER, because run_step calls it without a null check;
  // it is null for the other kinds.
  void (*service)();
};

// Paired by index with kConnectionKeys below, so an entry moved in one array has to move in the
// other as well.
constexpr int kConnectionMessages[4] = {MSG_NO_TEXT_1871, MSG_NO_TEXT_1871 + 1, MSG_NO_TEXT_2174, MSG_NO_TEXT_1873};
const char* const kConnectionKeys[4] = {":[F1]", ":[F2]", ":[F3]", ":[F4]"};

// The connection-mode popup: the frame of size class 6, two title lines and
// four choices with their keys at column 13.
void connection_popup() {
  const PopupSize& s = kPopupSizes[6];
  // The area is saved before the frame is drawn; in the reverse order the saved copy would already
  // hold the frame.
  if (popup_save_area(kPopupLeft, s.top, kPopupRight, s.bottom))
    popup_draw_frame(kPopupLeft, s.top, kPopupRight, s.bottom);
  msg_print_popup(6, 1, 1, MSG_SELECT);
  msg_print_popup(6, 1, 2, MSG_NO_TEXT_815);
  // Choice i and its key label share row 3 + i, which puts the four choices in rows 3 to 6 under
  // the two titles.
  for (int i = 0; i < 4; ++i) {
    msg_print_popup(6, 1, 3 + i, kConnectionMessages[i]);
    popup_print_at(6, kConnectionKeys[i], 13, 3 + i, 0, 0, 7);
  }
  uint32_t code = 0;
  // The key read is not examined, so no choice is acted on; it just ends the popup.
  key_read(&code, 0, nullptr);
  popup_close();
}

// A name of at most 10 bytes; a longer one keeps its first nine and ends in "~".
void shown_name(const char* name, char* out) {
  // The output needs room for 11 bytes, ten of name and the terminator; the callers pass 16.
  constexpr size_t kNameMax = 10;
  std::strncpy(out, name, kNameMax);  // ascii
  // strncpy writes no terminator when the name has ten bytes or more, so it is set by hand.
  out[kNameMax] = '\0';
  // A name of exactly ten bytes stays whole. The twelve-byte "abcdefghijkl" was cut to
  // "abcdefghij" above and becomes "abcdefghi~" here.
  if (std::strlen(name) > kNameMax) out[kNameMax - 1] = '~';  // ascii
}

// The rename question between two sample names; nothing is renamed.
void rename_confirmation() {
  char from[16], to[16];
  shown_name("name_1", from);
  shown_name("name_2", to);
  const PopupSize& s = kPopupSizes[5];
  if (popup_save_area(kPopupLeft, s.top, kPopupRight, s.bottom))
    popup_draw_frame(kPopupLeft, s.top, kPopupRight, s.bottom);
  msg_print_popup(5, 1, 1, MSG_CHANGE_NAME);
  // Large enough for the longest case: ten bytes of name, four of extension and the terminator
  // make 15.
  char line[32];
  std::strcpy(line, from);    // ascii
  std::strcat(line, ".txt");  // ascii
  popup_print_at(5, line, 1, 2, 0, 0, 7);
  MsgText question;
  msg_get(MSG_CHANGE_TO, &question);
  // The name is wrapped in a MsgText of its own because msg_text_cat joins two of these; the
  // question must already have been fetched for the name to land behind it.
  MsgText name{0, {}};
  std::strcpy(name.text, to);       // ascii
  std::strcat(name.text, ".txt?");  // ascii
  msg_text_cat(&question, &name);
  msg_draw_text_xy(&question, 36, 72);
  msg_print_popup(5, 1, 4, MSG_YES);
  msg_print_popup(5, 1, 5, MSG_NO);
  // No answer is taken from this call, so Yes and No both lead straight to closing the popup.
  pyapp_wait_key_choice(1);
  popup_close();
}

// Fixes the arguments of the call, since a step's function takes none. It is listed as a drawer,
// so run_step adds the wait for a key.
void key_icon_row() { popup_style_settings(nullptr, 10); }
// The result row 1 with its label alone; then a key.
void result_row() {
  // This function reads a key itself and is therefore listed as a service; as a drawer it would
  // need two key presses.
  sgraph_draw_result_row(MSG_CONDITION3, "", 1, 0, 0, 0);
  uint32_t code = 0;
  key_read(&code, 0, nullptr);
}

// These three builders fill the unused fields with zeros or null, so that the table shows just the
// code or function that matters.
constexpr TourStep box(int32_t code) { return {TOUR_BOX, code, 0, {}, {}, nullptr}; }
constexpr TourStep service(void (*fn)()) { return {TOUR_SERVICE, 0, 0, {}, {}, fn}; }
constexpr TourStep drawer(void (*fn)()) { return {TOUR_DRAWER, 0, 0, {}, {}, fn}; }

// The array order is the order on screen. Lines of one text are written as a base number plus an
// offset, which relies on those messages being numbered consecutively. In a popup step the
// messages and rows pair up by index: {1, 2, 4, 5} puts the fourth message in row 5 and leaves row
// 3 empty.
const TourStep kTour[] = {
    // 1-3: boxes and the first popups.
    box(18),
    {TOUR_SCREEN, 0, 1, {MSG_NO_TEXT_1662}, {24}, nullptr},
    {TOUR_POPUP5,
     0,
     5,
     {MSG_MAIN_MEMORY_CLEARED, MSG_MAIN_MEMORY_CLEARED + 1, MSG_MAIN_MEMORY_CLEARED + 2, MSG_MAIN_MEMORY_CLEARED + 3,
      MSG_PRESS_MENU_KEY},
     {},
     nullptr},
    {TOUR_POPUP5,
     0,
     5,
     {MSG_LOW_BATTERIES, MSG_LOW_BATTERIES + 1, MSG_LOW_BATTERIES + 2, MSG_LOW_BATTERIES + 3, MSG_LOW_BATTERIES + 4},
     {},
     nullptr},
    box(23),
    box(6),
    box(8),
    box(10),
    box(11),
    box(12),
    box(13),
    box(14),
    box(15),
    box(22),
    // 4-6
    {TOUR_RAW_ROWS,
     0,
     7,
     {MSG_SYSTEM_MANAGER, MSG_SYSTEM_MANAGER + 1, MSG_SYSTEM_MANAGER + 2, MSG_F2_POWER_PROPERTIES,
      MSG_SYSTEM_MANAGER_KEYS, MSG_SYSTEM_MANAGER_KEYS + 1, MSG_SYSTEM_MANAGER_KEYS + 2},
     {0, 1, 2, 3, 4, 5, 6},
     nullptr},
    {TOUR_POPUP, 5, 4, {MSG_FORMAT_OK, MSG_SD, MSG_YES, MSG_NO}, {1, 2, 4, 5}, nullptr},
    {TOUR_VALUE_INPUT, 0, 3, {MSG_TRANSMITTING, 0, MSG_AC_CANCEL}, {}, nullptr},
    {TOUR_POPUP, 2, 2, {MSG_BLANK_371, MSG_COMPLETE}, {1, 2}, nullptr},
    service(link_terminated_popup),
    {TOUR_VALUE_INPUT,
     0,
     6,
     {0, MSG_ALREADY_EXISTS, MSG_OVERWRITE_OK, MSG_F1_YES, MSG_F6_NO, MSG_AC_CANCEL},
     {},
     nullptr},
    {TOUR_VALUE_INPUT, 0, 3, {MSG_RECEIVING, 0, MSG_AC_CANCEL}, {}, nullptr},
    // 7-8
    box(39),
    box(38),
    {TOUR_POPUP,
     6,
     6,
     {MSG_STORAGE_MEMORY_NEARLY_FULL, MSG_STORAGE_MEMORY_NEARLY_FULL + 1, MSG_STORAGE_MEMORY_NEARLY_FULL + 2,
      MSG_STORAGE_MEMORY_NEARLY_FULL + 3, MSG_STORAGE_MEMORY_NEARLY_FULL + 4, MSG_PRESS_EXIT},
     {1, 2, 3, 4, 5, 6},
     nullptr},
    box(43),
    box(37),
    {TOUR_POPUP5,
     0,
     5,
     {MSG_NO_TEXT_498, MSG_NO_TEXT_498 + 1, MSG_NO_TEXT_498 + 2, MSG_MAIN_MEMORY_CLEARED + 3, MSG_PRESS_MENU_KEY},
     {},
     nullptr},
    {TOUR_SCREEN, 0, 1, {MSG_NO_TEXT_506}, {0}, nullptr},
    {TOUR_POPUP,
     5,
     3,
     {MSG_ONE_MOMENT_PLEASE, MSG_ONE_MOMENT_PLEASE + 1, MSG_ONE_MOMENT_PLEASE + 2},
     {1, 2, 3},
     nullptr},
    {TOUR_YES_NO, 0, 2, {MSG_DELETE_WORD, MSG_SELECTED_DATA}, {}, nullptr},
    {TOUR_SCREEN, 0, 1, {MSG_NO_TEXT_536}, {0}, nullptr},
    {TOUR_SCREEN,
     0,
     7,
     {MSG_NEARLY_FULL_OPEN_ANYWAY, MSG_NEARLY_FULL_OPEN_ANYWAY + 1, MSG_NEARLY_FULL_OPEN_ANYWAY + 2,
      MSG_NEARLY_FULL_OPEN_ANYWAY + 3, MSG_NEARLY_FULL_OPEN_ANYWAY + 4, MSG_NEARLY_FULL_OPEN_ANYWAY + 5,
      MSG_NEARLY_FULL_OPEN_ANYWAY + 6},
     {0, 24, 48, 72, 96, 120, 144},
     nullptr},
    // 9
    box(40),
    {TOUR_SCREEN, 0, 1, {MSG_NO_TEXT_659}, {96}, nullptr},
    drawer(fls_draw_card_screen),
    {TOUR_LINES4, 0, 4, {MSG_NO_TEXT_661, MSG_NO_TEXT_661 + 1, MSG_NO_TEXT_665, MSG_NO_TEXT_664}, {}, nullptr},
    {TOUR_LINES4, 0, 4, {MSG_NO_TEXT_661, MSG_NO_TEXT_661 + 1, MSG_NO_TEXT_665, MSG_NO_TEXT_666}, {}, nullptr},
    box(46),
    {TOUR_SCREEN, 0, 1, {MSG_NO_DATA}, {72}, nullptr},
    {TOUR_LINES4, 0, 4, {MSG_NO_TEXT_681, MSG_NO_TEXT_681 + 1, MSG_NO_TEXT_663, MSG_NO_TEXT_664}, {}, nullptr},
    {TOUR_LINES4, 0, 4, {MSG_NO_TEXT_683, MSG_NO_TEXT_683 + 1, MSG_NO_TEXT_663, MSG_NO_TEXT_664}, {}, nullptr},
    {TOUR_LINES4, 0, 4, {MSG_NO_TEXT_685, MSG_NO_TEXT_685 + 1, MSG_NO_TEXT_663, MSG_NO_TEXT_664}, {}, nullptr},
    {TOUR_POPUP, 2, 2, {MSG_ERR_STORAGE_MEMORY_FULL, MSG_ERR_STORAGE_MEMORY_FULL + 1}, {1, 2}, nullptr},
    box(41),
    box(44),
    {TOUR_POPUP, 2, 2, {MSG_PROTECTED1, MSG_PROTECTED2}, {1, 2}, nullptr},
    {TOUR_POPUP, 2, 2, {MSG_COPY_PROTECTION_ERROR, MSG_COPY_PROTECTION_ERROR + 1}, {1, 2}, nullptr},
    box(36),
    // 10-12
    {TOUR_POPUP, 5, 4, {MSG_FORMAT_OK, MSG_SD, MSG_YES, MSG_NO}, {1, 2, 4, 5}, nullptr},
    {TOUR_POPUP, 5, 3, {MSG_FORMAT_DONE, MSG_SD, MSG_PRESS_EXIT}, {1, 2, 5}, nullptr},
    {TOUR_SCREEN, 0, 2, {MSG_BACKLIGHT_DURATION, MSG_NO_TEXT_749}, {96, 120}, nullptr},
    {TOUR_POPUP, 3, 1, {MSG_ENTER_N_VALUE}, {1}, nullptr},
    service(connection_popup),
    box(50),
    box(51),
    box(52),
    {TOUR_POPUP,
     4,
     4,
     {MSG_NO_TEXT_885, MSG_NO_TEXT_885 + 1, MSG_NO_TEXT_885 + 2, MSG_PRESS_EXIT},
     {1, 2, 3, 5},
     nullptr},
    {TOUR_POPUP,
     4,
     4,
     {MSG_NO_TEXT_888, MSG_NO_TEXT_888 + 1, MSG_NO_TEXT_888 + 2, MSG_PRESS_EXIT},
     {1, 2, 3, 5},
     nullptr},
    {TOUR_POPUP,
     4,
     4,
     {MSG_NO_TEXT_891, MSG_NO_TEXT_891 + 1, MSG_NO_TEXT_891 + 2, MSG_PRESS_EXIT},
     {1, 2, 3, 5},
     nullptr},
    // 13-15
    drawer(key_icon_row),
    {TOUR_SCREEN, 0, 1, {MSG_ADDIN_FILE}, {24}, nullptr},
    {TOUR_SCREEN, 0, 1, {MSG_TEXT}, {0}, nullptr},
    {TOUR_SCREEN, 0, 1, {MSG_CSV}, {0}, nullptr},
    box(58),
    service(sfile_conversion_failed_box),
    service(result_row),
    {TOUR_LINES4_EXIT,
     0,
     4,
     {MSG_FOLDER_OVER_200_FILES, MSG_FOLDER_OVER_200_FILES + 1, MSG_FOLDER_OVER_200_FILES + 2,
      MSG_FOLDER_OVER_200_FILES + 3},
     {},
     nullptr},
    {TOUR_LINES4_EXIT,
     0,
     4,
     {MSG_SUBFOLDERS_NOT_SHOWN, MSG_SUBFOLDERS_NOT_SHOWN + 1, MSG_SUBFOLDERS_NOT_SHOWN + 2,
      MSG_SUBFOLDERS_NOT_SHOWN + 3},
     {},
     nullptr},
    {TOUR_PROGRESS, 0, 2, {MSG_NO_TEXT_1846, MSG_NO_TEXT_2144}, {}, nullptr},
    {TOUR_PROGRESS, 0, 2, {MSG_NO_TEXT_1868, MSG_NO_TEXT_1868 + 1}, {}, nullptr},
    service(connection_popup),
    {TOUR_GENERIC,
     0,
     4,
     {MSG_NO_TEXT_1896, MSG_NO_TEXT_1896 + 1, MSG_NO_TEXT_1896 + 2, MSG_NO_TEXT_1896 + 3},
     {},
     nullptr},
    service(rename_confirmation),
    // 16
    {TOUR_SCREEN, 0, 1, {MSG_NO_TEXT_1945}, {0}, nullptr},
    drawer(usb_tips_screen),
    {TOUR_PROGRESS, 0, 2, {MSG_NO_TEXT_1846, MSG_NO_TEXT_2144}, {}, nullptr},
    {TOUR_SCREEN, 0, 1, {MSG_ADDIN_LANGUAGE_FILE}, {24}, nullptr},
    {TOUR_POPUP_CLEAR,
     5,
     5,
     {MSG_NO_TEXT_2166, MSG_NO_TEXT_2166 + 1, MSG_NO_TEXT_2166 + 2, MSG_NO_TEXT_2166 + 3, MSG_NO_TEXT_2166 + 4},
     {1, 2, 3, 4, 5},
     nullptr},
    {TOUR_POPUP,
     5,
     4,
     {MSG_NO_TEXT_2171, MSG_NO_TEXT_2171 + 1, MSG_NO_TEXT_2171 + 2, MSG_PRESS_EXIT},
     {1, 2, 3, 5},
     nullptr},
    service(connection_popup),
    // 17
    {TOUR_NOTICE, 47, 0, {}, {}, nullptr},
    {TOUR_VALUE_INPUT,
     0,
     4,
     {MSG_NO_TEXT_584, MSG_NO_TEXT_584 + 1, MSG_NO_TEXT_584 + 2, MSG_NO_TEXT_584 + 3},
     {},
     nullptr},
    {TOUR_SCREEN, 0, 2, {MSG_PROVIDED, MSG_NO_TEXT_2178}, {120, 144}, nullptr},
    {TOUR_SCREEN, 0, 2, {MSG_NO_TEXT_2182, MSG_NO_TEXT_2183}, {0, 24}, nullptr},
    {TOUR_RAW_ROWS,
     0,
     5,
     {MSG_RESET, MSG_RESET_KEYS, MSG_RESET_KEYS + 1, MSG_RESET_KEYS + 2, MSG_F6_NEXT_PAGE},
     {0, 1, 2, 3, 6},
     nullptr},
    {TOUR_SCREEN, 0, 3, {MSG_NO_TEXT_2185, MSG_NO_TEXT_2185 + 1, MSG_NO_TEXT_2185 + 2}, {0, 48, 72}, nullptr},
    {TOUR_SCREEN, 0, 3, {MSG_MEMORY_MANAGER, MSG_MEMORY_MANAGER + 1, MSG_NO_TEXT_2188}, {0, 48, 96}, nullptr},
};

// Blocks until key_read delivers something and drops the result, so the tour moves on whichever
// key that was.
void wait_key() {
  uint32_t code = 0;
  key_read(&code, 0, nullptr);
}

// A message's raw text, whatever its length, on a text row.
void print_raw(int32_t n, int row) {
  const char* text = nullptr;
  // A number without text prints nothing and leaves its row blank; the step still goes on to its
  // other rows and its wait.
  if (!msg_get_ptr(n, &text) || !text) return;
  // The object is named so that it lives until the end of the function; an unnamed temporary would
  // be destroyed before the text is printed.
  MsgCodePageFont font(msg_current_code_page());
  // Text rows are 24 pixels high, so row 6 starts at y 144.
  disp_print_xy(0, 24 * row, text, 0, -1, palette_colour(0), kWhite, 1);
}

// Shared by both popup-row kinds: it frames the popup, prints the rows, waits, and closes it
// again.
void popup_rows(const TourStep& s, bool clear_rows) {
  // The same size class picks the frame here and goes to the print call below, which keeps the
  // rows lined up with the frame.
  const PopupSize& size = kPopupSizes[s.arg];
  if (popup_save_area(kPopupLeft, size.top, kPopupRight, size.bottom))
    popup_draw_frame(kPopupLeft, size.top, kPopupRight, size.bottom);
  // Chooses between two functions of the same signature; the flag stays the same for all rows of
  // the step.
  for (int i = 0; i < s.count; ++i) (clear_rows ? msg_print_popup_clear : msg_print_popup)(s.arg, 1, s.at[i], s.msg[i]);
  wait_key();
  popup_close();
}

// Runs one step to its end, including its wait. A new kind needs a case here, as there is no
// default and an unlisted kind would do nothing.
void run_step(const TourStep& s) {
  switch (s.kind) {
    case TOUR_BOX:
      err_show_box(static_cast<uint32_t>(s.arg), 1);
      break;
    case TOUR_NOTICE:
      err_show_notice(static_cast<uint32_t>(s.arg));
      break;
    case TOUR_SCREEN:
      disp_clear_work_area(7);
      // The stored value goes in directly as a y coordinate, unlike the rows of TOUR_RAW_ROWS.
      for (int i = 0; i < s.count; ++i) msg_print_xy(0, s.at[i], s.msg[i], 0, 0, 0);
      wait_key();
      break;
    case TOUR_RAW_ROWS:
      disp_clear_work_area(7);
      for (int i = 0; i < s.count; ++i) print_raw(s.msg[i], s.at[i]);
      wait_key();
      break;
    case TOUR_POPUP:
      popup_rows(s, false);
      break;
    case TOUR_POPUP_CLEAR:
      popup_rows(s, true);
      break;
    case TOUR_POPUP5:
      // Takes five messages whatever the count says, so a step of this kind has to fill the first
      // five places.
      msgtest_popup5(s.msg[0], s.msg[1], s.msg[2], s.msg[3], s.msg[4]);
      break;
    case TOUR_YES_NO:
      popup_yes_no(static_cast<uint32_t>(s.msg[0]), static_cast<uint32_t>(s.msg[1]));
      break;
    case TOUR_LINES4:
    case TOUR_LINES4_EXIT: {
      // Both functions take the same four numbers, so one pointer serves the two kinds and the
      // argument list is written once.
      auto show = s.kind == TOUR_LINES4 ? popup_message_lines : popup_message_lines5;
      show(static_cast<uint32_t>(s.msg[0]), static_cast<uint32_t>(s.msg[1]), static_cast<uint32_t>(s.msg[2]),
           static_cast<uint32_t>(s.msg[3]));
      break;
    }
    case TOUR_PROGRESS: {
      // The progress popup reads three message rows; the third stays blank.
      const uint32_t messages[3] = {static_cast<uint32_t>(s.msg[0]), static_cast<uint32_t>(s.msg[1]), 0};
      // The popup is still open when this call returns, so the wait and the close follow here.
      popup_progress(0, nullptr, 1, 1, messages);
      wait_key();
      popup_close();
      break;
    }
    case TOUR_GENERIC: {
      const uint32_t numbers[4] = {static_cast<uint32_t>(s.msg[0]), static_cast<uint32_t>(s.msg[1]),
                                   static_cast<uint32_t>(s.msg[2]), static_cast<uint32_t>(s.msg[3])};
      popup_generic(numbers, 5, 1, 1, nullptr);
      break;
    }
    case TOUR_VALUE_INPUT:
      // The count sets the length, not a zero entry: {MSG_TRANSMITTING, 0, MSG_AC_CANCEL} with
      // count 3 gives three rows with a blank one in the middle.
      msgtest_value_input(s.msg, s.count);
      break;
    case TOUR_SERVICE:
      s.service();
      break;
    case TOUR_DRAWER:
      // Differs from TOUR_SERVICE in the wait that follows; without it the next step would draw
      // over this screen at once.
      s.service();
      wait_key();
      break;
  }
}
}  // namespace

void test_error_tour() {
  disp_cursor_off();
  for (const TourStep& step : kTour) run_step(step);
  // The last step is a plain screen, which leaves its text standing after the key, so it is wiped
  // before returning to the menu.
  disp_clear_work_area(7);
}
