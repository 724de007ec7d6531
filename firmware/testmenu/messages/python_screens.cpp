// The screens of the Python application's messages 3131-3149, one a group.
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/main_menu/menu_main.h"
#include "firmware/python/catalog/pycat.h"
#include "firmware/python/editor_dialogs/editor_dialogs.h"
#include "firmware/python/port/pyport.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/testmenu/messages/message_tests.h"
#include "registry/message_ids.h"

namespace {
constexpr uint16_t kVersionGrey = 0x8C51;
constexpr int kVersionY = 82;

void wait_key() {
  uint32_t code = 0;
  key_read(&code, 0, nullptr);
}

void message_alone(int32_t n, int x, int y) {
  msg_print_xy(0, y, n, 0, 0, x);
  wait_key();
}

// The input screens after the choice list, each message in the first text
// row of a cleared work area, most with the input prompt under it.
void input_screens() {
  struct Screen {
    int32_t message;
    bool prompt;
  };
  static constexpr Screen kScreens[] = {
      {MSG_BUILT_IN, true}, {MSG_SYMBOL, false}, {MSG_RANDOM_MODULE, true}, {MSG_MATH_MODULE, true}, {MSG_ALL, true}};
  pycat_choose_category(PYCAT_BUILTIN);
  for (const Screen& s : kScreens) {
    disp_clear_work_area(7);
    msg_print_xy(0, 0, s.message, 0, 0, 0);
    if (s.prompt) pyapp_input_prompt("");
    wait_key();
  }
  disp_cursor_off();
}

// The version line: the sample main-menu text centred in the medium font, in grey.
void version_screen() {
  MsgText text;
  msg_get(MSG_SAMPLE_MAIN_MENU, &text);
  // Measured first: the measure empties the fetcher slots when it ends.
  const int x = (kScreenWidth - msg_text_width(MSG_SAMPLE_MAIN_MENU, 0x200)) / 2;
  {
    MsgCodePageFont font(text.code_page);
    font_print_medium_at(1, x, kVersionY, text.text, 0, 7, kVersionGrey, kWhite, 0, nullptr);
  }
  kern_draw_small_icon();
  wait_key();
}
}  // namespace

int msgtest_python_screens(int id, int) {
  switch (id) {
    case 3131:
      message_alone(MSG_PYTHON_FILE, 18, 24);
      break;
    case 3132:
    case 3133:
    case 3139:
    case 3140:
      input_screens();
      break;
    case 3134:
    case 3135:
      popup_yes_no(MSG_DELETE_PYTHON_FILE, MSG_DELETE_PYTHON_FILE + 1);
      break;
    case 3136:
    case 3137:
      message_alone(id, 0, 0);
      break;
    case 3138:
      pyedit_ask_line();
      break;
    case 3142:
    case 3143:
    case 3144:
      pyapp_fatal_box(MSG_PYPORT_FATAL, MSG_PYPORT_APP_WILL, MSG_PYPORT_TERMINATED, 0);
      break;
    case 3145:
    case 3146:
    case 3147: {
      const uint32_t numbers[3] = {MSG_ONLY_PYTHON_AVAILABLE, MSG_ONLY_PYTHON_AVAILABLE + 1,
                                   MSG_ONLY_PYTHON_AVAILABLE + 2};
      popup_generic(numbers, 4, 1, 1, nullptr);
      break;
    }
    case 3148:
      version_screen();
      break;
    default:
      break;  // 3141, 3149 and other numbers show nothing
  }
  return 1;
}
