// The recursive layout of a run of 2-D text: plain tokens, brackets that grow
// around their contents, and templates through their handlers.
#include "firmware/expr/mathio/layout/mathio_layout.h"

#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/expr/mathio/layout/layout_attributes.h"
#include "firmware/expr/mathio/layout/layout_draw.h"
#include "firmware/expr/mathio/layout/layout_hit.h"
#include "firmware/expr/mathio/layout/layout_templates.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/tokens/token_text.h"

MathLayoutState g_math_layout = {};
int32_t (*g_mathio_stack_free)() = kern_stack_free;

namespace {
constexpr uint8_t kDefaultAttribute = 0x70;  // black on white
constexpr int kWhitePaper = 7;
// Ink of round brackets by depth: blue, red, green, magenta, black.
constexpr uint8_t kDepthColours[5] = {1, 4, 2, 5, 0};

// The rows of a run that coloured paper covers: a selected or marked token
// gets its paper over the run's whole height, so that neighbours form one
// band. The run is measured the first time a token needs it.
struct PaperBand {
  const uint8_t* run;
  bool measured;
  int above, below;
};

// Fills the paper of the current attribute under columns x..x+width-1 of
// the run whose reference line is y; white paper is the cleared line's own.
void fill_paper(PaperBand* band, int x, int width, int y) {
  const int paper = g_math_layout.attribute >> 4 & 7;
  if (!mathio_layout_draws() || paper == kWhitePaper || width <= 0) return;
  if (!band->measured) {
    MathBox box = {};
    if (!mathio_measure(band->run, &box)) return;
    band->measured = true;
    band->above = math_box_above(box);
    band->below = math_box_below(box);
  }
  mathio_fill_rect(x, y - band->above, x + width - 1, y + band->below - 1, paper);
}

// Width of what draw would put at x, found with drawing off.
template <typename Draw>
int width_of(Draw draw) {
  MathLayoutState& s = g_math_layout;
  const bool drawing = s.drawing;
  s.drawing = false;
  const int width = draw();
  s.drawing = drawing;
  return width;
}

bool colours_brackets(uint8_t cls) {
  return g_math_layout.bracket_colouring && mathio_layout_draws() &&
         (cls == MC_PAREN_OPEN || cls == MC_CALL || cls == MC_PAREN_CLOSE);
}

// Draws a bracket in the ink of its depth when brackets are coloured.
void draw_bracket_at_depth(char which, uint8_t cls, int depth, int x, int top, int bottom) {
  MathLayoutState& s = g_math_layout;
  const uint8_t attribute = s.attribute;
  if (colours_brackets(cls) && depth > 0)
    s.attribute = static_cast<uint8_t>((attribute & 0xF0) | kDepthColours[(depth - 1) % 5]);
  mathio_draw_bracket(which, x, top, bottom);
  s.attribute = attribute;
}

char bracket_char(uint8_t cls) {
  switch (cls) {
    case MC_BRACE_OPEN:
      return '{';
    case MC_BRACE_CLOSE:
      return '}';
    case MC_SQUARE_OPEN:
      return '[';
    case MC_SQUARE_CLOSE:
      return ']';
    case MC_PAREN_CLOSE:
      return ')';
    default:
      return '(';
  }
}

// A bracket group: the function name without its '(' when it is a call, the
// opening bracket and the contents laid out up to and with the closer.
// Returns the byte after which the run goes on, null on failure.
const uint8_t* layout_group(const uint8_t* p, uint8_t cls, MathBox* run, int x, int y, PaperBand* band) {
  MathLayoutState& s = g_math_layout;
  char name[kTokenTextSize] = {};
  if (cls == MC_CALL) {
    input_token_text(name, mathio_code(p));
    for (int n = 0; name[n]; ++n)
      if (!name[n + 1] && name[n] == '(') name[n] = 0;
  }
  const int cell = mathio_bracket_cell();
  const int name_width = width_of([&] { return mathio_draw_text(y, name, x); });
  fill_paper(band, x, name_width + cell, y);
  mathio_draw_text(y, name, x);
  MathBox inner = {};
  const int depth = colours_brackets(cls) ? ++s.bracket_depth : 0;
  const uint8_t attribute = s.attribute;
  ++s.open_brackets;
  const uint8_t* end = mathio_layout(mathio_next(p), &inner, x + name_width + cell, y);
  --s.open_brackets;
  s.attribute = attribute;
  if (!end) return nullptr;
  draw_bracket_at_depth(bracket_char(cls), cls, depth, x + name_width, y - math_box_above(inner),
                        y + math_box_below(inner) - 1);
  MathBox group = inner;
  group.width = static_cast<uint16_t>(inner.width + cell + name_width);
  *run = math_box_after(*run, group);
  const uint8_t c = mathio_position_class(end);
  return c == MC_PAREN_CLOSE || c == MC_BRACE_CLOSE || c == MC_SQUARE_CLOSE ? mathio_next(end) : end;
}
// Right-end counts of the token at the cursor for template heads, by kind.
constexpr uint8_t kCursorCells[15] = {1, 2, 2, 2, 1, 2, 1, 1, 4, 5, 2, 1, 1, 1, 4};

// Records where the cursor stands when p is the edited buffer's cursor; in
// the hit test, offers p's position instead.
void track_cursor(const uint8_t* p, uint8_t cls, int x, int y) {
  MathLayoutState& s = g_math_layout;
  const MathEditState& e = g_math_edit;
  if (!s.drawing) return;
  if (s.pass == MATH_PASS_HIT) {
    mathio_hit_consider(p, x, y);
    return;
  }
  if (!e.buffer || p != e.buffer + e.cursor) return;
  int count = 1;
  if (cls == MC_TEMPLATE) {
    const uint8_t kind = mathio_template_kind(p);
    if (kind < MK_COUNT) count = kCursorCells[kind];
  } else if (cls != MC_END && cls != MC_BOX_CLOSE && cls != MC_DIVIDER) {
    const int w = tok_display_width(mathio_code(p));
    count = w > 1 ? w : 1;
  }
  s.cursor_found = true;
  s.cursor_x = x;
  s.cursor_top = y - (s.font == kMathSmallFont ? 7 : 9);
  s.cursor_font = s.font;
  s.cursor_right = x + mathio_bracket_cell() * count;
}
// A template on coloured paper (selected or marked) gets that paper under
// all of it first, so that its strokes stand on the band.
void fill_template_paper(const uint8_t* head, const MathBox& run, int x, int y, PaperBand* band) {
  MathLayoutState& s = g_math_layout;
  const MathLayoutState saved = s;
  s.drawing = false;
  MathBox part = {};
  const bool measured = mathio_layout_template(head, run, &part, x, y) != nullptr;
  s = saved;
  if (measured) fill_paper(band, x, part.width, y);
}
}  // namespace

