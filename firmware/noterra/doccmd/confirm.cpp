// The yes/no questions of the document commands and the save question the
// kernel asks before Noterra is left.
#include <cstring>

#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/noterra/doccmd/notr_doccmd.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "registry/message_ids.h"

namespace {
constexpr int kSize = 5;
constexpr int kNameField = 11;  // "  [" and the name fill this many characters

bool leaving(uint32_t kind) { return kind == KEY_EXIT || kind == KEY_QUIT; }

// "  [NAME      ]": the last component of doc_path without its extension.
void print_file_name() {
  const StorageUnit* path = g_notr_state.doc_path;
  int end = fls_wlen(path);
  int start = end;
  while (start > 0 && path[start - 1] != '\\') --start;
  // Four characters are dropped whatever they are, so "ABCD.g3e" prints as ABCD; a name of four
  // characters or fewer is printed whole.
  if (end - start > 4) end -= 4;  // ".g3e"
  char line[kNameField + 2 + 1];
  std::memset(line, ' ', sizeof line);
  line[2] = '[';
  // The name starts at column 3 and stops before 11, which leaves room for 8 characters. Shorter
  // names keep the blanks from the memset, so the closing bracket stays in place.
  for (int i = start, at = 3; i < end && at < kNameField; ++i, ++at)
    line[at] = path[i] < 0x100 ? static_cast<char>(path[i]) : '?';
  line[kNameField] = ']';
  line[kNameField + 1] = 0;
  popup_print_at(kSize, line, 1, 1, 0, 0, 7);
}

// kind is either a question number or the key that led to the question. Any value not listed asks
// about overwriting and shows the file name; only EXIT and QUIT get a fifth row for cancelling.
void print_lines(uint32_t kind) {
  auto row = [](int r, int32_t n) { msg_print_popup(kSize, 1, r, n); };
  switch (kind) {
    case kNotrConfirmDeleteLine:
      row(1, MSG_DELETE_LINE), row(2, MSG_BLANK_549), row(3, MSG_YES), row(4, MSG_NO);
      break;
    case kNotrConfirmDeleteAll:
      row(1, MSG_DELETE_ALL), row(3, MSG_YES), row(4, MSG_NO);
      break;
    case KEY_MENU:
      row(1, MSG_PYEDIT_SAVE_FILE), row(2, MSG_PYEDIT_SAVE_BLANK), row(3, MSG_YES), row(4, MSG_NO);
      break;
    case KEY_EXIT:
    case KEY_QUIT:
      row(1, MSG_PYEDIT_SAVE_FILE), row(2, MSG_PYEDIT_SAVE_BLANK), row(3, MSG_YES), row(4, MSG_NO),
          row(5, MSG_PYEDIT_CANCEL);
      break;
    default:
      print_file_name();
      row(2, MSG_EXISTS), row(3, MSG_OVERWRITE), row(4, MSG_YES), row(5, MSG_NO);
      break;
  }
}

// The answer to a key, or 0 to wait on.
uint32_t answer(uint32_t kind, uint32_t key) {
  // F1 answers yes as KEY_EXE and F6 answers no as KEY_EXIT, whatever the question.
  switch (key) {
    case KEY_F1:
      return KEY_EXE;
    case KEY_F6:
      return KEY_EXIT;
    case KEY_EXIT:
    case KEY_QUIT:
      // When leaving, EXIT and QUIT cancel, and KEY_AC tells that apart from the no of F6. The
      // MENU question ignores both keys; the others return the key itself, so a caller can receive
      // KEY_QUIT as well as KEY_EXIT.
      if (leaving(kind)) return KEY_AC;
      return kind == KEY_MENU ? 0 : key;
    case KEY_AC:
      return leaving(kind) ? KEY_AC : 0;
    default:
      return 0;
  }
}
}  // namespace

uint32_t notr_confirm(uint32_t kind) {
  PopupSession session{};
  popup_session_begin_size(&session, POPUP_SAVE_CURSOR, kSize);
  print_lines(kind);
  uint32_t result = 0;
  while (!result) {
    uint32_t code = 0;
    // A nonzero return from key_read skips the key, and a key without an answer leaves result at
    // 0, so the box stays up until a valid one comes.
    if (key_read(&code, 0, nullptr)) continue;
    result = answer(kind, code);
  }
  popup_session_end(&session);
  return result;
}

uint32_t notr_ask_save() {
  // An unchanged document needs no question and gives the same 0 as a no.
  if (!g_notr_state.modified) return 0;
  PopupSession session{};
  popup_session_begin_size(&session, POPUP_SAVE_CURSOR, kSize);
  print_lines(KEY_MENU);
  // The MENU text has no cancel row, so just yes and no are waited for. Nothing is saved here: 1
  // only reports the yes.
  const uint32_t keys[] = {KEY_F1, KEY_F6};
  const uint32_t key = popup_wait_keys(keys);
  popup_session_end(&session);
  return key == KEY_F1 ? 1 : 0;
}
