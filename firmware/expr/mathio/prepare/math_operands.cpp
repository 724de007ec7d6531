// Operands of the linear-to-2-D conversion that span several tokens:
// numbers, templates already present, lists, matrix literals and indexes,
// string literals, calls and letters replaced by their values.
#include <cstring>

#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/expr/mathio/linear/mathio_linear.h"
#include "firmware/expr/mathio/prepare/math_form.h"
#include "firmware/expr/mathio/prepare/mathio_prepare.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/lists/lists.h"

namespace {
constexpr int kMatrixMax = 6;

// Used for the run of signs after an exponent mark. 0x87 and 0x99 negate there, while 0x89 has no
// effect.
bool is_sign(const Token* t) { return t->lead == 0x87 || t->lead == 0x99 || t->lead == 0x89; }

// Appends a byte that the source must hold at this point, and reads on.
bool expect(TokCursor* cursor, Token* token, uint8_t byte, uint8_t* out) {
  // On a mismatch nothing is copied and the cursor stays put, so callers can chain these with &&
  // and report a plain failure.
  if (token->lead != byte) return false;
  return tok_buf_copy_token(out, cursor, token);
}

// The variable that fills an empty derivative value box (0: none).
uint8_t flag_variable(uint32_t flags) {
  // Only the exact values 1, 2, 4 and 8 choose a variable. Any other masked value gives 0, and the
  // box keeps its placeholder.
  switch (flags & MF_VARIABLE_MASK) {
    case 1:
      return 0x90;
    case 2:
      return 'Y';
    case 4:
      return 0xCE;
    case 8:
      return 'T';
    default:
      return 0;
  }
}

// One box or element, converted nested; empty gives the placeholder (or the
// flags' variable for a derivative's value box).
bool convert_box(TokCursor* cursor, Token* token, uint8_t* out, ConversionRecord* record, bool value_box) {
  // The box is built apart from out, because the test below must see this box's text alone and not
  // what out already holds.
  uint8_t box[kCalcStringSize] = {};
  if (!expr_to_math_form(cursor, token, box, record, true, EMPTY_PLACEHOLDER)) return false;
  if (value_box && box[0] == kMathPlaceholder && !box[1] && flag_variable(record->flags))
    box[0] = flag_variable(record->flags);
  return tok_buf_append(out, box);
}

// Inside a string every list met must have the length of the first one.
bool check_list_length(ConversionRecord* record, int count) {
  // A list_length of 0 means that no length is known yet, so the first count is stored. With {1,2}
  // and then {1,2,3}, 2 is stored, 3 differs, the length becomes -1 and the check fails from then
  // on. Outside strings it passes without touching the record.
  if (!record->in_string || (record->flags & MF_NO_LIST_CHECK)) return true;
  if (record->list_length == 0)
    record->list_length = count;
  else if (record->list_length != count)
    record->list_length = -1;
  return record->list_length >= 0;
}

// The cash-flow calls, whose list arguments may differ in length.
bool is_cash_flow_call(uint16_t code) { return code >= 0xF9A7 && code <= 0xF9AA; }

// A derivative's value box.
bool is_value_box(uint8_t kind, int index) { return (kind == MK_DERIV || kind == MK_DERIV2) && index == 1; }

// A function token that has a 2-D form. The number of boxes is fixed by `arguments`: missing
// arguments are filled in, and surplus ones send the call back to linear copying.
struct CallTemplate {
  uint16_t code;
  uint8_t kind;
  int arguments;
};
constexpr CallTemplate kCallTemplates[] = {{0x7F26, MK_DERIV, 2},
                                           {0x7F27, MK_DERIV2, 2},
                                           {0x7F29, MK_SIGMA, 4},
                                           {0x7F85, MK_LOGAB, 2},
                                           {0x8D, MK_INTEGRAL, 3}};

// A call as its template: head 1A box 1C box ... 1B. False to copy it linearly instead.
bool call_as_template(TokCursor* cursor, Token* token, uint8_t* out, ConversionRecord* record, const CallTemplate& call,
                      bool* failed) {
  // Built separately so that out is still untouched when the caller has to start again linearly.
  uint8_t built[kCalcStringSize] = {};
  bool ok = tok_buf_copy_token(built, cursor, token) && tok_buf_append_byte(built, kMathBoxOpen);
  bool closed = false;
  for (int i = 0; i < call.arguments && ok; ++i) {
    // The source ran out of arguments, so the remaining boxes are filled. 0x7F85 with the single
    // argument 2 becomes head, open, 2, divider, placeholder, close.
    if (closed || token->lead == 0) {
      const uint8_t empty[2] = {
          is_value_box(call.kind, i) && flag_variable(record->flags) ? flag_variable(record->flags) : kMathPlaceholder,
          0};
      ok = tok_buf_append(built, empty);
    } else {
      ok = convert_box(cursor, token, built, record, is_value_box(call.kind, i));
      // An argument that cannot be converted would fail linearly too, so this is reported as
      // final. Running out of room in built while adding a divider leaves `failed` false and
      // allows the linear attempt.
      if (!ok) *failed = true;
      // The comma is read only while another box is due. After the last box it stays as the
      // current token, which is how surplus arguments are noticed below.
      if (i + 1 < call.arguments && token->lead == ',')
        tok_next(cursor, token);
      else
        closed = true;
    }
    ok = ok && tok_buf_append_byte(built, i + 1 < call.arguments ? kMathDivider : kMathBoxClose);
  }
  // A comma here means more arguments than boxes, such as a fourth one for 0x8D, which has three.
  // The false return with `failed` unset asks for the linear copy.
  if (!ok || token->lead == ',') return false;
  if (token->lead == ')') tok_next(cursor, token);
  // True is returned even so: the call was handled as a template, and the caller turns `failed`
  // into its own failure without a linear retry.
  if (!tok_buf_append(out, built)) *failed = true;
  return true;
}
}  // namespace