void mathio_layout_reset() {
  MathLayoutState& s = g_math_layout;
  s = {};
  s.font = kMathLargeFont;
  s.pass = MATH_PASS_MEASURE;
  s.drawing = true;
  s.attribute = kDefaultAttribute;
}

MathBox mathio_line_box() { return g_math_layout.font == kMathSmallFont ? MathBox{0, 17, 5} : MathBox{0, 24, 9}; }

int mathio_bracket_cell() { return g_math_layout.font == kMathSmallFont ? 12 : 18; }

const uint8_t* mathio_measure(const uint8_t* text, MathBox* box) {
  MathLayoutState& s = g_math_layout;
  const bool drawing = s.drawing;
  s.drawing = false;
  const uint8_t* end = mathio_layout(text, box, 0, 0);
  s.drawing = drawing;
  return end;
}

const uint8_t* mathio_layout(const uint8_t* text, MathBox* box, int x, int y) {
  MathLayoutState& s = g_math_layout;
  MathBox run = mathio_line_box();
  PaperBand band = {text, false, 0, 0};
  const uint8_t* p = text;
  for (;;) {
    *box = run;
    if (g_mathio_stack_free() < kMathStackReserve) return nullptr;
    const uint8_t cls = mathio_position_class(p);
    const int at = x + run.width;
    if (mathio_layout_draws()) s.attribute = mathio_token_attribute(p);
    track_cursor(p, cls, at, y);
    switch (cls) {
      case MC_BOX_CLOSE:
      case MC_BOX_STEP:
      case MC_DIVIDER:
      case MC_END:
        return p;
      case MC_LIST_CLOSE:
      case MC_MATRIX_CLOSE:
        return s.in_list ? p : nullptr;
      case MC_TEMPLATE: {
        if (s.in_whole || s.depth + 1 > kMathMaxNesting) return nullptr;
        MathBox part = {};
        ++s.depth;
        if (mathio_layout_draws() && (s.attribute >> 4 & 7) != kWhitePaper) fill_template_paper(p, run, at, y, &band);
        const uint8_t* last = mathio_layout_template(p, run, &part, at, y);
        --s.depth;
        if (!last || part.height > kMathMaxHeight) return nullptr;
        const uint8_t kind = mathio_template_kind(p);
        const uint8_t* next = mathio_next(last);
        if ((kind == MK_EXP || kind == MK_TEN_POWER || kind == MK_POWER) &&
            mathio_position_class(next) == MC_TEMPLATE && mathio_template_kind(next) == MK_POWER)
          return nullptr;
        run = kind == MK_POWER ? MathBox{static_cast<uint16_t>(run.width + part.width), part.height, part.lower}
                               : math_box_after(run, part);
        p = next;
        break;
      }
      case MC_BRACE_OPEN:
      case MC_SQUARE_OPEN:
        if (s.in_list) return nullptr;
        [[fallthrough]];
      case MC_PAREN_OPEN:
      case MC_CALL:
        p = layout_group(p, cls, &run, at, y, &band);
        if (!p) return nullptr;
        break;
      case MC_BRACE_CLOSE:
      case MC_SQUARE_CLOSE:
        if (s.in_list) return nullptr;
        [[fallthrough]];
      case MC_PAREN_CLOSE: {
        const int cell = mathio_bracket_cell();
        fill_paper(&band, at, cell, y);
        draw_bracket_at_depth(bracket_char(cls), cls, s.bracket_depth, at, y - math_box_above(run),
                              y + math_box_below(run) - 1);
        if (colours_brackets(cls) && s.bracket_depth > 0) --s.bracket_depth;
        run.width = static_cast<uint16_t>(run.width + cell);
        if (s.open_brackets > 0) {
          *box = run;
          return p;
        }
        p = mathio_next(p);
        break;
      }
      default:
        fill_paper(&band, at, width_of([&] { return mathio_draw_token(p, at, y); }), y);
        run.width = static_cast<uint16_t>(run.width + mathio_draw_token(p, at, y));
        p = mathio_next(p);
        break;
    }
  }
}
