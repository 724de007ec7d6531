// The Error tour of MessageCheck: a fixed run through error boxes, popups,
// plain screens and the screens of other layers, one table of steps run by
// one loop. Each step that does not wait by itself waits for a key.
#include <cstring>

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
#include "firmware/testmenu/messages/standin_message_services.h"
#include "firmware/testmenu/msgframe/msgframe.h"
#include "registry/message_ids.h"

namespace {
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
  TOUR_SERVICE,      // a screen of another layer, which waits by itself
  TOUR_DRAWER,       // a screen of another layer that waits for nothing
};

constexpr int kMaxLines = 7;
struct TourStep {
  TourKind kind;
  int32_t arg;
  int count;
  int32_t msg[kMaxLines];
  int16_t at[kMaxLines];
  void (*service)();
};

constexpr int kConnectionMessages[4] = {1871, 1872, 2174, 1873};
const char* const kConnectionKeys[4] = {":[F1]", ":[F2]", ":[F3]", ":[F4]"};

// The connection-mode popup: the frame of size class 6, two title lines and
// four choices with their keys at column 13.
void connection_popup() {
  const PopupSize& s = kPopupSizes[6];
  if (popup_save_area(kPopupLeft, s.top, kPopupRight, s.bottom))
    popup_draw_frame(kPopupLeft, s.top, kPopupRight, s.bottom);
  msg_print_popup(6, 1, 1, MSG_SELECT);
  msg_print_popup(6, 1, 2, MSG_NO_TEXT_815);
  for (int i = 0; i < 4; ++i) {
    msg_print_popup(6, 1, 3 + i, kConnectionMessages[i]);
    popup_print_at(6, kConnectionKeys[i], 13, 3 + i, 0, 0, 7);
  }
  uint32_t code = 0;
  key_read(&code, 0, nullptr);
  popup_close();
}

// A name of at most 10 bytes; a longer one keeps its first nine and ends in "~".
void shown_name(const char* name, char* out) {
  constexpr size_t kNameMax = 10;
  std::strncpy(out, name, kNameMax);
  out[kNameMax] = '\0';
  if (std::strlen(name) > kNameMax) out[kNameMax - 1] = '~';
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
  char line[32];
  std::strcpy(line, from);
  std::strcat(line, ".txt");
  popup_print_at(5, line, 1, 2, 0, 0, 7);
  MsgText question;
  msg_get(MSG_CHANGE_TO, &question);
  MsgText name{0, {}};
  std::strcpy(name.text, to);
  std::strcat(name.text, ".txt?");
  msg_text_cat(&question, &name);
  msg_draw_text_xy(&question, 36, 72);
  msg_print_popup(5, 1, 4, MSG_YES);
  msg_print_popup(5, 1, 5, MSG_NO);
  pyapp_wait_key_choice(1);
  popup_close();
}

constexpr int32_t kValueLabelsA[3] = {366, 0, 382};
constexpr int32_t kValueLabelsB[6] = {0, 378, 379, 380, 381, 382};
constexpr int32_t kValueLabelsC[3] = {391, 0, 382};
constexpr int32_t kValueLabelsD[4] = {584, 585, 586, 587};
void value_input_a() { msgtest_value_input_screen(kValueLabelsA, 3); }
void value_input_b() { msgtest_value_input_screen(kValueLabelsB, 6); }
void value_input_c() { msgtest_value_input_screen(kValueLabelsC, 3); }
void value_input_d() { msgtest_value_input_screen(kValueLabelsD, 4); }
void key_icon_row() { popup_key_icon_row(10); }
// The result row 1 with its label alone; then a key.
void result_row() {
  sgraph_draw_result_row(1809, "", 1, 0, 0, 0);
  uint32_t code = 0;
  key_read(&code, 0, nullptr);
}

constexpr TourStep box(int32_t code) { return {TOUR_BOX, code, 0, {}, {}, nullptr}; }
constexpr TourStep service(void (*fn)()) { return {TOUR_SERVICE, 0, 0, {}, {}, fn}; }
constexpr TourStep drawer(void (*fn)()) { return {TOUR_DRAWER, 0, 0, {}, {}, fn}; }