bool expr_math_number(TokCursor* cursor, Token* token, uint8_t* operand) {
  bool ok = true;
  while (ok && (tok_is_number_start(token) || token->lead == '.')) {
    const bool exponent = token->lead == 0x0F;
    ok = tok_buf_copy_token(operand, cursor, token);
    if (!exponent) continue;
    bool negative = false;
    // The whole run of signs folds into one: 1, 0x0F, 0x99, 3 becomes 1, 0x0F, 0x87, 3, and two
    // negations cancel out. The outer loop then goes on with the exponent's digits.
    for (; is_sign(token); tok_next(cursor, token))
      if (token->lead != 0x89) negative = !negative;
    if (negative) ok = ok && tok_buf_append_byte(operand, 0x87);
  }
  return ok;
}

bool expr_math_template(TokCursor* cursor, Token* token, uint8_t* operand, ConversionRecord* record) {
  // The cursor already stands behind the current token, so the head lies one or two bytes back,
  // depending on whether its lead byte takes a second one.
  const uint8_t* head = cursor->at - (tok_is_lead_byte(token->lead) ? 2 : 1);
  const uint8_t kind = mathio_template_kind(head);
  // a lead byte cut off by the buffer's end is no template head
  if (kind == MK_NONE) return false;
  // The group decides the bracket bytes to expect: 0, 2 and 4 are a stack of separate boxes, 6 a
  // list, 7 a matrix of rows, and the others one box with dividers. The structure bytes are copied
  // as they are; only the box contents are converted.
  const uint8_t group = kMathTemplateGroup[kind];
  uint8_t built[kCalcStringSize] = {};
  bool ok = tok_buf_copy_token(built, cursor, token);
  if (group == 4) ok = ok && expect(cursor, token, kMathMixedMark, built);
  if (group == 0 || group == 2 || group == 4) {
    ok = ok && expect(cursor, token, kMathStackOpen, built);
    while (ok) {
      // At least one box is required; another is read as long as an opener follows directly.
      ok = expect(cursor, token, kMathBoxOpen, built) && convert_box(cursor, token, built, record, false) &&
           expect(cursor, token, kMathBoxClose, built);
      if (token->lead != kMathBoxOpen) break;
    }
    ok = ok && expect(cursor, token, kMathStackClose, built);
  } else if (group == 6) {
    ok = ok && expect(cursor, token, kMathListOpen, built);
    while (ok && convert_box(cursor, token, built, record, false) && token->lead == kMathDivider)
      ok = tok_buf_copy_token(built, cursor, token);
    ok = ok && expect(cursor, token, kMathListClose, built);
  } else if (group == 7) {
    ok = ok && expect(cursor, token, kMathMatrixOpen, built);
    while (ok && token->lead == kMathMatrixOpen) {
      ok = tok_buf_copy_token(built, cursor, token);
      while (ok && convert_box(cursor, token, built, record, false) && token->lead == kMathDivider)
        ok = tok_buf_copy_token(built, cursor, token);
      ok = ok && expect(cursor, token, kMathMatrixClose, built);
    }
    ok = ok && expect(cursor, token, kMathMatrixClose, built);
  } else {
    ok = ok && expect(cursor, token, kMathBoxOpen, built);
    for (int index = 0; ok; ++index) {
      // The index counts the boxes from 0, so that an empty box 1 of a derivative can take the
      // flags' variable.
      ok = convert_box(cursor, token, built, record, is_value_box(kind, index));
      if (!ok || token->lead != kMathDivider) break;
      ok = tok_buf_copy_token(built, cursor, token);
    }
    ok = ok && expect(cursor, token, kMathBoxClose, built);
  }
  // The operand receives the template only when it is complete, never a half-built one.
  return ok && tok_buf_append(operand, built);
}

