// Calls of the Spreadsheet's formulas and conditions (firmware/sheet/formula,
// firmware/sheet/condition) for the probe's call table. Cells and ranges are
// plain hex (A1 is 01000100, A1:A5 0100010001000500); values print as
// `<result> R <num>` or `<result> E <code>` with `value=<hex>`; formulas and
// condition texts are program text as `expr` reads it, cell names and
// sheet names plain quoted texts. The calls that evaluate read the editor
// sheet (`sheet_edit_open`) and belong on the application fiber: run them
// through `scene popup --app @SSHEET`.
#include <string>
#include <vector>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/sheet/condition/sheet_condition.h"
#include "firmware/sheet/formula/sheet_formula.h"
#include "firmware/sheet/item/sheet_store.h"
#include "tools/orvantis-probe/calls_graph_common.h"
#include "tools/orvantis-probe/expr_driver.h"

namespace {
// Column comes first, then row, each a little-endian word: 01000500 gives b[0]=1 and b[2]=5, so
// column 1, row 5 (A5). The cast to int16_t makes FFFF come out as -1, so negative coordinates can
// be passed as well. The indexing relies on graph_call_record having left four bytes in b.
bool cell_arg(CallArgs& a, SheetCellRef& ref) {
  std::vector<uint8_t> b;
  if (!graph_call_record(a, 4, b)) return false;
  ref.column = static_cast<int16_t>(b[0] | b[1] << 8);
  ref.row = static_cast<int16_t>(b[2] | b[3] << 8);
  return true;
}

// Reads through an int32_t because that is the type a.i32 fills; out stays untouched when the
// operand does not parse.
bool int_arg(CallArgs& a, int& out) {
  int32_t v;
  if (!a.i32(v)) return false;
  out = v;
  return true;
}

// A program text into token bytes that live in `store`.
bool program_arg(CallArgs& a, std::vector<uint8_t>& store) {
  // A null text skips the tokenizer and leaves an empty program, while a text the tokenizer
  // rejects fails the whole call. store is cleared first, so old bytes cannot precede the new
  // ones, and the resize then appends four zero bytes that end the program for readers scanning it
  // as a C string.
  char* raw;
  if (!a.text(raw)) return false;
  store.clear();
  if (raw && !expr_line_tokens(raw, false, &store)) return false;
  store.resize(store.size() + 4, 0);
  return true;
}
// The pointer borrows the vector's storage, so the vector must outlive the call and must not be
// resized while the pointer is in use.
const char* as_text(const std::vector<uint8_t>& b) { return reinterpret_cast<const char*>(b.data()); }

// An error prints the code held in byte 1, any other value its number text. The first 12 bytes
// follow as hex in both cases, so the raw form can be checked even where the text is rounded or
// shortened.
std::string value_text(const CalcValue& v) {
  const std::string shown = val_is_error(v.b) ? "E " + std::to_string(v.b[1]) : "R " + expr_num_text(v.b);
  return shown + " value=" + call_hex_bytes(v.b, 12);
}

// Each CallRegister here is a namespace-scope object built from a call name, a handler and a usage
// text. The handler returns false before calling the firmware if an operand is bad or one is left
// over, and true once it has set a result.
CallRegister r_cell_value(
    "sheet_cell_value",
    [](CallArgs& a) {
      SheetCellRef c;
      if (!cell_arg(a, c) || !a.end()) return false;
      // Zeroed first, so a call that fails without writing v prints zeros and not stale stack
      // bytes.
      CalcValue v = {};
      // Through the deep-chain retry, as a reference from the evaluator runs.
      const int r = sheet_eval_cell(c, &v);
      a.result(std::to_string(r) + " " + value_text(v));
      return true;
    },
    "CELL");
CallRegister r_range(
    "sheet_range_function",
    [](CallArgs& a) {
      std::vector<uint8_t> b;
      uint8_t function;
      if (!graph_call_record(a, 8, b) || !a.u8(function) || !a.end()) return false;
      // Picks the k-th little-endian word of the record: for A1:A5, 0100010001000500, word(0) to
      // word(3) give 1, 1, 1, 5. Unlike cell_arg the words stay unsigned, so FFFF is 65535 here.
      auto word = [&b](int k) { return static_cast<uint16_t>(b[2 * k] | b[2 * k + 1] << 8); };
      const CellRange range = {word(0), word(1), word(2), word(3), 0};
      CalcValue v = {};
      sheet_range_function(&v, &range, function);
      a.result(value_text(v));
      return true;
    },
    "RANGE FUNCTION");
CallRegister r_paste(
    "sheet_paste_list",
    [](CallArgs& a) {
      char* name;
      int row, column;
      // Row is read before column, the reverse of the order inside a cell record.
      if (!a.text_buffer(name, 16) || !int_arg(a, row) || !int_arg(a, column) || !a.end()) return false;
      a.result_int(sheet_paste_list(name, row, column));
      return true;
    },
    "\"NAME\" ROW COLUMN");
CallRegister r_parse(
    "sheet_parse_cell_ref",
    [](CallArgs& a) {
      std::vector<uint8_t> text;
      if (!program_arg(a, text) || !a.end()) return false;
      // p is a cursor the parser may move. Its distance from the start of the text is printed as
      // `at=`, counted in token bytes and not in typed characters. The text vector has to stay
      // unchanged until that subtraction.
      const char* p = as_text(text);
      SheetCellRef r = {};
      const int ok = sheet_parse_cell_ref(&p, &r);
      a.result(std::to_string(ok) + " cell=" + std::to_string(r.column) + "," + std::to_string(r.row) +
               " at=" + std::to_string(p - as_text(text)));
      return true;
    },
    "\"TEXT\"");
CallRegister r_condition_text(
    "sheet_condition_text",
    [](CallArgs& a) {
      int relation;
      char* name;
      std::vector<uint8_t> v1, v2;
      // The name comes before the two values here, whereas sheet_condition_test takes it after
      // them; the operands are read strictly left to right.
      if (!int_arg(a, relation) || !a.text_buffer(name, 16) || !program_arg(a, v1) || !program_arg(a, v2) || !a.end())
        return false;
      char out[kConditionTextSize];
      sheet_condition_text(relation, name, as_text(v1), as_text(v2), out);
      // The text is printed as hex, since it may hold token bytes that do not print. The length
      // scan is bounded by the array size.
      a.result("text=" +
               expr_hex(reinterpret_cast<const uint8_t*>(out), static_cast<size_t>(str_length_n(out, sizeof out))));
      return true;
    },
    "RELATION \"CELL NAME\" \"V1\" \"V2\"");
CallRegister r_condition_test(
    "sheet_condition_test",
    [](CallArgs& a) {
      int relation;
      char* name;
      std::vector<uint8_t> v1, v2;
      SheetCellRef c;
      // Reading stops at the first operand that fails, and a.end() comes last so that surplus
      // operands are refused before anything is evaluated.
      if (!int_arg(a, relation) || !program_arg(a, v1) || !program_arg(a, v2) || !a.text_buffer(name, 16) ||
          !cell_arg(a, c) || !a.end())
        return false;
      CalcValue v = {};
      const int r = sheet_condition_test(relation, as_text(v1), as_text(v2), name, c, &v);
      a.result(std::to_string(r) + " " + value_text(v));
      return true;
    },
    "RELATION \"V1\" \"V2\" \"CELL NAME\" CELL");
CallRegister r_eval_condition(
    "sheet_eval_condition",
    [](CallArgs& a) {
      std::vector<uint8_t> text;
      SheetCellRef c;
      if (!program_arg(a, text) || !cell_arg(a, c) || !a.end()) return false;
      CalcValue v = {};
      // The returned int and the value are printed side by side, so a nonzero return can be told
      // apart from an error value stored in v.
      const int r = sheet_eval_condition(as_text(text), c, &v);
      a.result(std::to_string(r) + " " + value_text(v));
      return true;
    },
    "\"TEXT\" CELL");
CallRegister r_operand(
    "sheet_condition_operand",
    [](CallArgs& a) {
      std::vector<uint8_t> text;
      int type;
      if (!program_arg(a, text) || !int_arg(a, type) || !a.end()) return false;
      a.result_int(sheet_condition_operand(as_text(text), type));
      return true;
    },
    "\"TEXT\" TYPE");
CallRegister r_eval_value(
    "sheet_eval_value",
    [](CallArgs& a) {
      std::vector<uint8_t> text;
      SheetCellRef c;
      int type;
      if (!program_arg(a, text) || !cell_arg(a, c) || !int_arg(a, type) || !a.end()) return false;
      CalcValue v = {};
      // The operand order on the command line is text, cell, type, but the call takes its output
      // pointer between text and cell.
      const int r = sheet_eval_value(as_text(text), &v, c, type);
      a.result(std::to_string(r) + " " + value_text(v));
      return true;
    },
    "\"TEXT\" CELL TYPE");
CallRegister r_scan(
    "sheet_scan_cell_ref",
    [](CallArgs& a) {
      std::vector<uint8_t> text;
      if (!program_arg(a, text) || !a.end()) return false;
      const char* p = as_text(text);
      // Both start at 0, which is what prints if the scan fails without storing. The moved cursor
      // is not reported here, unlike in sheet_parse_cell_ref.
      int column = 0, row = 0;
      const int ok = sheet_scan_cell_ref(&p, &column, &row);
      a.result(std::to_string(ok) + " cell=" + std::to_string(column) + "," + std::to_string(row));
      return true;
    },
    "\"TEXT\"");
CallRegister r_accept(
    "sheet_value_accept",
    [](CallArgs& a) {
      std::vector<uint8_t> text;
      SheetCellRef c;
      int relation, type;
      if (!program_arg(a, text) || !cell_arg(a, c) || !int_arg(a, relation) || !int_arg(a, type) || !a.end())
        return false;
      char out[kSheetStringBuffer];
      // out is filled by the call and then measured within its own size, so the result shows the
      // text next to the return code.
      const int r = sheet_value_accept(as_text(text), c, relation, type, out);
      a.result(std::to_string(r) + " text=" +
               expr_hex(reinterpret_cast<const uint8_t*>(out), static_cast<size_t>(str_length_n(out, sizeof out))));
      return true;
    },
    "\"TEXT\" CELL RELATION TYPE");
}  // namespace