const TourStep kTour[] = {
    // 1-3: boxes and the first popups.
    box(18),
    {TOUR_SCREEN, 0, 1, {1662}, {24}, nullptr},
    {TOUR_POPUP5, 0, 5, {36, 37, 38, 39, 10}, {}, nullptr},
    {TOUR_POPUP5, 0, 5, {46, 47, 48, 49, 50}, {}, nullptr},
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
    {TOUR_RAW_ROWS, 0, 7, {311, 312, 313, 746, 315, 316, 317}, {0, 1, 2, 3, 4, 5, 6}, nullptr},
    {TOUR_POPUP, 5, 4, {729, 347, 3, 4}, {1, 2, 4, 5}, nullptr},
    service(value_input_a),
    {TOUR_POPUP, 2, 2, {371, 372}, {1, 2}, nullptr},
    service(link_terminated_popup),
    service(value_input_b),
    service(value_input_c),
    // 7-8
    box(39),
    box(38),
    {TOUR_POPUP, 6, 6, {465, 466, 467, 468, 469, 2}, {1, 2, 3, 4, 5, 6}, nullptr},
    box(43),
    box(37),
    {TOUR_POPUP5, 0, 5, {498, 499, 500, 39, 10}, {}, nullptr},
    {TOUR_SCREEN, 0, 1, {506}, {0}, nullptr},
    {TOUR_POPUP, 5, 3, {508, 509, 510}, {1, 2, 3}, nullptr},
    {TOUR_YES_NO, 0, 2, {523, 464}, {}, nullptr},
    {TOUR_SCREEN, 0, 1, {536}, {0}, nullptr},
    {TOUR_SCREEN, 0, 7, {537, 538, 539, 540, 541, 542, 543}, {0, 24, 48, 72, 96, 120, 144}, nullptr},
    // 9
    box(40),
    {TOUR_SCREEN, 0, 1, {659}, {96}, nullptr},
    drawer(fls_draw_card_screen),
    {TOUR_LINES4, 0, 4, {661, 662, 665, 664}, {}, nullptr},
    {TOUR_LINES4, 0, 4, {661, 662, 665, 666}, {}, nullptr},
    box(46),
    {TOUR_SCREEN, 0, 1, {673}, {72}, nullptr},
    {TOUR_LINES4, 0, 4, {681, 682, 663, 664}, {}, nullptr},
    {TOUR_LINES4, 0, 4, {683, 684, 663, 664}, {}, nullptr},
    {TOUR_LINES4, 0, 4, {685, 686, 663, 664}, {}, nullptr},
    {TOUR_POPUP, 2, 2, {704, 705}, {1, 2}, nullptr},
    box(41),
    box(44),
    {TOUR_POPUP, 2, 2, {720, 721}, {1, 2}, nullptr},
    {TOUR_POPUP, 2, 2, {723, 724}, {1, 2}, nullptr},
    box(36),
    // 10-12
    {TOUR_POPUP, 5, 4, {729, 347, 3, 4}, {1, 2, 4, 5}, nullptr},
    {TOUR_POPUP, 5, 3, {730, 347, 2}, {1, 2, 5}, nullptr},
    {TOUR_SCREEN, 0, 2, {748, 749}, {96, 120}, nullptr},
    {TOUR_POPUP, 3, 1, {809}, {1}, nullptr},
    service(connection_popup),
    box(50),
    box(51),
    box(52),
    {TOUR_POPUP, 4, 4, {885, 886, 887, 2}, {1, 2, 3, 5}, nullptr},
    {TOUR_POPUP, 4, 4, {888, 889, 890, 2}, {1, 2, 3, 5}, nullptr},
    {TOUR_POPUP, 4, 4, {891, 892, 893, 2}, {1, 2, 3, 5}, nullptr},
    // 13-15
    service(key_icon_row),
    {TOUR_SCREEN, 0, 1, {1648}, {24}, nullptr},
    {TOUR_SCREEN, 0, 1, {1658}, {0}, nullptr},
    {TOUR_SCREEN, 0, 1, {1659}, {0}, nullptr},
    box(58),
    service(sfile_conversion_failed_box),
    service(result_row),
    {TOUR_LINES4_EXIT, 0, 4, {1833, 1834, 1835, 1836}, {}, nullptr},
    {TOUR_LINES4_EXIT, 0, 4, {1837, 1838, 1839, 1840}, {}, nullptr},
    {TOUR_PROGRESS, 0, 2, {1846, 2144}, {}, nullptr},
    {TOUR_PROGRESS, 0, 2, {1868, 1869}, {}, nullptr},
    service(connection_popup),
    {TOUR_GENERIC, 0, 4, {1896, 1897, 1898, 1899}, {}, nullptr},
    service(rename_confirmation),
    // 16
    {TOUR_SCREEN, 0, 1, {1945}, {0}, nullptr},
    drawer(usb_tips_screen),
    {TOUR_PROGRESS, 0, 2, {1846, 2144}, {}, nullptr},
    {TOUR_SCREEN, 0, 1, {2165}, {24}, nullptr},
    {TOUR_POPUP_CLEAR, 5, 5, {2166, 2167, 2168, 2169, 2170}, {1, 2, 3, 4, 5}, nullptr},
    {TOUR_POPUP, 5, 4, {2171, 2172, 2173, 2}, {1, 2, 3, 5}, nullptr},
    service(connection_popup),
    // 17
    {TOUR_NOTICE, 47, 0, {}, {}, nullptr},
    service(value_input_d),
    {TOUR_SCREEN, 0, 2, {2177, 2178}, {120, 144}, nullptr},
    {TOUR_SCREEN, 0, 2, {2182, 2183}, {0, 24}, nullptr},
    {TOUR_RAW_ROWS, 0, 5, {335, 651, 652, 653, 527}, {0, 1, 2, 3, 6}, nullptr},
    {TOUR_SCREEN, 0, 3, {2185, 2186, 2187}, {0, 48, 72}, nullptr},
    {TOUR_SCREEN, 0, 3, {501, 502, 2188}, {0, 48, 96}, nullptr},
};

