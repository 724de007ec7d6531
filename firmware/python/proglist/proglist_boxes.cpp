// The boxes the transfers share: the outcome box, the deletion question,
// the converters' error codes.
#include <cstring>
#include <string>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/dialogs/progress/progress.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/python/proglist/proglist.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/sheet/textfile/progress_meter.h"
#include "firmware/storage/fls/fls_replace.h"
#include "host/core/calc_ram.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
const char kFolderLine[] = "@MainMem\\Program\\";

void print(int size, const std::string& text, int column, int row) {
  popup_print_at(size, text.c_str(), column, row, 0, 0, 7);
}

// Yes and No in the last two rows, then 1 for F1, 0 for a no-key (AC one
// of them only when `ac_says_no`).
int ask_yes_no(int size, bool ac_says_no) {
  msg_print_popup(size, 1, size - 1, MSG_YES);
  msg_print_popup(size, 1, size, MSG_NO);
  return ac_says_no ? pyapp_wait_key_choice(1) : popup_yes_no_wait();
}

// A name's longest run of whole characters within `bytes` bytes (at most a
// caption's).
std::string head(const char* text, int bytes) {
  char cut[kTransferNameSize] = "";
  transfer_caption_add(cut, text, kCaptionWhole, bytes);
  return cut;
}

// "[" name ext "]": no extension over 11 bytes, the name cut at 15.
std::string bracketed(const char* text, const char* ext) {
  const std::string name = head(text, 15);
  return "[" + name + (name.size() > 11 ? "" : ext) + "]";
}

// A name of more than 10 bytes: its characters within 9 bytes and "~".
std::string shortened(const char* text) {
  const bool long_name = text && strnlen(text, 11) > 10;  // path: a 0 ends a name
  return long_name ? head(text, 9) + "~" : head(text, 10);
}
}  // namespace

int pyapp_transfer_result_box(int kase, const char* text, const char* extra, int) {
  if (kase == 0) {
    popup_message_numbers(0, MSG_COMPLETE, 0, 0);
    return 0;
  }
  if (kase < 0 || kase > 5) return 0;
  popup_open(5);
  int result = 0;
  switch (kase) {
    case 1:
      msg_print_popup(5, 1, 1, MSG_COMPLETE);
      print(5, kFolderLine, 1, 2);
      print(5, text ? text : "", 1, 3);
      msg_print_popup(5, 1, 5, MSG_PRESS_EXIT);
      result = pyapp_wait_key_choice(0);
      break;
    case 2:
      msg_print_popup(5, 2, 1, MSG_REMOVE1);
      msg_print_popup(5, 2, 2, MSG_REMOVE2);
      msg_print_popup(5, 2, 3, MSG_REMOVE3);
      msg_print_popup(5, 1, 5, MSG_PRESS_EXIT);
      result = pyapp_wait_key_choice(0);
      break;
    case 3: {
      msg_print_popup(5, 1, 1, MSG_CHANGE_NAME);
      print(5, shortened(text) + ".txt", 4, 2);
      int x = msg_print_xy(0, 72, MSG_CHANGE_TO, 0, 0, 36);
      std::string to = std::string(" ") + (extra ? extra : "") + ".txt?";
      disp_print_xy(x, 72, to.c_str(), 0, -1, 0x0000, 0xFFFF, 1);
      // F1 gives 0 (change it), the no-keys 1.
      result = ask_yes_no(5, true) == 1 ? 0 : 1;
      break;
    }
    default:
      print(5, bracketed(text, kase == 4 ? ".txt" : ".csv"), 1, 1);
      msg_print_popup(5, 1, 2, MSG_EXISTS);
      msg_print_popup(5, 1, 3, MSG_OVERWRITE);
      result = ask_yes_no(5, false);
      break;
  }
  popup_close();
  return result;
}

uint32_t pyapp_confirm_program_delete(int kind) {
  popup_open(4);
  msg_print_popup(4, 1, 1, kind == 1 ? MSG_DELETE_PROGRAM : MSG_DELETE);
  msg_print_popup(4, 1, 2, kind == 1 ? MSG_BLANK_250 : MSG_ALL_PROGRAMS);
  int yes = ask_yes_no(4, false);
  popup_close();
  return yes == 1 ? KEY_EXE : KEY_EXIT;
}

void pyapp_transfer_error(int code) {
  switch (code) {
    case 1:
    case 6:
    case 8:
      err_show_box(ERR_INVALID_TYPE, 1);
      break;
    case 2:
    case 3:
    case 4:
      err_show_box(ERR_MEMORY, 1);
      break;
    case 5:
      err_show_box(ERR_STORAGE_MEMORY_FULL, 1);
      break;
    case 7:
      err_show_box(ERR_BREAK, 1);
      break;
    // A save the host refused or failed, or left not yet synced.
    case FLS_SAVE_FULL:
    case FLS_SAVE_PROTECTED:
    case FLS_SAVE_DEVICE:
    case FLS_SAVE_NOT_SYNCED:
      err_show_box(static_cast<uint32_t>(code), 1);
      break;
    default: break;
  }
}
