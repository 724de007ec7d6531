// Which function stands in a table column, and the column's heading.
#include <cstdio>

#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/valuetable/value_table.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/draw_shape.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"

namespace {
constexpr int kHeadingMode = 0x8011;
constexpr int kBlue = 1, kWhite = 7;
// Calculator characters of the headings.
constexpr char kTheta[] = "\xE6\x47", kSigma[] = "\xE5\x51", kSubN[] = "\xE5\xDE", kSubPlus[] = "\xE5\xDB";
constexpr char kSub1[] = "\xE5\xD1", kSub2[] = "\xE5\xD2";

bool derivative(const GraphScreen* s) { return (s->arrangement & 0x80) != 0; }

}  // namespace

// The first entry's low six bits speak for the whole table; 0 means no table. Kind 14 is resolved
// through the recursion type in the setup, so type 2 gives 10, while kinds 9 to 11 stored directly
// pass unchanged.
int graph_table_kind(const GraphScreen* s) {
  const GraphFuncTableEntry* table = graph_func_table(s);
  if (!table) return 0;
  const int kind = table[0].kind & 0x3F;
  if (kind != 14) return kind;
  switch (g_setup_record[SETUP_RECUR_TYPE]) {
    case 0:
      return 9;
    case 1:
    case 2:
      return 10;
    case 3:
    case 4:
      return 11;
    default:
      return 14;
  }
}

namespace {

// Gives null for the variable's column, whose function index is -1, for an index past the table,
// and when there is no table.
const GraphFuncTableEntry* column_entry(const GraphScreen* s, int n) {
  const GraphFuncTableEntry* table = graph_func_table(s);
  const int i = graph_table_column_func(s, n);
  return table && i >= 0 && i < kGraphTableMax ? table + i : nullptr;
}

// The sequence letter of a Recursion column.
char sequence_letter(const GraphScreen* s, int n) {
  // Reached only for kinds 9 to 11, which graph_table_kind reports only when a table exists. A
  // kind 14 table takes the letter from the column's position, others from the entry's number: 3
  // gives 'c'. Numbers outside 1 to 26 fall back to 'a'.
  const GraphFuncTableEntry* e = column_entry(s, n);
  int k = (graph_func_table(s)->kind & 0x3F) == 14 ? graph_table_column_func(s, n) + 1 : (e ? e->number : 1);
  if (k < 1 || k > 26) k = 1;
  return static_cast<char>('a' + k - 1);
}

void recursion_heading(const GraphScreen* s, int kind, int n, char* out) {
  const char* step = kind == 9 ? "" : kind == 10 ? "+1" : "+2";
  if (n == 0) {
    std::snprintf(out, 32, "%sn%s", kind == 9 ? "  " : " ", step);  // ascii
    return;
  }
  // Three two-byte characters and the terminator use 7 of these 8 bytes.
  char subscripts[8] = {};
  str_copy(subscripts, kSubN);
  if (kind != 9) {
    str_cat(subscripts, kSubPlus);
    str_cat(subscripts, kind == 10 ? kSub1 : kSub2);
  }
  const char letter = sequence_letter(s, n);
  // With the derivative bit set, each sequence takes two columns, its term and then its sum, so
  // the even ones get the sigma.
  if (derivative(s) && n % 2 == 0)
    std::snprintf(out, 32, "%s%s%c%s", kind == 9 ? " " : "", kSigma, letter, subscripts);  // bytes: fixed characters
  else
    std::snprintf(out, 32, "%s%c%s", kind == 9 ? "  " : " ", letter, subscripts);  // bytes: fixed characters
}
}  // namespace

// Maps a column to a zero-based function index by undoing the grouping; -1 is the variable. In
// kind 3 with derivatives column 7 gives 6 / 5 = 1, the second function; without them column 3
// gives 2 >> 1 = 1.
int graph_table_column_func(const GraphScreen* s, int n) {
  if (n <= 0) return -1;
  const bool d = derivative(s);
  switch (graph_table_kind(s)) {
    case 1:
    case 9:
    case 10:
    case 11:
      return d ? (n - 1) >> 1 : n - 1;
    case 3:
      return d ? (n - 1) / 5 : (n - 1) >> 1;
    case 4:
      return d ? (n - 1) / 3 : n - 1;
    default:
      return n;
  }
}

// The buffer must hold 32 bytes. It starts empty, so an unlisted kind leaves no text, and a column
// without an entry is numbered 0.
void graph_table_heading_text(const GraphScreen* s, int n, char* out) {
  out[0] = 0;
  const int kind = graph_table_kind(s);
  const GraphFuncTableEntry* e = column_entry(s, n);
  const int number = e ? e->number : 0;
  const bool d = derivative(s);
  switch (kind) {
    case 1:
      if (n == 0)
        std::snprintf(out, 32, "X");
      else
        std::snprintf(out, 32, "%s%d", d && n % 2 == 0 ? "Y'" : "Y", number);  // ascii
      return;
    case 3: {
      // Indexed by n % 5, so the fifth column of a group comes first: n = 5 gives Y' and n = 8
      // gives Xt'.
      static const char* const kByFive[5] = {"Y'", "Xt", "Yt", "Xt'", "Yt'"};
      if (n == 0)
        std::snprintf(out, 32, "T");
      else
        std::snprintf(out, 32, "%s%d", d ? kByFive[n % 5] : n % 2 ? "Xt" : "Yt", number);  // ascii
      return;
    }
    case 4: {
      static const char* const kByThree[3] = {"Y'", "r", "r'"};
      if (n == 0)
        std::snprintf(out, 32, "%s", kTheta);  // bytes: fixed characters
      else
        std::snprintf(out, 32, "%s%d", d ? kByThree[n % 3] : "r", number);  // ascii
      return;
    }
    case 9:
    case 10:
    case 11:
      recursion_heading(s, kind, n, out);
      return;
    default:
      return;
  }
}

// For x1 = 48, x2 = 117 and a text 20 wide this gives 34 - 10 + 48 = 72. Empty text yields -1,
// which graph_table_heading takes as nothing to print.
int graph_center_text_x(int x1, int x2, const char* text) {
  if (!text || !text[0]) return -1;
  const int w = font_string_width(text, 0x200);
  return (x2 - x1) / 2 - w / 2 + x1;
}

// The slot is the screen position and n the table column; they differ once the table scrolls, and
// the split layout puts column 0 in slot 2, at x 216. The rule below is drawn even without a
// heading.
void graph_table_heading(const GraphScreen* s, int n, int slot) {
  const int x0 = 84 * slot + 48;
  char text[32];
  graph_table_heading_text(s, n, text);
  const GraphFuncTableEntry* e = column_entry(s, n);
  const int colour = n == 0 || !e ? 0 : e->colour;
  const int x = graph_center_text_x(x0, x0 + 69, text);
  if (x >= 0) font_print_medium_at(0, x, 24, text, colour, kWhite, 0, 0, kHeadingMode, nullptr);
  disp_draw_line(x0, 42, x0 + 71, 42, kBlue);
}
