// The boxes of the CSV commands and the transfer caption.
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/dialogs/progress/transfer_caption.h"
#include "firmware/python/proglist/proglist.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/sheetapp/csvcmd/csv_commands.h"
#include "firmware/storage/fls/fls_replace.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
// Result codes become error boxes here, and paths become the short names that the boxes and the
// transfer caption show. Both naming paths start from file_name_of, which works on a local copy,
// so the caller's path stays unchanged. The functions keep no state between calls; their answers
// steer the caller, as with the overwrite question.
constexpr int kScanSize = 5, kBracketEnd = 342;
// Caption lengths in characters.
constexpr int kCaptionMost = 17, kCaptionHead = 12, kExtensionMost = 4;

void print_bracket(int row, uint32_t number) {
  char text[16];
  std::snprintf(text, sizeof text, " [%u]", number);
  // The start is measured back from the end, so numbers of any length finish at x 342.
  const int x = kBracketEnd - font_width_large(text);
  disp_print_xy(x, 24 * row, text, 0, -1, 0x0000, 0xFFFF, 1);
}
}  // namespace

// A result not listed, 0 included, shows nothing, so a caller can pass on every result unchecked.
// The FLS save codes double as error numbers and go through as they are.
void csv_report_result(int result) {
  switch (result) {
    case CSV_BAD_REQUEST:
    case CSV_BAD_CONTENT:
    case 9:
      err_report(ERR_INVALID_TYPE);
      break;
    case CSV_CANNOT_OPEN:
    case CSV_READ_FAILED:
    case CSV_WRITE_FAILED:
      err_report(ERR_MEMORY);
      break;
    case CSV_REFUSED:
    case CSV_NO_SOURCE:
      err_report(ERR_INVALID_SETTING);
      break;
    case CSV_BREAK:
      err_report(ERR_BREAK);
      break;
    case FLS_SAVE_FULL:
    case FLS_SAVE_PROTECTED:
    case FLS_SAVE_DEVICE:
    case FLS_SAVE_NOT_SYNCED:
      err_report(static_cast<uint32_t>(result));
      break;
    default:
      break;
  }
}

void csv_show_complete() { popup_message_lines(MSG_BLANK_371, MSG_COMPLETE, MSG_BLANK_371, 0); }

void csv_show_scan_error(const CsvScan* scan) {
  // Size comes before position: from 1000 rows or columns on, the size error replaces the place of
  // the bad field.
  if (scan->rows >= 1000 || scan->columns >= 1000) {
    err_report(ERR_INVALID_DATA_SIZE);
    return;
  }
  if (!popup_open(kScanSize)) return;
  msg_print_popup(kScanSize, 1, 1, MSG_CSV_ERROR);
  msg_print_popup(kScanSize, 1, 2, MSG_ROW);
  print_bracket(2, scan->bad_row);
  msg_print_popup(kScanSize, 1, 3, MSG_COLUMN);
  print_bracket(3, scan->bad_column);
  msg_print_popup(kScanSize, 1, 5, MSG_PRESS_EXIT);
  pyapp_wait_key_choice(0);
  popup_close();
}

// The file's own name, after the last backslash, as narrow text of whole
// characters: a lead byte it ends on is left out.
static void file_name_of(StoragePath path, char (&name)[kStoragePathLimit]) {
  // A path without a backslash is taken whole as the name.
  const StorageUnit* slash = fls_wrfind(path, '\\');
  const StorageUnit* file = slash ? slash + 1 : path;
  std::memset(name, 0, sizeof name);
  fls_wide_to_narrow(fls_wlen(file), name, file);
  const int bytes = static_cast<int>(strnlen(name, sizeof name - 1));  // path: a 0 ends a name
  name[str_fit_length(name, bytes, bytes)] = 0;
}

void csv_shorten_name(char* name, StoragePath path) {
  char full[kStoragePathLimit];
  file_name_of(path, full);
  // The pieces are appended, so the caption must start empty. "measurements2024.csv" has 20
  // characters and becomes "measurements~.csv", exactly 17; a long name without a dot ends in "~".
  name[0] = 0;
  if (str_char_count(full) <= kCaptionMost) {
    transfer_caption_add(name, full);
    return;
  }
  transfer_caption_add(name, full, kCaptionHead);
  transfer_caption_add(name, "~");
  if (const char* dot = str_find_last_dot(full)) transfer_caption_add(name, dot, kExtensionMost);
}

int csv_check_existing(StoragePath path) {
  // The file is opened only to see whether it can be, and closed before the question is asked. Any
  // failure to open answers 2, whatever its cause.
  const StorageHandle h = fls_open(path, 1);
  if (h < 0) return 2;
  fls_close(h);
  // the box appends ".csv" itself (and cuts a long name): it gets the name
  // without it
  char name[kStoragePathLimit];
  file_name_of(path, name);
  const char* dot = str_find_last_dot(name);
  // "DATA.CSV" is shown as "DATA", while "notes.txt" keeps its ending. A name that is only ".csv"
  // stays whole, since cutting it would leave nothing to show.
  if (dot && dot != name && strcasecmp(dot, ".csv") == 0) name[dot - name] = '\0';  // path: a whole extension
  return pyapp_transfer_result_box(5, name, nullptr, 0) == 1 ? 1 : 0;
}

// Codes outside both groups return 0 without a box.
int csv_check_matrix_result(int code) {
  switch (code) {
    case 0:
    case 1:
    case 2:
      return 1;
    case 4:
    case 19:
    case 20:
    case 21:
    case 48:
    case 50:
    case 51:
    case 52:
      err_report(ERR_MEMORY);
      return 0;
    default:
      return 0;
  }
}