bool expr_math_list(TokCursor* cursor, Token* token, uint8_t* operand, ConversionRecord* record) {
  bool ok = tok_buf_copy_token(operand, cursor, token);
  int elements = 0;
  while (ok && token->lead != '}' && token->lead != 0) {
    // Elements are appended straight to the operand behind the brace. An empty element stays empty
    // here, unlike a template's box, which gets the placeholder.
    ok = expr_to_math_form(cursor, token, operand, record, true, EMPTY_NOTHING);
    ++elements;
    if (!ok || token->lead != ',') break;
    ok = tok_buf_copy_token(operand, cursor, token);
  }
  ok = ok && check_list_length(record, elements);
  if (token->lead == '}') return ok && tok_buf_copy_token(operand, cursor, token);
  return ok && (record->in_string || tok_buf_append_byte(operand, '}'));
}

bool expr_math_bracket(TokCursor* cursor, Token* token, uint8_t* operand, ConversionRecord* record) {
  // The byte after the current '[' decides: [1,2] is an index, [[1,2][3,4]] a matrix literal.
  // Inside a string both stay linear.
  if (cursor->at[0] != '[' || record->in_string) {
    // An index: components converted, a missing ']' added.
    bool ok = tok_buf_copy_token(operand, cursor, token);
    while (ok && token->lead != ']' && token->lead != 0) {
      ok = expr_to_math_form(cursor, token, operand, record, true, EMPTY_NOTHING);
      if (!ok || token->lead != ',') break;
      ok = tok_buf_copy_token(operand, cursor, token);
    }
    if (token->lead == ']') return ok && tok_buf_copy_token(operand, cursor, token);
    return ok && (record->in_string || tok_buf_append_byte(operand, ']'));
  }
  // A matrix literal: rows of equal length (the last may be shorter and is
  // filled with empty boxes), at most 6 x 6.
  uint8_t built[kCalcStringSize] = {0x7F, 0x5D, kMathMatrixOpen, 0};
  // Steps over the outer bracket, whose opener is already in built, onto the first row's '['.
  tok_next(cursor, token);
  int rows = 0, columns = 0, last = 0;
  bool ok = true;
  while (ok && token->lead == '[') {
    // Only the last row may be short, so a row that follows a short one fails: in [[1,2][3][4,5]]
    // the third row finds last = 1 below columns = 2.
    if (++rows > kMatrixMax || (rows > 1 && last < columns)) return false;
    tok_next(cursor, token);
    ok = tok_buf_append_byte(built, kMathMatrixOpen);
    int n = 0;
    for (; ok; ++n) {
      ok = convert_box(cursor, token, built, record, false);
      if (!ok || token->lead != ',') break;
      tok_next(cursor, token);
      ok = tok_buf_append_byte(built, kMathDivider);
    }
    // The loop leaves before counting its final box, so n holds the number of commas until here: 1
    // for [1,2], which makes 2 boxes.
    ++n;
    if (token->lead == ']') tok_next(cursor, token);
    if (n > kMatrixMax || (rows > 1 && n > columns)) return false;
    // The first row sets the width that the later rows are held to.
    if (rows == 1) columns = n;
    last = n;
    // With three columns and a row of one box, two dividers with placeholders are added, so that
    // every row in the template has the same number of boxes.
    for (int k = n; k < columns && ok; ++k) {
      const uint8_t empty[3] = {kMathDivider, kMathPlaceholder, 0};
      ok = tok_buf_append(built, empty);
    }
    ok = ok && tok_buf_append_byte(built, kMathMatrixClose);
  }
  if (token->lead == ']') tok_next(cursor, token);
  return ok && tok_buf_append_byte(built, kMathMatrixClose) && tok_buf_append(operand, built);
}

