// The picture-memory number prompt.
#include <cstdlib>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/input/input.h"
#include "firmware/picture/numberboxes/number_boxes.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_cursor.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr int32_t kPromptLines[4] = {MSG_STORE_IN, MSG_PICTURE_MEMORY, MSG_BLANK_20, MSG_PICT_1_20};
constexpr int kFieldColumn = 17, kFieldRow = 5, kFieldDigits = 2;
}  // namespace

// Each round opens a new popup and closes it before the result is judged, so neither a return nor
// the error report leaves one open. 0 is free to mean leaving because it is refused as a number.
int popup_picture_number() {
  for (;;) {
    PopupSession s;
    popup_session_begin_size(&s, POPUP_KEEP_CURSOR, 4);
    for (int i = 0; i < 4; ++i) msg_print_popup(4, 1, i + 1, kPromptLines[i]);
    // The edit line's digit field; other ending keys are read again inside it.
    static char digits[kFieldDigits + 2];
    // The buffer is static and would otherwise start with the previous entry.
    digits[0] = 0;
    int r = input_read_line_alt(kFieldRow, digits, kFieldColumn, kFieldDigits, 0, 1);
    disp_cursor_off();
    popup_session_end(&s);
    if (r != INPUT_ACCEPTED) return 0;
    // An empty field converts to 0 and is refused like 21.
    int n = std::atoi(digits);
    if (n >= 1 && n <= 20) return n;
    err_report(ERR_OUT_OF_DOMAIN);
  }
}
