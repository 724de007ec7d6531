// Template handlers of the 2-D layout: radicals, absolute value, powers,
// fractions, integrals, derivatives, sums and logarithms with a base. Each
// measures its boxes first, then (while drawing) lays them out in place and
// draws its strokes. The stroke geometry is this layout's own choice.
#include "firmware/expr/mathio/layout/layout_templates.h"

#include <string>

#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/expr/mathio/layout/layout_box.h"
#include "firmware/expr/mathio/layout/layout_draw.h"
#include "firmware/expr/mathio/layout/layout_lists.h"
#include "firmware/expr/mathio/layout/mathio_layout.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {
constexpr unsigned kXToken = 0x90;       // the x of dx and d/dx
constexpr unsigned kSquareToken = 0x8B;  // the square mark of d²/dx²

// Box n of the template; null when the template has no such box.
const uint8_t* box_at(const uint8_t* head, int n) {
  // An offset of 0 would be the head itself, so it can stand for "no such box".
  const uint16_t offset = mathio_box_offset(n, head);
  return offset ? head + offset : nullptr;
}
// The length counts from the head, so this is the closing byte. mathio_layout goes on from
// mathio_next of it.
const uint8_t* last_byte(const uint8_t* head) { return head + mathio_template_length(head) - 1; }
bool small_font() { return g_math_layout.font == kMathSmallFont; }
int max_of(int a, int b) { return a > b ? a : b; }

// The radical sign before a radicand at rx whose box is r; the overline ends
// 3 pixels before `right`.
void draw_radical(int x, int rx, int right, const MathBox& r, int y) {
  // The overline is two rows thick and starts four rows above the radicand, which leaves two blank
  // rows between them. For a large one-line radicand (24 high, lower 9) at y = 100, top is 100 - 9
  // - 4 = 87 and bottom is 100 + 15 - 1 = 114.
  const int top = y - math_box_above(r) - 4, bottom = y + math_box_below(r) - 1;
  const int mid = (top + bottom) / 2 + 2;
  mathio_draw_line(x + 1, mid + 1, x + 3, mid - 1);
  mathio_draw_line(x + 3, mid - 1, rx - 9, bottom);
  mathio_draw_line(rx - 9, bottom, rx - 3, top);
  mathio_draw_hline(rx - 3, right - 4, top);
  mathio_draw_hline(rx - 3, right - 4, top + 1);
}

// Handles three kinds of template: the n-th root, the plain radical and, for MK_ABS, vertical bars
// in place of the radical. As in the other handlers, calls ending in true measure at 0, 0 because
// no place is known yet, and calls ending in false repeat the box at its final place.
const uint8_t* layout_root(const uint8_t* head, const MathBox&, MathBox* box, int x, int y) {
  const uint8_t kind = mathio_template_kind(head);
  const bool root = kind == MK_ROOT;
  // An n-th root stores its index as box 0 and the radicand as box 1; the other two kinds have the
  // one box.
  const uint8_t* rad = box_at(head, root ? 1 : 0);
  MathBox r = {}, ix = {0, 0, 0};
  if (!mathio_lay_box(rad, &r, 0, 0, false, true)) return nullptr;
  if (root && !mathio_lay_box(box_at(head, 0), &ix, 0, 0, true, true)) return nullptr;
  if (kind == MK_ABS) {
    *box = {static_cast<uint16_t>(r.width + 14), static_cast<uint16_t>(r.height + 3), r.lower};
    // The 14 extra columns are 7 on each side: one blank, three of bar, three blank. The 3 extra
    // rows all lie above the contents, since lower is unchanged.
    if (!mathio_lay_box(rad, &r, x + 7, y, false, false)) return nullptr;
    const int top = y - math_box_above(*box), bottom = y + math_box_below(*box) - 1;
    for (int i = 1; i <= 3; ++i) {
      mathio_draw_vline(x + i, top, bottom);
      mathio_draw_vline(x + box->width - 1 - i, top, bottom);
    }
    return last_byte(head);
  }
  // The index starts at x + 3 and the radical sign slides 6 columns back under its right end. An
  // index 12 wide gives start = 9, so the radicand begins at x + 24.
  const int start = root ? 3 + ix.width - 6 : 0;
  // Rows by which the index stands above the overline; its lowest 9 rows reach down beside the
  // sign. A 17-row index adds 8.
  const int grow = root ? ix.height - 9 : 0;
  *box = {static_cast<uint16_t>(start + r.width + 21), static_cast<uint16_t>(r.height + 4 + grow), r.lower};
  if (root) {
    const int top = y - math_box_above(*box);
    // Boxes are placed by their reference line, so adding the rows above it puts the index's first
    // row on the template's top row.
    if (!mathio_lay_box(box_at(head, 0), &ix, x + 3, top + math_box_above(ix), true, false)) return nullptr;
  }
  if (!mathio_lay_box(rad, &r, x + start + 15, y, false, false)) return nullptr;
  draw_radical(x + start, x + start + 15, x + box->width, r, y);
  return last_byte(head);
}

