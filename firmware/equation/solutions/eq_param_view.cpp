// The parametric lines on screen: the selected line highlighted at its
// row, the lines before and after it, the heading above the first.
#include <cstring>

#include "firmware/equation/editor/eq_editor.h"
#include "firmware/equation/solutions/eq_solutions.h"
#include "firmware/expr/mathio/edit/math_edit_state.h"
#include "firmware/expr/mathio/insert/mathio_insert.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"

namespace {
constexpr int kInk = 0, kPaper = 7;
constexpr int kTop = 24, kBottom = 167, kWorkBottom = 191, kLineHeight = 24;
constexpr int kNameX = 18, kRhsX = 54, kBoxWidth = 378, kCharWidth = 18;
// A large character's top lies this far above the layout's bottom less its
// depth below the reference line (the row of a one-line layout's top).
constexpr int kNameAboveLine = 15;
constexpr uint8_t kSelectedAttribute = 0x07;          // white on black
constexpr int32_t kHeadings[3] = {1720, 1719, 1718};  // drawn from the bottom up
// The 2-D editor's left scroll mark (a triangle of the large font).
constexpr char kScrollMark[] = "\xE6\xE0";

// The right-hand side from character `skip` on.
const char* skip_chars(const char* text, uint32_t skip) {
  for (; skip && *text; --skip) text += str_is_lead_byte(static_cast<uint8_t>(*text)) && text[1] ? 2 : 1;
  return text;
}

void draw_line(const EqParamLine* lines, uint32_t i, uint32_t count, int y, bool selected, uint32_t scroll) {
  const EqParamLine& line = lines[i];
  if (y > kWorkBottom || y + line.height <= 0) return;
  const int bottom = y + line.height - 1 > kWorkBottom ? kWorkBottom : y + line.height - 1;
  disp_fill_rect_area(0, y < 0 ? 0 : y, kBoxWidth - 1, bottom, 1, selected ? kInk : kPaper);
  const uint16_t fg = palette_colour(selected ? kPaper : kInk), bg = palette_colour(selected ? kInk : kPaper);
  // A scrolled line gives its first character cell to the scroll mark and
  // goes on from the next one: what is left of it never reads as a whole
  // number (X=-19.7 scrolled by one shows the mark, then 19.7).
  const int rhs_x = scroll ? kRhsX + kCharWidth : kRhsX;
  // The name stands on the right-hand side's reference line.
  int name_y = y;
  MathBox box = {};
  if (line.layout && eq_param_layout(line.rhs, rhs_x, y, kCharWidth * static_cast<int>(scroll), selected, true, &box))
    name_y = y + box.height - box.lower - kNameAboveLine;
  else if (y >= 0 && y + kLineHeight - 1 <= kWorkBottom)
    disp_print_xy(rhs_x, y, skip_chars(line.rhs, scroll), 0, kBoxWidth - 1, fg, bg, 1);
  if (name_y < 0 || name_y + kLineHeight - 1 > kWorkBottom) return;
  char name[16];
  eq_unknown_name(count, i + 1, name);
  str_cat(name, "=");
  disp_print_xy(kNameX, name_y, name, 0, -1, fg, bg, 1);
  if (scroll) disp_print_xy(kRhsX, name_y, kScrollMark, 0, rhs_x - 1, fg, bg, 1);
}

// The heading messages that have text.
uint32_t heading_count(int32_t* shown) {
  uint32_t count = 0;
  for (int32_t number : kHeadings) {
    MsgText t;
    if (!msg_get(number, &t)) continue;
    bool blank = true;
    for (const char* p = t.text; *p; ++p) blank &= *p == ' ';
    if (!blank) shown[count++] = number;
  }
  return count;
}

int first_line_top() {
  int32_t shown[3];
  return kTop + kLineHeight * static_cast<int>(heading_count(shown));
}
}  // namespace

bool eq_param_layout(const char* rhs, int x, int y, int scroll, bool selected, bool draw, MathBox* box) {
  static MathEditBuffer buffer;
  if (str_length(rhs) >= kMathBufferSize) return false;
  std::memset(&buffer, 0, sizeof buffer);
  str_copy(reinterpret_cast<char*>(buffer.text), rhs);
  std::memset(buffer.attributes, selected ? kSelectedAttribute : kMathPlainAttribute, sizeof buffer.attributes);
  buffer.uses_attributes = 1;
  return mathio_draw_fixed(&buffer, x, y, scroll, draw, box);
}

void eq_param_draw(const EqParamLine* lines, const EqParamView* view) {
  disp_clear_work_area(kPaper);
  const uint32_t s = view->selected;
  draw_line(lines, s, view->count, view->top, true, view->scroll);
  int top = view->top;
  for (uint32_t i = s; i > 0 && top >= kTop;) {
    --i;
    top -= lines[i].height;
    draw_line(lines, i, view->count, top, false, 0);
  }
  int32_t shown[3];
  const uint32_t headings = heading_count(shown);
  for (uint32_t h = 0; h < headings && top - kLineHeight >= 0; ++h) {
    top -= kLineHeight;
    msg_print_xy(0, top, shown[h], 0, kInk, 0);
  }
  int below = view->top + lines[s].height;
  for (uint32_t i = s + 1; i < view->count && below <= kBottom; ++i) {
    draw_line(lines, i, view->count, below, false, 0);
    below += lines[i].height;
  }
  eq_draw_form_line(view->count);
}

void eq_param_start(uint32_t count, EqParamView* view) { *view = EqParamView{count, 0, first_line_top(), 0}; }

void eq_param_move(const EqParamLine* lines, uint32_t key, EqParamView* view) {
  const uint32_t last = view->count - 1;
  view->scroll = 0;
  if (key == KEY_DOWN) {
    if (view->selected == last) {
      view->selected = 0;
      view->top = first_line_top();
      return;
    }
    view->top += lines[view->selected].height;
    ++view->selected;
    if (view->top + lines[view->selected].height - 1 > kBottom) view->top = kBottom + 1 - lines[view->selected].height;
    return;
  }
  if (view->selected == 0) {
    view->selected = last;
    int own = first_line_top();
    for (uint32_t i = 0; i < last; ++i) own += lines[i].height;
    const bool all_fit = own + lines[last].height - 1 <= kBottom;
    view->top = all_fit ? own : kBottom + 1 - lines[last].height;
    return;
  }
  --view->selected;
  view->top -= lines[view->selected].height;
  if (view->top < kTop) view->top = kTop;
}