namespace {
// The lists that a string's contents name, through the list-length check:
// each list literal's elements and each List n's length.
bool check_string_lists(const uint8_t* content, ConversionRecord* record) {
  // check_list_length does nothing outside strings, so the state is switched on for this scan and
  // put back at the end, also after a mismatch.
  const int32_t saved = record->in_string;
  record->in_string = 1;
  bool ok = true;
  for (const uint8_t* p = content; ok && *p; p = tok_buf_next(p)) {
    if (is_cash_flow_call(tok_buf_code_at(p))) {
      // Its arguments are passed over: their lengths may differ.
      int depth = 1;
      // The depth starts at 1 because the call token counts as its own opening bracket. Looking
      // one token ahead keeps p off the terminator, which the for loop's own step would otherwise
      // run past.
      while (depth > 0 && *tok_buf_next(p)) {
        p = tok_buf_next(p);
        depth += *p == '(' ? 1 : *p == ')' ? -1 : 0;
      }
      continue;
    }
    if (*p == '{') {
      // Only commas at the outer level count: {1,{2,3},4} gives 3. The main scan still goes on
      // token by token, so an inner list is checked in its turn.
      int depth = 0, elements = 1;
      for (const uint8_t* q = p; *q; q = tok_buf_next(q)) {
        if (*q == '{')
          ++depth;
        else if (*q == '}' && --depth == 0)
          break;
        else if (*q == ',' && depth == 1)
          ++elements;
      }
      ok = check_list_length(record, elements);
    } else if (tok_buf_code_at(p) == 0x7F51 && p[2] >= '1' && p[2] <= '9') {
      // Takes one or two digits: '1','2' gives 12. Reading p[3] stays within the text, since p[2]
      // is a digit and at worst the terminator follows.
      const int number = p[3] >= '0' && p[3] <= '9' ? (p[2] - '0') * 10 + p[3] - '0' : p[2] - '0';
      if (number <= 26)
        ok = check_list_length(record, static_cast<int>(var_list_read_header(static_cast<uint8_t>(number), nullptr)));
    }
  }
  record->in_string = saved;
  return ok;
}
}  // namespace

bool expr_math_string(TokCursor* cursor, Token* token, uint8_t* operand, ConversionRecord* record) {
  uint8_t content[kCalcStringSize] = {};
  tok_next(cursor, token);
  bool ok = true;
  while (ok && token->lead && token->lead != '"') {
    // The backslash is copied here and its quote by the next line, so an escaped quote does not
    // end the string.
    if (token->lead == '\\' && cursor->at[0] == '"') ok = tok_buf_copy_token(content, cursor, token);
    ok = ok && tok_buf_copy_token(content, cursor, token);
  }
  // An unclosed string stays unclosed: the quote is written back only when the source had one.
  const bool closed = token->lead == '"';
  if (closed) tok_next(cursor, token);
  ok = ok && check_string_lists(content, record);
  if (ok && mathio_has_markers(content)) {
    // 2-D structure inside a string goes back to linear text, its quotes escaped.
    uint8_t linear[kCalcStringSize];
    ok = mathio_linear_text(linear, sizeof linear, content);
    content[0] = 0;
    for (const uint8_t* p = linear; ok && *p; p = tok_buf_next(p)) {
      // A quote that already has its backslash gets no second one. Going by whole tokens keeps a
      // second byte of 0x22 from being taken for a quote.
      if (*p == '"' && (p == linear || p[-1] != '\\')) ok = tok_buf_append_byte(content, '\\');
      ok = ok && tok_buf_append_n(content, p, static_cast<size_t>(tok_buf_next(p) - p));
    }
  }
  (void)record;
  return ok && tok_buf_append_byte(operand, '"') && tok_buf_append(operand, content) &&
         (!closed || tok_buf_append_byte(operand, '"'));
}

bool expr_math_call(TokCursor* cursor, Token* token, uint8_t* operand, ConversionRecord* record) {
  const uint16_t code = tok_code(token);
  if (!record->in_string) {
    for (const CallTemplate& call : kCallTemplates) {
      if (call.code != code) continue;
      // Trying the template reads ahead through the arguments, so the position is kept for the
      // linear copy to start again from the call token.
      const TokCursor saved_cursor = *cursor;
      const Token saved_token = *token;
      bool failed = false;
      if (call_as_template(cursor, token, operand, record, call, &failed)) return !failed;
      if (failed) return false;
      *cursor = saved_cursor;
      *token = saved_token;
    }
  }
  // Copied linearly: the arguments converted, ',' (and ':' of the cell
  // functions) between them, a missing ')' added.
  const bool cells = code >= 0x7FE9 && code <= 0x7FEF;
  const uint32_t saved_flags = record->flags;
  if (is_cash_flow_call(code)) record->flags |= MF_NO_LIST_CHECK;
  bool ok = tok_buf_copy_token(operand, cursor, token);
  while (ok && token->lead != ')' && token->lead != 0) {
    ok = expr_to_math_form(cursor, token, operand, record, true, EMPTY_NOTHING);
    if (!ok || !(token->lead == ',' || (cells && token->lead == ':'))) break;
    ok = tok_buf_copy_token(operand, cursor, token);
  }
  // Only the list-check bit goes back to its earlier state. Other flags set while the arguments
  // were converted, such as MF_BRACKET_PRODUCT, are kept, and a call nested in a cash-flow call
  // leaves the outer one's bit set.
  record->flags = (record->flags & ~MF_NO_LIST_CHECK) | (saved_flags & MF_NO_LIST_CHECK);
  if (token->lead == ')') return ok && tok_buf_copy_token(operand, cursor, token);
  return ok && (record->in_string || tok_buf_append_byte(operand, ')'));
}