// e^, power and 10^: the exponent raised over the base (the run so far for a
// power, the letter or the 10 glyph for the others).
const uint8_t* layout_power(const uint8_t* head, const MathBox& run, MathBox* box, int x, int y) {
  const uint8_t kind = mathio_template_kind(head);
  // A power has to clear everything before it, so a tall base such as a fraction lifts the
  // exponent. The drawn letter or glyph is one line high.
  const MathBox base = kind == MK_POWER ? run : mathio_line_box();
  int char_width = 0;
  if (kind != MK_POWER) {
    const char text[2] = {static_cast<char>(kind == MK_EXP ? 'e' : 0xB5), 0};
    char_width = mathio_draw_text(y, text, x);
  }
  const uint8_t* exp = box_at(head, 0);
  MathBox e = {};
  if (!mathio_lay_box(exp, &e, 0, 0, true, true)) return nullptr;
  // Solved so that the exponent's rows end 12 rows below the base's top, whatever the two heights.
  // With a large line (24, lower 9) and an exponent of 17, lower 5, ey = y + 9 - 5 - 12 = y - 8,
  // and the box is 17 + 24 - 12 = 29 high.
  const int ey = y + base.lower - e.lower - (base.height - 12);
  if (!mathio_lay_box(exp, &e, x + char_width + 1, ey, true, false)) return nullptr;
  *box = {static_cast<uint16_t>(char_width + e.width + 3), static_cast<uint16_t>(e.height + base.height - 12),
          base.lower};
  // For a power the width leaves out the base, but height and lower include it: mathio_layout adds
  // the width to the run and takes the other two over unchanged.
  return last_byte(head);
}

// A mixed fraction's whole part: an optional sign or the placeholder, then
// decimal digits only.
bool whole_part_is_integer(const uint8_t* p) {
  // At most one leading byte is skipped, so a second sign fails the test below.
  if (*p == 0x87 || *p == 0x89 || *p == 0x99 || *p == '+' || *p == '-' || *p == kMathPlaceholder) ++p;
  while (*p >= '0' && *p <= '9') ++p;
  // Stopping anywhere but at the closer, as "1.5" does at its point, makes the whole fraction
  // fail. No digit is required, so an empty box passes.
  return *p == kMathBoxClose;
}

const uint8_t* layout_fraction(const uint8_t* head, const MathBox&, MathBox* box, int x, int y) {
  MathLayoutState& s = g_math_layout;
  const bool mixed = mathio_template_kind(head) == MK_MIXED;
  // The whole part of a mixed fraction is box 0, which shifts the numerator and denominator up by
  // one.
  const uint8_t *num = box_at(head, mixed ? 1 : 0), *den = box_at(head, mixed ? 2 : 1);
  MathBox w = {0, 0, 0}, n = {}, d = {};
  if (mixed) {
    const uint8_t* whole = box_at(head, 0);
    if (!whole || !whole_part_is_integer(whole)) return nullptr;
    // Makes mathio_layout refuse templates in the whole part. It has to be cleared again before
    // the numerator and denominator, which may hold templates.
    s.in_whole = true;
    const uint8_t* end = mathio_lay_box(whole, &w, x, y, false, true);
    if (end) end = mathio_lay_box(whole, &w, x, y, false, false);
    s.in_whole = false;
    if (!end) return nullptr;
    // Three columns of space between the whole part and the bar.
    w.width = static_cast<uint16_t>(w.width + 3);
  }
  if (!mathio_lay_box(num, &n, 0, 0, false, true) || !mathio_lay_box(den, &d, 0, 0, false, true)) return nullptr;
  // The wider box gets 4 columns of bar on each side and the narrower one is centred. Widths 18
  // and 36 give a bar of 44, with the numerator starting 13 columns in and the denominator 4.
  const int bar = max_of(n.width, d.width) + 8;
  // Lower is the denominator's height, which keeps the bar near the reference line however tall
  // either part grows. Two large one-line boxes give 53 high, lower 24.
  const MathBox frac = {static_cast<uint16_t>(bar), static_cast<uint16_t>(n.height + d.height + 5), d.height};
  const int fx = x + w.width;
  const int bar_y = small_font() ? y : y + 1;
  // The bar spans the template's whole width, so that a fraction at the
  // right edge of the line keeps all of it.
  if (!mathio_lay_box(num, &n, fx + (bar - n.width) / 2, y + 1 - math_box_below(n), false, false)) return nullptr;
  // The denominator's first row falls on y + 7, while the numerator's last row is y; the bar is
  // drawn close under the numerator.
  if (!mathio_lay_box(den, &d, fx + (bar - d.width) / 2, y + 7 + math_box_above(d), false, false)) return nullptr;
  mathio_draw_hline(fx, fx + bar - 1, bar_y);
  mathio_draw_hline(fx, fx + bar - 1, bar_y + 1);
  *box = mixed ? math_box_after(w, frac) : frac;
  return last_byte(head);
}

