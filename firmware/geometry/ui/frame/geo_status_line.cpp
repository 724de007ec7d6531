// The status-line title of the current tool: what the selection measures,
// or the prompt of the command that waits for a pick.
#include "firmware/geometry/ui/frame/geo_status_line.h"

#include <cstring>

#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/ui/frame/geo_mode_icons.h"
#include "firmware/geometry/ui/frame/geo_selection_texts.h"
#include "firmware/geometry/ui/frame/geo_units.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/menus/geo_pick_prompt.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_state.h"
#include "firmware/tokens/token_text.h"

namespace {
constexpr uint32_t kStateNoTitle = 19;
constexpr uint32_t kStateTitle = 259;
constexpr uint32_t kStateTitleIcon = 771;
// Limit passed to input_tokens_to_text; the buffer it fills has two bytes per column and a
// terminator, 65 in all.
constexpr int kTitleColumns = 32;
constexpr int32_t kEquationCode = 8;
constexpr uint16_t kEquationTitleValue = 35;
constexpr int16_t kEquationMargin = 314;
constexpr int16_t kExpressionMargin = 1;
constexpr int32_t kExpressionPrompt = 208;  // "Expression"

// One-byte codes the code-page printer takes for its own.
constexpr uint8_t kEscapedCodes[] = {0x0F, 0x86, 0x87, 0x8C, 0x90, 0x9C, 0xA9, 0xAC, 0xB5,
                                     0xB9, 0xBB, 0xBC, 0xC2, 0xC3, 0xCB, 0xCC, 0xCD};

bool escaped_code(uint8_t b) {
  for (uint8_t c : kEscapedCodes)
    if (c == b) return true;
  return false;
}

// Returns 0 when the mode or sub-mode has no prompt, which geo_status_for_tool treats as no title.
// Mode 13 lets 40 to 45 through, yet 41 still gives 0 because the prompt table has no entry for
// it.
int32_t prompt_of(const GeoToolState* state) {
  switch (state->mode) {
    case 12:
      return state->sub_mode_b == 36 ? geo_command_prompt(36) : 0;
    case 13:
      return state->sub_mode_b >= 40 && state->sub_mode_b <= 45 ? geo_command_prompt(state->sub_mode_b) : 0;
    case 16:
      return kExpressionPrompt;
    case 17:
      return geo_command_prompt(state->sub_mode_b);
    default:
      return 0;
  }
}
}  // namespace

char* geo_status_escape(const char* text, char* out, size_t capacity) {
  if (!out || capacity == 0) return out;
  size_t n = 0;
  const auto* p = reinterpret_cast<const uint8_t*>(text ? text : "");
  while (*p) {
    // A lead byte directly before the terminator counts as a single byte, so p cannot step over
    // the end of the text.
    const size_t width = str_is_lead_byte(p[0]) && p[1] ? 2 : 1;
    const size_t need = width == 2 ? 4 : escaped_code(p[0]) ? 2 : 1;
    // Strictly less than capacity, to keep room for the terminator: with capacity 8 and n at 4, a
    // two-byte character needs 4 more and is dropped whole.
    if (n + need >= capacity) break;
    for (size_t i = 0; i < width; ++i) {
      // A two-byte character becomes backslash, first byte, backslash, second byte; a lone 0x86
      // becomes backslash, 0x86.
      if (width == 2 || need == 2) out[n++] = '\\';
      out[n++] = static_cast<char>(p[i]);
    }
    p += width;
  }
  out[n] = 0;
  return out;
}

void geo_status_for_tool(const GeoToolState* state) {
  if (!state) return;
  MsgText text{};
  const uint8_t* icon = nullptr;
  int16_t icon_width = 0, margin = 0;
  uint16_t title_value = 0;
  // Starts empty, so a mode that fills in nothing reaches the no-title branch below.
  char shown[kStatusTitleMax + 1] = {};
  if (state->mode == 1 || state->mode == 2) {
    geo_measure_text(&text);
    // Only calculator text goes through token expansion; code-page text is copied as it stands.
    if (geo_text_is_calculator(text.code_page) && text.text[0]) {
      char expanded[kTitleColumns * 2 + 1];
      input_tokens_to_text(expanded, text.text, kTitleColumns);
      // Escapes matter only to the code-page printer, so with code page 0 the expanded text is
      // copied plain.
      if (msg_current_code_page() != 0)
        geo_status_escape(expanded, shown, sizeof shown);
      else
        str_copy_n(kStatusTitleMax, shown, expanded);
    } else {
      str_copy_n(kStatusTitleMax, shown, text.text);
    }
    GeometrySelection* sel = geo_document ? geo_document->selection : nullptr;
    // Chosen by the selection's menu code, not by the text, so an equation's icon is set even if
    // its text turns out empty; the check on shown then drops it.
    if (sel && sel->menu_code() == kEquationCode) {
      icon = kGeoEquationStatusIcon;
      icon_width = kGeoEquationIconWidth;
      margin = kEquationMargin;
      title_value = kEquationTitleValue;
    }
  } else if (const int32_t prompt = prompt_of(state)) {
    geo_msg_text(prompt, &text);
    str_copy_n(kStatusTitleMax, shown, text.text);
    if (state->mode == 16) {
      icon = kGeoExpressionStatusIcon;
      icon_width = kGeoExpressionStatusWidth;
      margin = kExpressionMargin;
    }
  }
  // Leaves before any icon or title call, and marks the bar dirty itself.
  if (!shown[0]) {
    disp_status_state(3, kStateNoTitle, nullptr, nullptr);
    sbar_mark_dirty();
    return;
  }
  disp_status_state(3, icon ? kStateTitleIcon : kStateTitle, nullptr, nullptr);
  if (icon) geo_status_icon(icon, icon_width, margin);
  geo_status_title(shown, title_value);
}