bool expr_math_reference(TokCursor* cursor, Token* token, uint8_t* operand, ConversionRecord* record) {
  // Noted before the token is read past. Mat and Vct share this path but have no list length to
  // check.
  const bool list = tok_is_list(token) != 0;
  bool ok = tok_buf_copy_token(operand, cursor, token);
  if (token->lead == '"') {
    // List "name": the list of that name among the lists 1 to 26.
    const uint32_t saved = record->flags;
    // The offset where the name will begin, behind the quote that expr_math_string is about to
    // append. If the operand holds just a two-byte token, the quote lands at 2 and the name starts
    // at 3.
    const size_t start = static_cast<size_t>(str_length_n(reinterpret_cast<const char*>(operand), kCalcStringSize)) + 1;
    record->flags |= MF_IN_LIST_NAME;
    ok = ok && expr_math_string(cursor, token, operand, record);
    record->flags = saved;
    if (!ok || !list) return ok;
    // The name up to its closing quote, tokens whole (a second byte 0x22 is
    // no quote, Xmin's second byte 0 no end).
    char name[kCalcStringSize] = {};
    const auto* from = reinterpret_cast<const char*>(operand + start);
    std::memcpy(name, from, static_cast<size_t>(str_length_n(from, kCalcStringSize - static_cast<int>(start))));
    if (const char* quote = str_find_char(name, '"')) name[quote - name] = 0;
    const int number = var_list_find_by_name(name);
    // A name that matches no list is let through without a length check.
    return !number ||
           check_list_length(record, static_cast<int>(var_list_read_header(static_cast<uint8_t>(number), nullptr)));
  }
  if (tok_is_digit(token)) {
    int number = 0;
    while (ok && tok_is_digit(token)) {
      number = number * 10 + (token->lead - '0');
      // The cap keeps a long run of digits from overflowing. 123 ends as 99, outside 1 to 26, so
      // no length is checked, yet all its digits are copied.
      if (number > 99) number = 99;
      ok = tok_buf_copy_token(operand, cursor, token);
    }
    if (ok && list && number >= 1 && number <= 26)
      ok = check_list_length(record, static_cast<int>(var_list_read_header(static_cast<uint8_t>(number), nullptr)));
    return ok;
  }
  if (tok_is_letter(token) || tok_is(token, 0xC0)) ok = ok && tok_buf_copy_token(operand, cursor, token);
  return ok;
}

bool expr_math_letter_value(TokCursor* cursor, Token* token, uint8_t* operand, ConversionRecord* record) {
  CalcValue value;
  var_get_letter(token->lead, value.b);
  char text[kCalcStringSize * 2] = {};
  val_to_text(&value, text);
  uint8_t digits[kCalcStringSize] = {};
  const int length = str_length_n(text, sizeof text);
  // When the value gives no text, or too much for an operand string with its terminator, the
  // letter itself is kept.
  if (!text[0] || length >= kCalcStringSize) return tok_buf_copy_token(operand, cursor, token);
  std::memcpy(digits, text, static_cast<size_t>(length));
  const uint8_t first = digits[0];
  bool ok = true;
  // A negative value or a fraction must stay one operand: with -3 in the letter, a square after it
  // has to apply to (-3), not to the 3 alone.
  if (first == 0x87 || first == 0x99 || tok_buf_has_fraction(digits)) ok = tok_buf_wrap_brackets(digits);
  Token top;
  // Each nested conversion pushes its own marker, so only an operator of the same box or argument
  // is seen here, not one waiting outside it.
  if (expr_peek_operator(&record->operators, &top) && (top.lead == 0xF8 || top.lead == 0xFA))
    record->flags |= MF_BRACKET_PRODUCT;
  tok_next(cursor, token);
  return ok && tok_buf_append(operand, digits);
}
