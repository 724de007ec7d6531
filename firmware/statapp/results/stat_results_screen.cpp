// The result-line screen: one line a result, its label, "=" and the value
// rounded for display; condition lines show the alternative instead. The
// summary statistics of a List computation are kept as the Variable form's
// values on the way in.
#include <cstring>
#include <string>

#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/statapp/form/form_services.h"
#include "firmware/statapp/form/stat_form.h"
#include "firmware/statapp/results/stat_copy.h"
#include "firmware/statapp/results/stat_results.h"
#include "firmware/statapp/results/stat_screen_frame.h"
#include "registry/label_ids.h"
#include "registry/message_ids.h"

namespace {
constexpr int kLines = 6;  // screen lines 2-7
constexpr int kCondX = 108;
constexpr uint32_t kChi2Test = 50, kLinRegTTest = 59;
// Codes given to the F6 menu entry and handled as keys in the screen's loop, so they must differ
// from each other and from the key codes handled there.
constexpr uint32_t kF6Copy = 1, kF6Matrix = 2;

// The value slot a result id is kept in, or -1.
int keep_slot(uint32_t id) {
  // One-sample ids and the first sample of two share a slot, as RID_XBAR and RID_XBAR1 do; the
  // second sample has its own.
  switch (id) {
    case RID_XBAR:
    case RID_XBAR1:
      return SLOT_XBAR;
    case RID_XBAR2:
      return SLOT_XBAR2;
    case RID_SX:
    case RID_SX1:
      return SLOT_SX;
    case RID_SX2:
      return SLOT_SX2;
    case RID_N:
    case RID_N1:
      return SLOT_N;
    case RID_N2:
      return SLOT_N2;
    case RID_DF:
      return SLOT_DF;
    default:
      return -1;
  }
}

// The intercept a and the slope b of LinearReg tTest's line, found by
// their result ids: false when a line is missing.
bool fitted_line(const StatResults& r, const uint32_t ids[], BcdReal line[2]) {
  // line[0] receives a and line[1] b, wherever they stand among the results. On false one of them
  // may be unset, so the caller must not use line.
  bool found[2] = {};
  for (uint32_t i = 0; i < r.count; ++i)
    for (int k = 0; k < 2; ++k)
      if (ids[i] == (k == 0 ? RID_A : RID_B)) line[k] = r.values[i], found[k] = true;
  return found[0] && found[1];
}

// These ids show the alternative's sign; of them only RID_MU and RID_PROP also show their value.
bool is_condition(uint32_t id) {
  return id == RID_MU || id == RID_MU1 || id == RID_PROP || id == RID_SIGMA1 || id == RID_BETA || id == RID_P1;
}

// The line after the label, one text of the message's code page when it
// holds one; and the message drawn at x 108 for the two-sample conditions.
void line_text(uint32_t id, const BcdReal* value, int32_t alt, const StatParamsX* x, MsgText* out, int32_t* second) {
  *second = 0;
  *out = {};
  char v[kStatLineText - 4];  // room left for the sign or "="
  if (id == RID_CNTRB) {
    msg_get(MSG_LIST_1403, out);
    msg_text_append_calc(out, std::to_string(stat_get_x(x, STATX_CNTRB_LIST)).c_str());
    return;
  }
  if (!is_condition(id)) {
    stat_result_value_text(value, v, sizeof v);
    // The "=" must stay the first character, since draw looks for it there to split the text.
    msg_text_append_calc(out, "=");
    msg_text_append_calc(out, v);
    return;
  }
  const char* sign = stat_alt_sign(alt);
  msg_text_append_calc(out, sign);
  switch (id) {
    case RID_MU:
    case RID_PROP:
      stat_result_value_text(value, v, sizeof v);
      msg_text_append_calc(out, v);
      return;
    case RID_BETA: {
      MsgText zero_rho;
      msg_get(MSG_ZERO_RHO, &zero_rho);
      msg_text_cat(out, &zero_rho);
      msg_text_append_calc(out, sign);
      msg_text_append_calc(out, "0");
      return;
    }
    // RID_MU1, RID_SIGMA1 and RID_P1 arrive here: their line is the sign followed by the second
    // sample's message, without the value. A new id in is_condition needs a case of its own or it
    // gets MSG_P2.
    default:
      *second = id == RID_MU1 ? MSG_MU2 : id == RID_SIGMA1 ? MSG_SIGMA2 : MSG_P2;
      return;
  }
}

void draw(uint32_t code, const StatResults* r, const uint32_t ids[], int column, int top, const StatParamsX* x) {
  stat_screen_begin(code);
  // stat_alt_sign gives ">" for whatever is not 0 or 1, so a value outside -1 to 1 is turned into
  // 0 first and shows as not-equal.
  const int32_t alt = r->alt < -1 || r->alt > 1 ? 0 : r->alt;
  for (int line = 2; line <= 1 + kLines; ++line) {
    const uint32_t i = static_cast<uint32_t>(top + line - 3);
    if (i >= r->count) break;
    const int y = 24 * (line - 1);
    const int32_t label = stat_result_label(ids[i]);
    int end = 18 * column;
    if (label) end = msg_print_xy(0, y, label, 0, 0, 18 * column);
    MsgText text;
    int32_t second = 0;
    line_text(ids[i], &r->values[i], alt, x, &text, &second);
    // "=" and the value as two texts, so the value stands alone.
    if (text.code_page == 0 && text.text[0] == '=') {
      end = stat_screen_text(end, y, "=");
      // The ranges overlap, hence memmove. The length still counts the "=", so the move takes the
      // terminator along: "=12" moves three bytes and leaves "12".
      std::memmove(text.text, text.text + 1,
                   static_cast<size_t>(str_length_n(text.text, static_cast<int>(sizeof text.text))));
    }
    end = msg_draw_text_xy(&text, end, y);
    // The second message starts at x 108, or where the sign's text ended if that lies further
    // right.
    if (second) msg_print_xy(0, y, second, 0, 0, end > kCondX ? end : kCondX);
  }
  stat_screen_marks(top != 1, top + kLines - 1 < static_cast<int>(r->count));
}
}  // namespace

