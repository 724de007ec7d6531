// The calculation run: EXE on a calculation line runs it and every
// calculation line below it up to a separator or the document's end, each
// result stored in the value strip under its line. A failing line stops
// the run with the cursor at its error; results stored before it remain.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/expr/cmdline/cmd_line.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/noterra/calc/notr_calc.h"
#include "firmware/noterra/docitem/doc_internal.h"
#include "firmware/noterra/state/notr_text_length.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/noterra/view/notr_view.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_language.h"
#include "host/core/host_message.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr size_t kLineCopy = 1024;
constexpr uint16_t kFormatRectangular = 6, kFormatPolar = 7;
constexpr int kListMax = 20, kMatrixMax = 6;

// Where the cursor stands: a strip and its top row.
struct Position {
  int32_t strip, y;
};
Position here() { return {g_notr_state.cur_strip, g_notr_state.cur_strip_y}; }
void go(Position p) {
  g_notr_state.cur_strip = p.strip;
  g_notr_state.cur_strip_y = p.y;
}

// The document's answers serve the command line for the length of a run
// (a run's line may run another's: the outer one's stays).
bool g_answering = false;
class AnswerHooksScope {
 public:
  AnswerHooksScope() : saved_(g_answering) { g_answering = true; }
  ~AnswerHooksScope() { g_answering = saved_; }
  AnswerHooksScope(const AnswerHooksScope&) = delete;
  AnswerHooksScope& operator=(const AnswerHooksScope&) = delete;

 private:
  bool saved_;
};

// Bit 3 of SETUP byte 0x3B for the executor's call: set on entry, cleared on
// every way out.
class DocumentAnswersBit {
 public:
  DocumentAnswersBit() { g_setup_record[SETUP_EVAL_FLAGS] |= kEvalCommandLine; }
  ~DocumentAnswersBit() { g_setup_record[SETUP_EVAL_FLAGS] &= static_cast<uint8_t>(~kEvalCommandLine); }
  DocumentAnswersBit(const DocumentAnswersBit&) = delete;
  DocumentAnswersBit& operator=(const DocumentAnswersBit&) = delete;
};

// A list or matrix the value strip cannot show: the viewer is offered.
bool needs_viewer(const CalcValue& value, int text_length) {
  const ValKind kind = val_kind(value.b);
  if (kind != ValKind::List && kind != ValKind::Matrix) return false;
  if (text_length >= kNotrAnswerTextLimit) return true;
  if (kind == ValKind::List) return val_count(&value) > kListMax;
  const int rows = value.b[2] | value.b[3] << 8, columns = value.b[4] | value.b[5] << 8;
  return rows > kMatrixMax || columns > kMatrixMax;
}

// 1 when the laid-out text is the "No Solution" message.
bool is_no_solution_text(const char* text) {
  MsgText message = {};
  if (!msg_get(MSG_NO_SOLUTION, &message)) return false;
  fmt_trim_blanks(message.text);
  return str_compare(message.text, text) == 0;
}

// The record's packed settings after a line ran, by the format it reported.
void settings_after_line(AnswerDisplayRecord* record, uint16_t format) {
  uint8_t* r = record->bytes;
  notr_set_setup_bits(r, ANSWER_BITS_FRACTION, g_setup_record[SETUP_FRACTION] & 1);
  if (format == kFormatRectangular || format == kFormatPolar) {
    notr_set_setup_bits(r, ANSWER_BITS_COMPLEX, format == kFormatRectangular ? 1 : 2);
    notr_set_setup_bits(r, ANSWER_BITS_FORCED, 1);
    format = 0;
  } else {
    notr_set_setup_bits(r, ANSWER_BITS_COMPLEX, g_setup_record[SETUP_COMPLEX]);
  }
  r[ANSWER_FORMAT] = static_cast<uint8_t>(format);
  notr_set_setup_bits(r, ANSWER_BITS_ANGLE, g_setup_record[SETUP_ANGLE]);
  r[ANSWER_DISPLAY_FORMAT] = g_setup_record[SETUP_DISPLAY_FORMAT];
}

