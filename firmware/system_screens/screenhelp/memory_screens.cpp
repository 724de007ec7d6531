// The free-space line and the four fixed Memory Manager screens, drawn line
// by line from the top of the work area.
#include <cstdio>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/system_screens/screenhelp/screenhelp.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr int kBlackIndex = 0, kWhiteIndex = 7;
constexpr int kMenuImage = 9, kBackupImage = 10;  // light backgrounds behind text
constexpr char kBlankLine[] = "                     ";

void line(int y, int32_t message, int mode = 0) { msg_print_xy(0, y, message, mode, kBlackIndex, 0); }
void blank(int y) { disp_print_xy_colour(0, y, kBlankLine, kBlackIndex, 0); }
}  // namespace

void fls_show_free_bytes(uint32_t bytes) {
  int32_t message = MSG_BYTES_FREE;
  if (bytes >= 10000000u) bytes /= 1024, message = MSG_KBYTES_FREE;
  char digits[8];
  std::snprintf(digits, sizeof digits, "%7u", bytes % 10000000u);
  disp_print_xy_colour(0, 144, digits, kBlackIndex, 0);
  msg_print_xy(0, 144, message, 0, kBlackIndex, 126);
}

void fls_draw_memory_menu() {
  disp_clear_work_area(kWhiteIndex);
  pict_draw_builtin(kMenuImage);
  line(0, MSG_MEMORY_MANAGER, DRAW_REVERSE);
  blank(24);
  line(48, MSG_MEMORY_MANAGER + 1);
  line(72, MSG_F2_STORAGE_MEMORY);
  blank(96);
  line(120, MSG_F4_BACKUP);
  line(144, MSG_F5_OPTIMIZATION);
}

void fls_draw_card_screen() {
  line(0, MSG_SD_CARD);
  blank(24);
  blank(48);
  line(72, MSG_NO_PROGRAMS);
  for (int y : {96, 120, 144}) blank(y);
}

void fls_draw_backup_screen() {
  pict_draw_builtin(kBackupImage);
  line(0, MSG_BACKUP, DRAW_REVERSE);
  line(96, MSG_F1_SAVE_BACKUP_DATA);
  line(120, MSG_F2_LOAD_BACKUP_DATA);
  uint32_t free_bytes = 0;
  fls_free_space(&free_bytes);
  fls_show_free_bytes(free_bytes);
}

// This calculator has no card slot: the card always reports an error.
void fls_report_card_state() { err_report(ERR_CARD); }