const char* stat_alt_sign(int32_t alt) { return alt == 0 ? "\x11" : alt == 1 ? "<" : ">"; }

void stat_keep_data_values(uint32_t id, const BcdReal* value, StatParams* p) {
  const int slot = keep_slot(id);
  // Ids without a slot leave before the write, so the parameters are written once for each value
  // kept.
  if (slot < 0) return;
  std::memcpy(stat_slot(p, slot), value->bytes, sizeof value->bytes);
  stat_params_write(p);
}

int stat_show_results(const StatResults* results, const uint32_t ids[], int label_column, StatParams* p,
                      StatParamsX* x) {
  // The values array holds 32 entries, so a larger count is cut before any loop uses it; ids must
  // supply at least as many entries.
  const uint32_t count = results->count > kStatResultsMax ? kStatResultsMax : results->count;
  for (uint32_t i = 0; i < count; ++i) stat_keep_data_values(ids[i], &results->values[i], p);
  const uint32_t code = static_cast<uint32_t>(stat_get(p, STAT_CODE));

  StatScreenSave saved;
  stat_screen_save(&saved, 7);
  FkeyMenu menu = {};
  if (code == kChi2Test) menu.entry[5] = {LABEL_MAT, FKEY_CTRL, kF6Matrix};
  if (code == kLinRegTTest) menu.entry[5] = {LABEL_COPY, FKEY_CTRL, kF6Copy};
  fkey_set_menu(0, &menu);
  fkey_open_level(0);

  // The copy carries the cut count, which draw and fitted_line use as their bound.
  StatResults shown = *results;
  shown.count = count;
  int top = 1, result = 0;
  while (!result) {
    draw(code, &shown, ids, label_column, top, x);
    fkey_draw_bar();
    uint32_t key = 0;
    if (key_read(&key, 0, nullptr)) continue;
    switch (key) {
      case KEY_UP:
        if (top > 1) --top;
        break;
      case KEY_DOWN:
        // Scrolling stops when the last result reaches the sixth line: with eight results top ends
        // at 3, and with six or fewer it stays 1.
        if (top + 5 < static_cast<int>(count)) ++top;
        break;
      case KEY_QUIT:
        result = STAT_SCREEN_QUIT;
        break;
      case KEY_EXIT:
        result = STAT_SCREEN_EXIT;
        break;
      case KEY_EXE:
      case KEY_AC:
        result = STAT_SCREEN_OTHER;
        break;
      case KEY_VWIN:
        if (popup_vwin_memory(0) == 0) result = STAT_SCREEN_OTHER;
        break;
      case KEY_SETUP:
        if (stat_form_background_setting()) result = STAT_SCREEN_OTHER;
        break;
      case kF6Copy: {
        BcdReal line[2];
        const StatLineLists lists = {stat_get(p, STAT_LIST1), stat_get(p, STAT_LIST2), stat_get(p, STAT_FREQ1)};
        // The lists go along because the copy fits the line again on them. fitted_line comes
        // before the copy in the condition, so line is complete when it is used.
        if (code == kLinRegTTest && fitted_line(shown, ids, line)) stat_copy_regression(line, lists);
        break;
      }
      case kF6Matrix:
        if (code == kChi2Test) stat_form_matrix_editor(stat_get(p, STAT_EXP_MAT));
        break;
      default:
        break;
    }
  }
  stat_screen_restore(&saved);
  return result;
}