// The outcome of one line.
enum class LineEnd { Stored, Stopped };

struct RunState {
  Position start, last_stored;
  bool viewer = false;  // the last stored result wants the viewer
  int cursor_index = 0;
};

// Shows the document as far as the run came, while it goes on.
void show_progress() {
  notr_scroll_to_current(0);
  notr_redraw_document(1, 0, 0);
  fkey_draw_bar();
  host_send_message(HM_REPAINT);
}

// Stores the result into the value strip after the line (made when missing).
bool store_result(const CalcValue& result, const AnswerDisplayRecord& record) {
  uint8_t header[kNotrValueHeaderSize] = {};
  std::memcpy(header, result.b, sizeof result.b);
  std::memcpy(header + kNotrAnswerRecordAt, record.bytes, sizeof record.bytes);
  const NotrStripDesc desc =
      notr_desc(kNotrKindValue, notr_answer_get16(record, ANSWER_WIDTH), notr_answer_get16(record, ANSWER_HEIGHT));
  const int32_t n = g_notr_state.cur_strip;
  if (notr_strip_kind(n + 1) == kNotrKindValue) {
    if (!notr_replace_strip(nullptr, n + 1, desc, header)) return false;
    go({n + 1, g_notr_state.cur_strip_y + notr_strip_height(n)});
    return true;
  }
  return notr_insert_strip(desc, nullptr, header, n + 1, nullptr, 1) == 1;
}

LineEnd run_line(RunState* run) {
  static uint8_t line[kLineCopy];
  static char text[kNotrAnswerTextSize];
  const int32_t strip = g_notr_state.cur_strip;
  const char* stored = notr_strip_text(strip);
  std::memset(line, 0, sizeof line);
  // Tokens whole (Xmin's second byte 0 is no end), never past the strip: a
  // lead byte before the strip's last byte is no token.
  const auto room = stored ? notr_strip_size(strip) -
                                 static_cast<int32_t>(stored - reinterpret_cast<const char*>(notr_strip_address(strip)))
                           : 0;
  const int length = room > 0 ? str_fit_length(stored, str_length_n(stored, room), kLineCopy - 1) : 0;
  if (length) std::memcpy(line, stored, static_cast<size_t>(length));

  AnswerDisplayRecord record = {};
  CalcValue result = {};
  uint16_t format = 0;
  TokCursor cursor = tok_cursor_n(line, static_cast<size_t>(length) + 1);
  int ok = 0;
  {
    const AnswerHooksScope hooks;
    const DocumentAnswersBit bit;
    ok = cmd_execute_line(&cursor, &result, &format);
  }
  if (!ok) {
    const int offset = notr_error_offset(line, static_cast<int>(cursor.at - line));
    err_report(val_error_code(result.b));
    run->cursor_index = notr_char_index(reinterpret_cast<const char*>(line), offset);
    return LineEnd::Stopped;
  }
  settings_after_line(&record, format);
  const bool error_before = val_is_error(result.b);
  notr_layout_answer(&result, &record, text);
  if (val_is_error(result.b)) {
    if (!error_before) return LineEnd::Stopped;  // the layout failed and said so
    const uint16_t code = val_error_code(result.b);
    if (code != ERR_NO_SOLUTION || !is_no_solution_text(text)) {
      err_report(code);
      return LineEnd::Stopped;
    }
  }
  const bool viewer = needs_viewer(result, str_length_n(text, static_cast<int>(sizeof text)));
  if (!store_result(result, record)) {
    val_release(&result);
    err_report(ERR_MEMORY);
    return LineEnd::Stopped;
  }
  run->viewer = viewer;
  run->last_stored = here();
  if (g_notr_state.cur_strip != g_notr_state.strip_count - 1) show_progress();
  return LineEnd::Stored;
}

