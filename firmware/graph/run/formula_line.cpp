// The formula line: a graph's name, its relation and its expression,
// printed while the graph is drawn, traced or selected.
#include <cstdio>
#include <cstring>

#include "firmware/graph/draw/graph_draw.h"
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/funclist/funclist.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/state/recur_formulas.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/tokens/token_text.h"

namespace {
constexpr int kKindRecurN = 9, kKindRecurN1 = 10, kKindRecurN2 = 11, kKindConics = 12, kKindPictPlot = 13,
              kKindRecurPair = 14;
const char kSuffixN[] = "\xE5\xDE";
const char kSuffixN1[] = "\xE5\xDE\xE5\xDB\xE5\xD1";
const char kSuffixN2[] = "\xE5\xDE\xE5\xDB\xE5\xD2";

const char* recur_suffix(int kind) {
  return kind == kKindRecurN1 ? kSuffixN1 : kind == kKindRecurN2 ? kSuffixN2 : kSuffixN;
}

// A number outside 1..3 falls back to 'a', so the result is a valid letter for any entry.
char recur_letter(int number) { return static_cast<char>('a' + (number >= 1 && number <= 3 ? number - 1 : 0)); }

// The name by the entry's kind; false for the kinds that print otherwise.
bool name_of(const GraphFuncTableEntry& e, int kind, char* out, size_t size) {
  static const char kLetters[] = "YXfrYXfr";
  // Kinds 1..4 carry the entry's number, kinds 5..8 only the letter: kind 2 with number 3 gives
  // "X3", kind 6 gives "X".
  if (kind >= 1 && kind <= 8) {
    if (kind <= 4)
      std::snprintf(out, size, "%c%d", kLetters[kind - 1], static_cast<int>(e.number));
    else
      std::snprintf(out, size, "%c", kLetters[kind - 1]);
    return true;
  }
  if (kind >= kKindRecurN && kind <= kKindRecurN2) {
    std::snprintf(out, size, "%c%s", recur_letter(e.number), recur_suffix(kind));  // bytes: fixed characters
    return true;
  }
  if (kind == kKindRecurPair) {
    // The pair kind does not tell the recursion type, so its suffix comes from the setup record,
    // whereas kinds 9..11 select theirs by the kind itself.
    const uint8_t type = g_setup_record[SETUP_RECUR_TYPE];
    const char* suffix = type == 1 || type == 2 ? kSuffixN1 : type == 3 || type == 4 ? kSuffixN2 : kSuffixN;
    std::snprintf(out, size, "{%c%s,%c%s}",  // bytes: fixed characters
                  recur_letter(e.number), suffix, recur_letter(e.number + 1), suffix);
    return true;
  }
  return false;
}

// Bit 0x80 marks an inequality, and bits 4 and 5 then pick the sign: 0x90 >> 4 is 9, 9 & 3 is 1,
// which gives '>'.
char relation_of(uint32_t type) {
  if (!(type & 0x80)) return '=';
  static const char kRelations[] = {'<', '>', 0x10, 0x12};
  return kRelations[(type >> 4) & 3];
}

// The expression's tokens by the kind.
void expression_of(const GraphFuncTableEntry& e, int kind, uint8_t* out, size_t size) {
  // Cleared first so that the text is empty when no branch below writes to it, as when
  // graph_entry_text returns null.
  std::memset(out, 0, size);
  // A number below 1 skips the stored function and falls through to the entry's own text.
  if (kind >= 1 && kind <= 4 && e.number >= 1) {
    graph_func_read_text(e.number, out);
  } else if (kind >= kKindRecurN && kind <= kKindRecurN2) {
    recur_formula_read_text(e.number, out);
  } else if (kind == kKindRecurPair) {
    uint8_t a[101] = {}, b[101] = {};
    recur_formula_preview(e.number, a);
    recur_formula_preview(e.number + 1, b);
    char* text = reinterpret_cast<char*>(out);
    int n = str_copy_text(text, static_cast<int>(size), reinterpret_cast<char*>(a));
    // The second formula is added only if the comma, at least one more byte and the ending zero
    // still fit; otherwise the first stands alone.
    if (n + 2 < static_cast<int>(size)) {
      text[n++] = ',';
      str_copy_text(text + n, static_cast<int>(size) - n, reinterpret_cast<char*>(b));
    }
  } else if (const uint8_t* t = graph_entry_text(&e)) {
    str_copy_text(reinterpret_cast<char*>(out), static_cast<int>(size), reinterpret_cast<const char*>(t));
  }
}
}  // namespace

void graph_show_formula(GraphScreen* screen, int entry, int text_row, int wide) {
  const GraphFuncTableEntry* table = graph_func_table(screen);
  if (!table || entry < 0 || entry >= kGraphTableMax || text_row < 1 || text_row > 8) return;
  const GraphFuncTableEntry& e = table[entry];
  // The style flag shares this field with the kind, and left in place it would make the
  // comparisons with plain kind numbers fail.
  const int kind = e.kind & ~GKIND_PLAIN_STYLE;
  if (kind == 0 || kind == kKindConics || kind == kKindPictPlot) return;
  char head[32] = {};
  // Two bytes are held back from the name: one for the relation sign and one for the zero that
  // ends the text.
  if (!name_of(e, kind, head, sizeof head - 2)) return;
  const size_t n = static_cast<size_t>(str_length(head));
  head[n] = relation_of(e.type);
  // The buffer is static, so each call overwrites the text of the one before and nothing may rely
  // on it after the print.
  static uint8_t tokens[600];
  expression_of(e, kind, tokens, sizeof tokens - 4);
  // A text stored in math form prints in its linear form.
  if (kind != kKindRecurPair && str_length_bytes(tokens) <= kGraphFuncMaxText)
    graph_expr_to_linear(tokens, sizeof tokens - 4);
  // Plain-style entries use fixed colours and a fixed row; the caller's text_row has no effect on
  // them.
  if (e.kind & GKIND_PLAIN_STYLE) {
    graph_draw_func_label(head, tokens, 1, 4, 1, 0);
    return;
  }
  const bool table_app = kern_is_current_app("@TABLE") || kern_is_current_app("@RECUR");
  // A wide line fails the first condition, so it reaches the column-limited print below only in
  // @ROVUV or @PROG.
  const bool field = (!wide && table_app && !(screen->flags & GSCR_HALF_WIDTH)) || kern_is_current_app("@ROVUV") ||
                     kern_is_current_app("@PROG");
  if (!field) {
    graph_draw_func_label(head, tokens, e.colour, e.colour, text_row, 0);
    return;
  }
  // The expression in the room the name and relation leave.
  const int columns = wide ? 32 : 21;
  char line[256] = {};
  str_copy_text(line, static_cast<int>(sizeof line), head);
  // The name and relation are charged against the column limit: "X3=" uses 3 of 21 columns and
  // leaves 18 for the expression.
  const int used = str_length(line);
  input_tokens_to_text(line + used, reinterpret_cast<const char*>(tokens), columns - used);
  // Rows are 24 pixels high and columns 18 wide, so text row 2 starts at y = 24 and 21 columns end
  // at x = 377.
  disp_print_xy(0, (text_row - 1) * 24, line, 0, columns * 18 - 1, palette_colour(e.colour), kWhite, 1);
}