// Brackets around a box laid out at x (the contents start one cell on).
void draw_bracket_pair(int x, const MathBox& b, int y) {
  // Depends on the current font, so the font must be the one in force when the caller placed the
  // contents at x + cell. The pair takes up 2 * cell + b.width columns, which callers add to their
  // own width.
  const int cell = mathio_bracket_cell();
  const int top = y - math_box_above(b), bottom = y + math_box_below(b) - 1;
  mathio_draw_bracket('(', x, top, bottom);
  mathio_draw_bracket(')', x + cell + b.width, top, bottom);
}

const uint8_t* layout_integral(const uint8_t* head, const MathBox&, MathBox* box, int x, int y) {
  // Stored order is integrand, lower limit, upper limit.
  const uint8_t *f = box_at(head, 0), *lo = box_at(head, 1), *hi = box_at(head, 2);
  MathBox fb = {}, lb = {}, hb = {};
  if (!mathio_lay_box(f, &fb, 0, 0, false, true) || !mathio_lay_box(lo, &lb, 0, 0, true, true) ||
      !mathio_lay_box(hi, &hb, 0, 0, true, true))
    return nullptr;
  char dx[24] = "d";
  mathio_token_name(dx + 1, kXToken);
  const int limits = max_of(lb.width, hb.width);
  // The upper limit's last row is y - 7 and the lower limit's first row is y + 12, so taller
  // limits grow away from the line. For one-line limits (17, lower 5) the reference lines are y -
  // 17 and y + 18.
  const int hi_y = y - hb.lower - 12, lo_y = y + lb.height + 6 - lb.lower;
  MathExtent ext;
  // Each box is entered with the distance of its reference line from y, so the template's box also
  // covers limits that reach beyond the integrand.
  ext.take(fb, 0);
  ext.take(hb, hi_y - y);
  ext.take(lb, lo_y - y);
  // The limits begin at x + 18, to the right of the sign, and the integrand follows 3 columns
  // after the wider one.
  const int fx = x + limits + 21;
  if (!mathio_lay_box(hi, &hb, x + 18, hi_y, true, false) || !mathio_lay_box(lo, &lb, x + 18, lo_y, true, false) ||
      !mathio_lay_box(f, &fb, fx, y, false, false))
    return nullptr;
  const int dx_width = mathio_draw_text(y, dx, fx + fb.width);
  // The sign runs from the top of the upper limit to the bottom of the lower one; a tall integrand
  // does not stretch it.
  const int top = hi_y - math_box_above(hb), bottom = lo_y + math_box_below(lb) - 1;
  mathio_draw_vline(x + 8, top + 3, bottom - 3);
  mathio_draw_line(x + 8, top + 3, x + 11, top);
  mathio_draw_line(x + 8, bottom - 3, x + 5, bottom);
  *box = ext.box(limits + 21 + fb.width + dx_width);
  return last_byte(head);
}

