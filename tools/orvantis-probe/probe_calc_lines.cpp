#include "tools/orvantis-probe/probe_calc_lines.h"

#include <vector>

#include "firmware/expr/assign/cmd_assign.h"
#include "firmware/expr/cmdline/cmd_line.h"
#include "firmware/expr/core/expr_core.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/statement/cmd_statement.h"
#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/typed/typed.h"
#include "firmware/sheet/lists/ledit_find_list.h"
#include "host/core/key_queue.h"
#include "registry/error_codes.h"
#include "tools/orvantis-probe/expr_driver.h"

namespace {
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The stored list, matrix or vector a line changed, copied into a work block.
int target_copy(uint32_t kind, uint8_t number, CalcValue* value) {
  const int found = kind == STMT_LIST ? ledit_find_list(0, number, value)
                                      : expr_fetch_variable_item(kind == STMT_MATRIX, number, value);
  return found && expr_copy_to_work_block(value);
}

// A statement as a program line runs it (SortA( and SortD( included, which
// the command line refuses); the value is the list or matrix it changed.
int run_statement(TokCursor* cursor, Token* token, CalcValue* value) {
  tok_next(cursor, token);
  uint32_t kind = STMT_MATRIX, number = 0;
  if (!cmd_execute_statement(cursor, token, value, &kind, &number)) return 0;
  if (token->lead != 0) return expr_set_error(value, ERR_SYNTAX);
  return target_copy(kind, static_cast<uint8_t>(number), value);
}

// The assignment after an expression (token on the arrow). A stored list or
// matrix takes the value's block over, so the value becomes the target's copy.
int run_assignment(TokCursor* cursor, Token* token, CalcValue* value) {
  AssignTarget target;
  if (cmd_store_assignment(cursor, token, value, &target) != 1) return 0;
  switch (target.kind) {
    case ASSIGN_LIST:
      return target_copy(STMT_LIST, target.number, value);
    case ASSIGN_MATRIX:
      return target_copy(STMT_MATRIX, target.number, value);
    case ASSIGN_VECTOR:
      return target_copy(STMT_VECTOR, target.number, value);
    default:
      return 1;
  }
}

}  // namespace

// Program text with `\xHH` for a raw byte: the text between escapes goes
// through the program-text reader, the bytes are put in as they stand.
bool probe_line_tokens(const std::string& line, std::vector<uint8_t>* tokens) {
  tokens->clear();
  std::string text;
  auto flush_text = [&] {
    std::vector<uint8_t> part;
    if (!expr_line_tokens(text, false, &part)) return false;
    tokens->insert(tokens->end(), part.begin(), part.end() - 1);  // without the end byte
    text.clear();
    return true;
  };
  for (size_t i = 0; i < line.size(); ++i) {
    int hi = -1, lo = -1;
    if (line.compare(i, 2, "\\x") == 0 && i + 3 < line.size()) hi = hex_digit(line[i + 2]), lo = hex_digit(line[i + 3]);
    if (hi < 0 || lo < 0) {
      text += line[i];
      continue;
    }
    if (!flush_text()) return false;
    tokens->push_back(static_cast<uint8_t>(hi << 4 | lo));
    i += 3;
  }
  if (!flush_text()) return false;
  tokens->push_back(0);
  return true;
}

bool probe_calc_line(const std::string& line, bool exact, std::string* text) {
  std::vector<uint8_t> tokens;
  if (!probe_line_tokens(line, &tokens)) return false;
  g_break_request = 0;
  TokCursor cursor = tok_cursor_n(tokens.data(), tokens.size());
  Token token = {1, 0, 0};
  TupleValue value = {};
  int ret = 0;
  if (tok_statement_class(&cursor) == CLASS_STATEMENT) {
    ret = run_statement(&cursor, &token, tuple_calc(&value));
  } else {
    ret = expr_run_core(tokens.data(), kExprAnyKind, &value, &cursor, &token);
    if (ret && token.lead == 0x0E) ret = run_assignment(&cursor, &token, tuple_calc(&value));
  }
  if (ret && !exact) ev_to_plain(&value, &value);
  *text = expr_value_text(&value);
  // main memory keeps what the line stored; the value itself is done with
  if (ret && value.b[kTupleCountByte] == 0) val_free_temp(tuple_calc(&value));
  return true;
}