void wait_key() {
  uint32_t code = 0;
  key_read(&code, 0, nullptr);
}

// A message's raw text, whatever its length, on a text row.
void print_raw(int32_t n, int row) {
  const char* text = nullptr;
  if (!msg_get_ptr(n, &text) || !text) return;
  MsgCodePageFont font(msg_current_code_page());
  disp_print_xy(0, 24 * row, text, 0, -1, palette_colour(0), kWhite, 1);
}

void popup_rows(const TourStep& s, bool clear_rows) {
  const PopupSize& size = kPopupSizes[s.arg];
  if (popup_save_area(kPopupLeft, size.top, kPopupRight, size.bottom))
    popup_draw_frame(kPopupLeft, size.top, kPopupRight, size.bottom);
  for (int i = 0; i < s.count; ++i) (clear_rows ? msg_print_popup_clear : msg_print_popup)(s.arg, 1, s.at[i], s.msg[i]);
  wait_key();
  popup_close();
}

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
      msgtest_popup5(s.msg[0], s.msg[1], s.msg[2], s.msg[3], s.msg[4]);
      break;
    case TOUR_YES_NO:
      popup_yes_no(static_cast<uint32_t>(s.msg[0]), static_cast<uint32_t>(s.msg[1]));
      break;
    case TOUR_LINES4:
    case TOUR_LINES4_EXIT: {
      auto show = s.kind == TOUR_LINES4 ? popup_message_lines : popup_message_lines5;
      show(static_cast<uint32_t>(s.msg[0]), static_cast<uint32_t>(s.msg[1]), static_cast<uint32_t>(s.msg[2]),
           static_cast<uint32_t>(s.msg[3]));
      break;
    }
    case TOUR_PROGRESS: {
      // The progress popup reads three message rows; the third stays blank.
      const uint32_t messages[3] = {static_cast<uint32_t>(s.msg[0]), static_cast<uint32_t>(s.msg[1]), 0};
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
    case TOUR_SERVICE:
      s.service();
      break;
    case TOUR_DRAWER:
      s.service();
      wait_key();
      break;
  }
}
}  // namespace

void test_error_tour() {
  disp_cursor_off();
  for (const TourStep& step : kTour) run_step(step);
  disp_clear_work_area(7);
}