// d/dx and d²/dx²: the stacked operator, the expression in brackets, a bar
// and, lowered in the small font, x = value.
const uint8_t* layout_derivative(const uint8_t* head, const MathBox&, MathBox* box, int x, int y) {
  const bool second = mathio_template_kind(head) == MK_DERIV2;
  const uint8_t *e = box_at(head, 0), *v = box_at(head, 1);
  MathBox eb = {}, vb = {};
  if (!mathio_lay_box(e, &eb, 0, 0, false, true) || !mathio_lay_box(v, &vb, 0, 0, true, true)) return nullptr;
  char upper[24] = "d", lower[48] = "d", eq[28] = {};
  if (second) {
    mathio_token_name(upper + 1, kSquareToken);
  }
  mathio_token_name(lower + 1, kXToken);
  if (second) mathio_token_name(lower + str_length(lower), kSquareToken);
  mathio_token_name(eq, kXToken);
  std::char_traits<char>::copy(eq + str_length(eq), "=", 2);
  MathLayoutState& s = g_math_layout;
  // Saved, not assumed to be on: this handler also runs while an outer template is measuring, and
  // must leave drawing off then. The widths are needed early because the upper text is centred
  // over the lower.
  const bool drawing = s.drawing;
  s.drawing = false;
  const int lw = mathio_draw_text(0, lower, 0), uw = mathio_draw_text(0, upper, 0);
  s.drawing = drawing;
  const MathBox line = mathio_line_box();
  const int bar_end = 4 + lw + 7;
  const int bar_y = small_font() ? y : y + 1;
  // Same offsets as the numerator and denominator in layout_fraction: the upper text ends on row y
  // and the lower one starts on y + 7.
  mathio_draw_text(y + 1 - math_box_below(line) - 0, upper, x + 4 + (lw - uw) / 2);
  mathio_draw_text(y + 7 + math_box_above(line), lower, x + 4);
  mathio_draw_hline(x + 1, x + bar_end, bar_y);
  mathio_draw_hline(x + 1, x + bar_end, bar_y + 1);
  const int cell = mathio_bracket_cell();
  const int bx = x + bar_end + 4;
  if (!mathio_lay_box(e, &eb, bx + cell, y, false, false)) return nullptr;
  draw_bracket_pair(bx, eb, y);
  const int vx = bx + 2 * cell + eb.width + 2;
  for (int i = 0; i < 3; ++i) mathio_draw_vline(vx + i, y - math_box_above(line), y + math_box_below(line) - 1);
  // The outer font sets how far the value drops, 17 rows or 12. It is put back before the value's
  // box so that this box is laid out from the same font as when it was measured.
  const int font = s.font;
  s.font = kMathSmallFont;
  const int value_y = y + (font == kMathSmallFont ? 12 : 17);
  const int eq_width = mathio_draw_text(value_y, eq, vx + 5);
  s.font = font;
  if (!mathio_lay_box(v, &vb, vx + 5 + eq_width, value_y, true, false)) return nullptr;
  MathExtent ext;
  // The stacked operator counts as a box of zero width, since the full width is passed to ext.box;
  // its height follows the fraction formula, 2 * 24 + 5 = 53 in the large font.
  ext.take(MathBox{0, static_cast<uint16_t>(2 * line.height + 5), line.height}, 0);
  ext.take(eb, 0);
  ext.take(vb, value_y - y);
  *box = ext.box(vx + 5 + eq_width + vb.width - x);
  return last_byte(head);
}

void draw_sigma(int sx, int top, int bottom) {
  // The strokes fill columns 2 to 21 of a 24-column cell, and the two diagonals meet at column 12
  // in the middle row.
  const int mid = (top + bottom) / 2;
  mathio_draw_hline(sx + 2, sx + 21, top);
  mathio_draw_hline(sx + 2, sx + 21, bottom);
  mathio_draw_vline(sx + 21, top, top + 3);
  mathio_draw_vline(sx + 21, bottom - 3, bottom);
  mathio_draw_line(sx + 3, top + 1, sx + 12, mid);
  mathio_draw_line(sx + 12, mid, sx + 3, bottom - 1);
}