// Step onto the next strip; false when the run ends (past the end or at a
// separator), with the cursor where it is to stay.
bool advance(RunState* run) {
  Position p = here();
  p.y += notr_strip_height(p.strip);
  ++p.strip;
  go(p);
  if (p.strip >= g_notr_state.strip_count) {
    --p.strip;
    p.y -= notr_strip_height(p.strip);
    go(p);
    if (notr_strip_kind(p.strip) == kNotrKindValue) {
      NotrLineBuffer empty = {};
      std::memset(empty.colors, kNotrPlainColor, sizeof empty.colors);
      const NotrMemoBuffer no_memo = {{}, kNotrNoMemoColor, 0};
      if (!notr_insert_strip(notr_desc(kNotrKindCalc, 18, 24), &no_memo, &empty, p.strip + 1, nullptr, 1))
        err_report(ERR_MEMORY);
    } else {
      go(run->start.strip > run->last_stored.strip ? run->start : run->last_stored);
    }
    return false;
  }
  if (notr_strip_kind(p.strip) == kNotrKindSeparator) {
    go(run->last_stored);
    return false;
  }
  return true;
}

// "RUN2D1" keeps its last strips: the first pairs go, and the cursor goes
// to the last strip (the value before it when the viewer is offered).
void trim_run2d(uint32_t next_key) {
  if (!doc_is_run2d(g_notr_state.doc_item)) return;
  const Position before = here();
  int32_t removed = 0;
  while (g_notr_state.strip_count > kNotrRun2DMaxStrips) {
    const int32_t count = g_notr_state.strip_count;
    notr_remove_strip(0);
    if (g_notr_state.strip_count >= count) break;
    removed += count - g_notr_state.strip_count;
  }
  if (!removed) return;
  // The strip that was current keeps its row; the cursor walks from there.
  Position p = {before.strip - removed, before.y};
  if (p.strip < 0) p.strip = 0;
  const int32_t target = g_notr_state.strip_count - (next_key == KEY_EXE ? 2 : 1);
  for (; p.strip < target; ++p.strip) p.y += notr_strip_height(p.strip);
  for (; p.strip > target && p.strip > 0; --p.strip) p.y -= notr_strip_height(p.strip - 1);
  go(p);
}
}  // namespace

int notr_error_offset(const uint8_t* text, int stop) {
  if (stop <= 0) return 0;
  // The start of the character that holds the byte before the stop point;
  // Xmin's second byte 0 ends nothing.
  const int length = notr_text_length(text);
  int at = 0;
  for (int next = 0; next < length && next < stop;) {
    at = next;
    next += notr_char_size(text, next);
  }
  return at;
}

int notr_run_calculations(uint32_t* next_key) {
  *next_key = KEY_REDISPLAY;
  g_notr_state.modified = 1;
  RunState run;
  run.start = run.last_stored = here();
  for (;;) {
    const int32_t n = g_notr_state.cur_strip;
    if (notr_strip_kind(n) == kNotrKindCalc) {
      const char* text = notr_strip_text(n);
      if (!text || !text[0]) {
        if (n != g_notr_state.strip_count - 1) {
          const int32_t before = g_notr_state.strip_count;
          notr_remove_strip(n);
          if (g_notr_state.strip_count < before) continue;  // look again at the same index
        } else {
          run.start = here();
        }
      } else if (run_line(&run) == LineEnd::Stopped) {
        return run.cursor_index;
      }
    }
    if (!advance(&run)) break;
  }
  if (run.viewer) {
    go(run.last_stored);
    *next_key = KEY_EXE;
  }
  trim_run2d(*next_key);
  if (notr_strip_kind(g_notr_state.cur_strip) == kNotrKindCalc) g_notr_state.calc_done = 1;
  return 0;
}

int notr_run_last_result(CalcValue* out) { return g_answering ? notr_ans_from_document(out) : 0; }

int notr_run_list0(CalcValue* out) { return g_answering ? notr_list_ans_from_document(out) : 0; }

int notr_run_ans_matrix(CalcValue* out, int vector) {
  return g_answering ? notr_mat_ans_from_document(out, !vector) : 0;
}