const uint8_t* layout_sigma(const uint8_t* head, const MathBox&, MathBox* box, int x, int y) {
  MathLayoutState& s = g_math_layout;
  // Stored order is expression, variable, first value, last value.
  const uint8_t *e = box_at(head, 0), *var = box_at(head, 1), *first = box_at(head, 2), *last = box_at(head, 3);
  MathBox eb = {}, vb = {}, fb = {}, lb = {};
  if (!mathio_lay_box(e, &eb, 0, 0, false, true) || !mathio_lay_box(var, &vb, 0, 0, true, true) ||
      !mathio_lay_box(first, &fb, 0, 0, true, true) || !mathio_lay_box(last, &lb, 0, 0, true, true))
    return nullptr;
  const int font = s.font;
  const bool drawing = s.drawing;
  // The equals sign stands between two small boxes, so it is measured in the small font, with
  // drawing off because its place depends on the column width.
  s.font = kMathSmallFont;
  s.drawing = false;
  const int eq_width = mathio_draw_text(0, "=", 0);
  s.drawing = drawing;
  // Variable, equals sign and first value are treated as one row; 17 and 5 are the height and
  // lower of a small-font line.
  MathBox below_line = math_box_after(math_box_after(vb, MathBox{static_cast<uint16_t>(eq_width), 17, 5}), fb);
  // Must come before mathio_line_box below, or the sigma would get the height of a small line in
  // large text.
  s.font = font;
  // At least 27 columns, so that the 24-column sign fits over or under narrow limits.
  const int column = max_of(max_of(below_line.width, lb.width), 27);
  const MathBox line = mathio_line_box();
  const int sign_top = y - math_box_above(line), sign_bottom = y + math_box_below(line) - 1;
  // Leaves one blank row between the last value and the sign, while the row beneath starts
  // directly under it. In the large font with one-line limits, last_y is y - 21 and below_y is y +
  // 21.
  const int last_y = sign_top - 1 - math_box_below(lb);
  const int below_y = sign_bottom + 1 + math_box_above(below_line);
  const int bx = x + (column - below_line.width) / 2;
  if (!mathio_lay_box(last, &lb, x + (column - lb.width) / 2, last_y, true, false) ||
      !mathio_lay_box(var, &vb, bx, below_y, true, false))
    return nullptr;
  s.font = kMathSmallFont;
  mathio_draw_text(below_y, "=", bx + vb.width);
  s.font = font;
  if (!mathio_lay_box(first, &fb, bx + vb.width + eq_width, below_y, true, false)) return nullptr;
  draw_sigma(x + (column - 24) / 2, sign_top, sign_bottom);
  const int cell = mathio_bracket_cell();
  if (!mathio_lay_box(e, &eb, x + column + cell, y, false, false)) return nullptr;
  draw_bracket_pair(x + column, eb, y);
  MathExtent ext;
  ext.take(line, 0);
  ext.take(eb, 0);
  ext.take(lb, last_y - y);
  ext.take(below_line, below_y - y);
  *box = ext.box(column + 2 * cell + eb.width);
  return last_byte(head);
}

const uint8_t* layout_logab(const uint8_t* head, const MathBox&, MathBox* box, int x, int y) {
  const uint8_t *base = box_at(head, 0), *arg = box_at(head, 1);
  MathBox bb = {}, ab = {};
  if (!mathio_lay_box(base, &bb, 0, 0, true, true) || !mathio_lay_box(arg, &ab, 0, 0, false, true)) return nullptr;
  const int log_width = mathio_draw_text(y, "log", x);
  // Keeps the top row of the base at y + 3 in the large font and y - 1 in the small one, so a
  // taller base grows downwards. A base of 17, lower 5, in large text gives y + 9.
  const int base_y = y + (small_font() ? 5 : 9) + bb.height - 12 - bb.lower;
  if (!mathio_lay_box(base, &bb, x + log_width, base_y, true, false)) return nullptr;
  const int cell = mathio_bracket_cell();
  const int ax = x + log_width + bb.width;
  if (!mathio_lay_box(arg, &ab, ax + cell, y, false, false)) return nullptr;
  draw_bracket_pair(ax, ab, y);
  MathExtent ext;
  ext.take(mathio_line_box(), 0);
  ext.take(ab, 0);
  ext.take(bb, base_y - y);
  *box = ext.box(log_width + bb.width + 2 * cell + ab.width);
  return last_byte(head);
}

using TemplateHandler = const uint8_t* (*)(const uint8_t*, const MathBox&, MathBox*, int, int);
// By MathTemplateKind.
constexpr TemplateHandler kHandlers[MK_COUNT] = {
    layout_root,  layout_integral,    layout_root,          layout_power,      layout_power,
    layout_power, layout_root,        layout_fraction,      layout_derivative, layout_derivative,
    layout_sigma, mathio_layout_list, mathio_layout_matrix, layout_fraction,   layout_logab,
};
}  // namespace

const uint8_t* mathio_layout_template(const uint8_t* head, const MathBox& run, MathBox* box, int x, int y) {
  MathLayoutState& s = g_math_layout;
  const uint8_t kind = mathio_template_kind(head);
  // Keeps the kind within kHandlers, and returns before any state is touched.
  if (kind >= MK_COUNT) return nullptr;
  // Brackets open outside the template do not close inside its boxes.
  const MathLayoutState saved = s;
  // mathio_layout ends a run at a closing bracket while this count is above zero, so an outer
  // count would cut a box short at an unmatched ')'.
  s.open_brackets = 0;
  const uint8_t* last = kHandlers[kind](head, run, box, x, y);
  // The cursor found inside the template stays found.
  MathLayoutState restored = saved;
  // Everything but these five cursor fields goes back to its value on entry, also after a failure,
  // so handlers may return early with the state changed. A new field that has to carry a result
  // out of a template must be copied here too.
  restored.cursor_found = s.cursor_found;
  restored.cursor_x = s.cursor_x;
  restored.cursor_top = s.cursor_top;
  restored.cursor_font = s.cursor_font;
  restored.cursor_right = s.cursor_right;
  s = restored;
  return last;
}
