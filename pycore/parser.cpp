// Recursive-descent parser for the language's grammar, building the syntax tree.
#include "pycore/ast.h"
#include <cstring>

namespace pyc {

namespace {

// Turns the lexer's tokens into a tree of nodes kept in one growable array and named by index,
// with 0 meaning no node. parse() sets up the state and calls statement(), which picks a rule from
// the current token; expression rules descend from test() down to atom(), taking operands from the
// next tighter rule. Rules store child indices in a parent's slots and chain lists through next.
// They share one read position and one failed flag: once it is set, cur() reports end of input,
// nn() returns 0 and the calls unwind without building more.
struct Parser {
  Lexer* lx;
  Ast* ast;
  uint32_t pos;
  Value filename;
  bool failed;
  int depth;
  Token end_tok;
};

// One bracket passes through test, not_test, expr, factor and power, each holding one DepthGuard.
// So 200 nested brackets use 1000 levels, which leaves 200 for the statements and operators around
// them. A guard added to another rule on that path changes this sum.
constexpr int MAX_DEPTH = 1200;  // 200 brackets take five levels each

// After a failure this yields end_tok, whose type is T_END, so at_op() and at_kw() turn false and
// loops that test for a token stop without their own failure check. Loops that run until a closer
// appears must also test failed.
Token* cur(Parser* p) {
  if (p->failed) return &p->end_tok;
  return tok_at(p->lx, p->pos);
}
// Looks k tokens ahead without moving. Past the last token it gives end_tok, so callers can read
// type and op without a bounds check.
Token* peek(Parser* p, uint32_t k) {
  if (p->failed || p->pos + k >= p->lx->ntok) return &p->end_tok;
  return tok_at(p->lx, p->pos + k);
}
// T_END is not stepped over, so the position stays on it however often a rule advances at the end
// of input.
void advance(Parser* p) { if (!p->failed && tok_at(p->lx, p->pos)->type != T_END) p->pos++; }

// The type has to be tested first because keywords and operators share the op field, and at_kw()
// reads the same field with keyword codes.
bool at_op(Parser* p, uint8_t op) { Token* t = cur(p); return t->type == T_OP && t->op == op; }
bool at_kw(Parser* p, uint8_t kw) { Token* t = cur(p); return t->type == T_KEYWORD && t->op == kw; }

// The first error wins: later calls leave the pending one alone while the rules unwind. The result
// is 0, the index for no node, so a rule can write return error(p) whatever it was building.
int32_t error_at(Parser* p, const char* msg, uint32_t line, bool indent = false) {
  if (!p->failed) {
    p->failed = true;
    syntax_error(msg, p->filename, line, indent);
  }
  return 0;
}
// A T_INDENT token overrides the caller's message, since a stray indent is what stopped the rule,
// and it makes the error an IndentationError.
int32_t error(Parser* p, const char* msg = "invalid syntax") {
  Token* t = cur(p);
  if (t->type == T_INDENT) return error_at(p, "unexpected indent", t->line, true);
  return error_at(p, msg, t->line);
}

bool accept_op(Parser* p, uint8_t op) { if (at_op(p, op)) { advance(p); return true; } return false; }
bool accept_kw(Parser* p, uint8_t kw) { if (at_kw(p, kw)) { advance(p); return true; } return false; }
// On a mismatch this has already raised the error, so the caller just returns 0.
bool expect_op(Parser* p, uint8_t op) { if (accept_op(p, op)) return true; error(p); return false; }
bool expect_kw(Parser* p, uint8_t kw) { if (accept_kw(p, kw)) return true; error(p); return false; }

// Hands out the next index with zeroed fields, so a slot left unset reads as no node. Doubling the
// array can move it, which is why rules keep indices across calls and fetch the pointer again with
// N(). A result of 0 means parsing has failed, and callers test it before writing fields, or they
// would write into node 0.
int32_t nn(Parser* p, uint8_t kind, uint32_t line) {
  if (p->failed) return 0;
  Ast* t = p->ast;
  uint32_t cap = raw_capacity(t->nodes) / sizeof(Node);
  if (t->count >= cap) {
    Value g = raw_grow(t->nodes, (cap * 2) * sizeof(Node));
    if (!g) { p->failed = true; return 0; }
    t->nodes = g;
  }
  int32_t i = (int32_t)t->count++;
  Node* n = node_at(t, i);
  memset(n, 0, sizeof(Node));
  n->kind = kind;
  n->line = line;
  return i;
}
// The pointer holds until the next nn(), which may move the array. Parse the child into a local
// first, then write it through N().
Node* N(Parser* p, int32_t i) { return node_at(p->ast, i); }

// Appends node `x` to the list whose head and tail are given.
void link(Parser* p, int32_t* head, int32_t* tail, int32_t x) {
  // Ignoring 0 lets callers link the result of a failed rule without testing it.
  if (!x) return;
  if (!*head) *head = x;
  else N(p, *tail)->next = x;
  *tail = x;
}

// Copies the token's text out of the source. A failed allocation gives 0 and sets failed, so
// callers store the result unchecked.
Value name_value(Parser* p, Token* t) {
  Value v = str_new(p->lx->src + t->start, t->len);
  if (!v) p->failed = true;
  return v;
}

int32_t test(Parser* p);
int32_t expr(Parser* p);
int32_t or_test(Parser* p);
int32_t testlist(Parser* p, bool star_ok);
int32_t comp_for(Parser* p);
int32_t statement(Parser* p);
int32_t varargslist(Parser* p, uint8_t closer, bool annotations);
int32_t factor(Parser* p);

// Bounds recursion for as long as it is in scope. The count goes up even when the check fails,
// because the destructor takes it down regardless and the two must balance.
struct DepthGuard {
  Parser* p;
  bool ok;
  explicit DepthGuard(Parser* q) : p(q) {
    // The limit itself is allowed: level 1200 passes and 1201 fails. native_room() can refuse
    // earlier. Either way a recursion error is raised in place of a syntax error.
    ok = ++p->depth <= MAX_DEPTH && native_room();
    if (!ok && !p->failed) {
      p->failed = true;
      raise_recursion();
    }
  }
  ~DepthGuard() { p->depth--; }
};

// ---- literals

int hexval(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // Setting bit 0x20 folds ASCII upper case to lower, so 'A' (0x41) becomes 'a' (0x61) and yields
  // 10. Digits were handled before this.
  c |= 0x20;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Decodes one string token's body into sb (escapes unless raw).
bool decode_string(Parser* p, Token* t, StrBuf* sb) {
  // The token still includes its prefix letters and quotes, so the body's bounds are worked out
  // first.
  const char* s = p->lx->src + t->start;
  uint32_t n = t->len;
  uint32_t i = 0;
  while (s[i] != '\'' && s[i] != '"') i++;
  uint32_t q = (t->flags & SF_TRIPLE) ? 3 : 1;
  // The body is s[a] up to but not including s[b]. For rb'ab' n is 6, i is 2 and q is 1, giving a
  // = 3 and b = 5; for '''x''' n is 7 and q is 3, giving a = 3 and b = 4.
  uint32_t a = i + q, b = n - q;
  bool raw = t->flags & SF_RAW, bytes = t->flags & SF_BYTES;
  const char* uerr = "(unicode error) 'unicodeescape' codec can't decode bytes: malformed escape";
  for (uint32_t k = a; k < b; k++) {
    char c = s[k];
    if (bytes && (uint8_t)c >= 0x80) { error_at(p, "bytes can only contain ASCII literal characters", t->line); return false; }
    if (c != '\\' || raw) {
      // A raw string keeps the backslash together with the character after it, so r'\n' gives two
      // characters.
      if (raw && c == '\\' && k + 1 < b) { sb_add(sb, s + k, 2); k++; continue; }
      sb_add_char(sb, c);
      continue;
    }
    char e = s[++k];
    uint32_t cp = 0;
    int digits = 0;
    // Cases that finish an escape use continue, which goes on to the next source character. Cases
    // that break reach the code below, where digits says how many hex digits to read and 0 means
    // the escape is not recognised.
    switch (e) {
      // A backslash before a line break adds nothing, which joins the two source lines.
      case '\n': continue;
      case '\\': sb_add_char(sb, '\\'); continue;
      case '\'': sb_add_char(sb, '\''); continue;
      case '"': sb_add_char(sb, '"'); continue;
      case 'a': sb_add_char(sb, 7); continue;
      case 'b': sb_add_char(sb, 8); continue;
      case 'f': sb_add_char(sb, 12); continue;
      case 'n': sb_add_char(sb, '\n'); continue;
      case 'r': sb_add_char(sb, '\r'); continue;
      case 't': sb_add_char(sb, '\t'); continue;
      case 'v': sb_add_char(sb, 11); continue;
      case 'x': digits = 2; break;
      case 'u': digits = bytes ? 0 : 4; break;
      case 'U': digits = bytes ? 0 : 8; break;
      case 'N':
        if (!bytes) {
          error_at(p, "(unicode error) 'unicodeescape' codec can't decode bytes: malformed \\N character escape", t->line);
          return false;
        }
        break;
      default:
        if (e >= '0' && e <= '7') {
          cp = e - '0';
          // Takes up to two more octal digits, stopping at the end of the body. \101 goes 1, then
          // 1*8+0 = 8, then 8*8+1 = 65, the letter A.
          for (int m = 0; m < 2 && k + 1 < b && s[k + 1] >= '0' && s[k + 1] <= '7'; m++) cp = cp * 8 + (s[++k] - '0');
          // Three octal digits reach 511, so bytes keep the low eight bits: \777 becomes 0xFF. A
          // str encodes the full value as a code point.
          if (bytes) { char ch = (char)(cp & 0xFF); sb_add(sb, &ch, 1); }
          else { char buf[4]; sb_add(sb, buf, utf8_encode(cp, buf)); }
          continue;
        }
        break;
    }
    // An unrecognised escape stays as written: '\d' gives a backslash and a d.
    if (!digits) { sb_add_char(sb, '\\'); sb_add_char(sb, e); continue; }
    for (int m = 0; m < digits; m++) {
      // The bound keeps the closing quote from being read as part of the escape; running out of
      // body counts as a bad digit. For \x41 the value goes 4, then 4*16+1 = 65.
      int h = k + 1 < b ? hexval(s[k + 1]) : -1;
      if (h < 0) {
        error_at(p, digits == 2 ? (bytes ? "invalid \\x escape at position 0" : "(unicode error) 'unicodeescape' codec can't decode bytes: truncated \\xXX escape")
                    : uerr, t->line);
        return false;
      }
      cp = cp * 16 + h;
      k++;
    }
    // Bytes take the value as one byte, while a str encodes it as UTF-8, so \xff is one byte here
    // and two below.
    if (bytes) { char ch = (char)cp; sb_add(sb, &ch, 1); continue; }
    // Eight hex digits fill exactly 32 bits, so cp cannot wrap before this test. The range 0xD800
    // to 0xDFFF holds surrogates, which UTF-8 cannot encode.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      error_at(p, "(unicode error) 'unicodeescape' codec can't decode bytes: illegal Unicode character", t->line);
      return false;
    }
    char buf[4];
    sb_add(sb, buf, utf8_encode(cp, buf));
  }
  return true;
}

// Joins adjacent literals in one buffer and makes one constant, so 'a' "b" becomes 'ab'. The first
// token decides between bytes and str, and each later one must agree. The error exits drop the
// buffer before returning.
int32_t string_atom(Parser* p) {
  Token* t = cur(p);
  uint32_t line = t->line;
  bool bytes = t->flags & SF_BYTES;
  StrBuf sb;
  sb_init(&sb);
  while (cur(p)->type == T_STRING) {
    t = cur(p);
    if (((t->flags & SF_BYTES) != 0) != bytes) { sb_drop(&sb); return error_at(p, "cannot mix bytes and nonbytes literals", t->line); }
    if (!decode_string(p, t, &sb)) { sb_drop(&sb); return 0; }
    advance(p);
  }
  Value v;
  if (bytes) {
    // A literal such as b'' may add nothing and leave the buffer without storage, so an empty C
    // string stands in for its data.
    v = bytes_from_buf(sb.raw ? (const uint8_t*)raw_data(sb.raw) : (const uint8_t*)"", sb.len);
    sb_drop(&sb);
  } else {
    // Plain characters were copied from the source byte by byte, so the joined text is checked as
    // UTF-8 once here. The error carries the first literal's line.
    if (sb.raw && !utf8_valid(raw_data(sb.raw), sb.len)) {
      sb_drop(&sb);
      return error_at(p, "(unicode error) 'utf-8' codec can't decode bytes: invalid continuation byte", line);
    }
    v = sb_finish(&sb);
  }
  if (!v) { p->failed = true; return 0; }
  int32_t n = nn(p, N_CONST, line);
  if (n) N(p, n)->v = v;
  return n;
}

// Flags of 0 mark an integer, 2 an imaginary number, and other values a float. The token is
// consumed only after its value exists, so an error still points at it.
int32_t number_atom(Parser* p) {
  Token* t = cur(p);
  const char* s = p->lx->src + t->start;
  uint32_t len = t->len;
  Value v = 0;
  if (t->flags == 0) {
    int base = 10;
    // The case-folded second letter picks the base and both prefix characters are dropped: 0x1F is
    // parsed as 1F in base 16. A lone 0 has length 1 and stays decimal.
    if (len > 1 && s[0] == '0' && ((s[1] | 0x20) == 'x' || (s[1] | 0x20) == 'o' || (s[1] | 0x20) == 'b')) {
      base = (s[1] | 0x20) == 'x' ? 16 : (s[1] | 0x20) == 'o' ? 8 : 2;
      s += 2;
      len -= 2;
    }
    v = int_parse(s, len, base, true);
  } else {
    double d;
    // An imaginary literal ends in a suffix letter that is left out of the parse, so 2.5j reads
    // 2.5 and becomes the complex number 0 + 2.5j.
    uint32_t l = t->flags == 2 ? len - 1 : len;
    if (!float_parse(s, l, &d)) return error(p);
    v = t->flags == 2 ? complex_new(0.0, d) : float_new(d);
  }
  // No value and no pending exception means malformed digits, which is a syntax error. If an
  // exception is pending it is kept and only the flag is set.
  if (!v) { if (!g_rt.exc) return error(p); p->failed = true; return 0; }
  int32_t n = nn(p, N_CONST, t->line);
  if (n) N(p, n)->v = v;
  advance(p);
  return n;
}

// ---- expressions

int32_t const_node(Parser* p, Value v, uint32_t line) {
  int32_t n = nn(p, N_CONST, line);
  if (n) N(p, n)->v = v;
  return n;
}

int32_t test_or_star(Parser* p) {
  if (at_op(p, P_STAR)) {
    uint32_t line = cur(p)->line;
    advance(p);
    // The operand is an expr, so it ends before comparisons, boolean operators and a conditional.
    int32_t e = expr(p);
    int32_t n = nn(p, N_STARRED, line);
    if (n) N(p, n)->a = e;
    return n;
  }
  return test(p);
}

// After an opening bracket: elements or a comprehension. kind = N_TUPLE or N_LIST.
int32_t display(Parser* p, uint8_t kind, uint8_t closer, uint32_t line) {
  // An empty pair of brackets gives a node whose element list is 0, so () is an empty tuple and []
  // an empty list.
  if (accept_op(p, closer)) return nn(p, kind, line);
  int32_t first = test_or_star(p);
  if (at_kw(p, KW_FOR)) {
    int32_t gens = comp_for(p);
    if (!expect_op(p, closer)) return 0;
    int32_t n = nn(p, kind == N_LIST ? N_LISTCOMP : N_GENEXP, line);
    if (n) { N(p, n)->a = first; N(p, n)->b = gens; }
    return n;
  }
  // Parentheses around one element without a comma only group: (x) returns x itself. (x,) takes
  // the loop below and becomes a one-element tuple, and [x] gets there because its kind is N_LIST.
  if (kind == N_TUPLE && at_op(p, closer)) {
    advance(p);
    if (first && N(p, first)->kind == N_STARRED) return error(p);
    if (first) N(p, first)->flags |= 0x8000;  // parenthesised
    return first;
  }
  int32_t head = 0, tail = 0;
  link(p, &head, &tail, first);
  while (accept_op(p, P_COMMA)) {
    // A trailing comma ends the list without asking for another element.
    if (at_op(p, closer)) break;
    link(p, &head, &tail, test_or_star(p));
    if (p->failed) return 0;
  }
  if (!expect_op(p, closer)) return 0;
  int32_t n = nn(p, kind, line);
  if (n) N(p, n)->a = head;
  return n;
}

// Called after the opening brace. What follows the first element decides the result: a colon means
// a dictionary, for means a set comprehension, and anything else a set. Empty braces are a
// dictionary.
int32_t dict_or_set(Parser* p, uint32_t line) {
  if (accept_op(p, P_RBRACE)) return nn(p, N_DICT, line);
  if (at_op(p, P_DSTAR)) return error(p);
  int32_t k = test_or_star(p);
  if (accept_op(p, P_COLON)) {
    int32_t v = test(p);
    if (at_kw(p, KW_FOR)) {
      int32_t gens = comp_for(p);
      if (!expect_op(p, P_RBRACE)) return 0;
      int32_t n = nn(p, N_DICTCOMP, line);
      if (n) { N(p, n)->a = k; N(p, n)->b = v; N(p, n)->c = gens; }
      return n;
    }
    // Each entry becomes an N_PAIR with the key in a and the value in b, and the pairs are chained
    // in source order. They carry the line of the opening brace, not their own.
    int32_t pair = nn(p, N_PAIR, line);
    if (!pair) return 0;
    N(p, pair)->a = k;
    N(p, pair)->b = v;
    int32_t head = pair, tail = pair;
    while (accept_op(p, P_COMMA)) {
      if (at_op(p, P_RBRACE)) break;
      if (at_op(p, P_DSTAR)) return error(p);
      int32_t kk = test(p);
      if (!expect_op(p, P_COLON)) return 0;
      int32_t vv = test(p);
      int32_t pr = nn(p, N_PAIR, line);
      if (!pr) return 0;
      N(p, pr)->a = kk;
      N(p, pr)->b = vv;
      link(p, &head, &tail, pr);
    }
    if (!expect_op(p, P_RBRACE)) return 0;
    int32_t n = nn(p, N_DICT, line);
    if (n) N(p, n)->a = head;
    return n;
  }
  if (at_kw(p, KW_FOR)) {
    int32_t gens = comp_for(p);
    if (!expect_op(p, P_RBRACE)) return 0;
    int32_t n = nn(p, N_SETCOMP, line);
    if (n) { N(p, n)->a = k; N(p, n)->b = gens; }
    return n;
  }
  int32_t head = 0, tail = 0;
  link(p, &head, &tail, k);
  while (accept_op(p, P_COMMA)) {
    if (at_op(p, P_RBRACE)) break;
    link(p, &head, &tail, test_or_star(p));
    if (p->failed) return 0;
  }
  if (!expect_op(p, P_RBRACE)) return 0;
  int32_t n = nn(p, N_SET, line);
  if (n) N(p, n)->a = head;
  return n;
}

int32_t yield_expr(Parser* p);

int32_t atom(Parser* p) {
  Token* t = cur(p);
  uint32_t line = t->line;
  switch (t->type) {
    case T_NAME: {
      int32_t n = nn(p, N_NAME, line);
      if (n) N(p, n)->v = name_value(p, t);
      advance(p);
      return n;
    }
    case T_NUMBER: return number_atom(p);
    case T_STRING: return string_atom(p);
    case T_KEYWORD:
      if (t->op == KW_NONE || t->op == KW_TRUE || t->op == KW_FALSE) {
        advance(p);
        return const_node(p, t->op == KW_NONE ? V_NONE : t->op == KW_TRUE ? V_TRUE : V_FALSE, line);
      }
      return error(p);
    case T_OP:
      if (t->op == P_LPAR) {
        advance(p);
        // yield is not part of test(), so it has to be recognised here before the contents are
        // handled as elements.
        if (at_kw(p, KW_YIELD)) {
          int32_t y = yield_expr(p);
          if (!expect_op(p, P_RPAR)) return 0;
          return y;
        }
        return display(p, N_TUPLE, P_RPAR, line);
      }
      if (t->op == P_LSQB) { advance(p); return display(p, N_LIST, P_RSQB, line); }
      if (t->op == P_LBRACE) { advance(p); return dict_or_set(p, line); }
      if (t->op == P_ELLIPSIS) { advance(p); return const_node(p, V_ELLIPSIS, line); }
      return error(p);
    default:
      return error(p);
  }
}

// Called after the opening bracket and consumes the closer; classdef() uses it for bases too.
// Plain arguments may not follow name=value or **x, and *x may not follow **x, though *x after a
// keyword argument is accepted. Returns 0 for an empty list as well as on failure, so callers go
// by the failed flag.
int32_t arglist(Parser* p, uint8_t closer) {
  int32_t head = 0, tail = 0;
  bool seen_kw = false, seen_dstar = false;
  while (!at_op(p, closer) && !p->failed) {
    uint32_t line = cur(p)->line;
    int32_t a;
    if (accept_op(p, P_STAR)) {
      if (seen_dstar) return error(p, "iterable argument unpacking follows keyword argument unpacking");
      a = nn(p, N_STARARG, line);
      int32_t e = test(p);
      if (a) N(p, a)->a = e;
    } else if (accept_op(p, P_DSTAR)) {
      seen_dstar = true;
      a = nn(p, N_DSTARARG, line);
      int32_t e = test(p);
      if (a) N(p, a)->a = e;
    } else {
      Token* t = cur(p);
      // Needs one token of lookahead: a name directly followed by = is a keyword argument. f(a ==
      // b) does not match because == is a separate token.
      if (t->type == T_NAME && peek(p, 1)->type == T_OP && peek(p, 1)->op == P_EQ) {
        Value name = name_value(p, t);
        advance(p);
        advance(p);
        seen_kw = true;
        a = nn(p, N_KWARG, line);
        int32_t e = test(p);
        if (a) { N(p, a)->a = e; N(p, a)->v = name; }
      } else {
        int32_t e = test(p);
        // Reached when the left side is more than a bare name, as in f(a.b=1).
        if (at_op(p, P_EQ)) return error(p, "expression cannot contain assignment, perhaps you meant \"==\"?");
        if (at_kw(p, KW_FOR)) {
          int32_t gens = comp_for(p);
          int32_t g = nn(p, N_GENEXP, line);
          if (g) { N(p, g)->a = e; N(p, g)->b = gens; }
          e = g;
          // An unparenthesised generator must be the sole argument: nothing linked before it and
          // the closer right after it. f(x for x in y) passes, while f(x for x in y, 1) fails at
          // the comma.
          if (head || !at_op(p, closer)) return error(p, "Generator expression must be parenthesized");
        }
        if (seen_dstar) return error(p, "positional argument follows keyword argument unpacking");
        if (seen_kw) return error(p, "positional argument follows keyword argument");
        a = nn(p, N_ARG, line);
        if (a) N(p, a)->a = e;
      }
    }
    link(p, &head, &tail, a);
    if (!accept_op(p, P_COMMA)) break;
  }
  if (!expect_op(p, closer)) return 0;
  return head;
}

// Without a colon the index expression is returned as it is. Otherwise an N_SLICE holds start,
// stop and step, with 0 for a part left out: x[1::2] gives start 1, no stop and step 2, and x[:]
// leaves all three at 0.
int32_t subscript(Parser* p) {
  uint32_t line = cur(p)->line;
  int32_t lo = 0;
  if (!at_op(p, P_COLON)) {
    lo = test(p);
    if (!at_op(p, P_COLON)) return lo;
  }
  advance(p);  // ':'
  int32_t hi = 0, step = 0;
  if (!at_op(p, P_COLON) && !at_op(p, P_RSQB) && !at_op(p, P_COMMA)) hi = test(p);
  if (accept_op(p, P_COLON)) {
    if (!at_op(p, P_RSQB) && !at_op(p, P_COMMA)) step = test(p);
  }
  int32_t n = nn(p, N_SLICE, line);
  if (n) { N(p, n)->a = lo; N(p, n)->b = hi; N(p, n)->c = step; }
  return n;
}

int32_t power(Parser* p) {
  DepthGuard g(p);
  if (!g.ok) return 0;
  int32_t e = atom(p);
  // Each trailer wraps what has been built so far, so a.b(c)[d] becomes a subscript of a call of
  // an attribute.
  for (;;) {
    if (p->failed) return 0;
    uint32_t line = cur(p)->line;
    if (accept_op(p, P_LPAR)) {
      int32_t args = arglist(p, P_RPAR);
      int32_t n = nn(p, N_CALL, line);
      if (n) { N(p, n)->a = e; N(p, n)->b = args; }
      e = n;
    } else if (accept_op(p, P_LSQB)) {
      int32_t first = subscript(p);
      // A comma turns the index into a tuple, even a trailing one: x[1,] has a one-element tuple
      // as its index.
      if (at_op(p, P_COMMA)) {
        int32_t head = 0, tail = 0;
        link(p, &head, &tail, first);
        while (accept_op(p, P_COMMA)) {
          if (at_op(p, P_RSQB)) break;
          link(p, &head, &tail, subscript(p));
          if (p->failed) return 0;
        }
        int32_t t = nn(p, N_TUPLE, line);
        if (t) N(p, t)->a = head;
        first = t;
      }
      if (!expect_op(p, P_RSQB)) return 0;
      int32_t n = nn(p, N_SUBSCR, line);
      if (n) { N(p, n)->a = e; N(p, n)->b = first; }
      e = n;
    } else if (accept_op(p, P_DOT)) {
      Token* t = cur(p);
      if (t->type != T_NAME) return error(p);
      int32_t n = nn(p, N_ATTR, line);
      if (n) { N(p, n)->a = e; N(p, n)->v = name_value(p, t); }
      advance(p);
      e = n;
    } else {
      break;
    }
  }
  if (at_op(p, P_DSTAR)) {
    uint32_t line = cur(p)->line;
    advance(p);
    // The right operand is a factor, which allows a sign, as in 2 ** -1, and makes the operator
    // group to the right: 2 ** 3 ** 2 is 2 ** 9 = 512.
    int32_t r = factor(p);
    int32_t n = nn(p, N_BINOP, line);
    if (n) { N(p, n)->op = OP_POW; N(p, n)->a = e; N(p, n)->b = r; }
    e = n;
  }
  return e;
}

int32_t factor(Parser* p) {
  DepthGuard g(p);
  if (!g.ok) return 0;
  Token* t = cur(p);
  if (t->type == T_OP && (t->op == P_MINUS || t->op == P_PLUS || t->op == P_TILDE)) {
    uint32_t line = t->line;
    uint8_t op = t->op == P_MINUS ? UN_NEG : t->op == P_PLUS ? UN_POS : UN_INVERT;
    advance(p);
    // A sign applies to the whole power after it, so -2 ** 2 is -(2 ** 2) = -4. Recursing here
    // also accepts stacked signs such as - -x.
    int32_t x = factor(p);
    int32_t n = nn(p, N_UNARY, line);
    if (n) { N(p, n)->op = op; N(p, n)->a = x; }
    return n;
  }
  return power(p);
}

struct BinLevel { uint8_t tok; uint8_t op; };

int32_t binary_level(Parser* p, int level);

// Rows run from the tightest operators to the loosest, and a level takes its operands from the
// level below. In 1 + 2 * 3, level 1 reads 1, sees + and gets 2 * 3 whole from level 0. Looping
// with the result as the new left side groups to the left: 10 - 3 - 2 is (10 - 3) - 2 = 5.
int32_t binary_level(Parser* p, int level) {
  static const BinLevel levels[5][4] = {
    {{P_STAR, OP_MUL}, {P_SLASH, OP_TRUEDIV}, {P_PERCENT, OP_MOD}, {P_DSLASH, OP_FLOORDIV}},
    {{P_PLUS, OP_ADD}, {P_MINUS, OP_SUB}, {0xFF, 0}, {0xFF, 0}},
    {{P_LSHIFT, OP_LSHIFT}, {P_RSHIFT, OP_RSHIFT}, {0xFF, 0}, {0xFF, 0}},
    {{P_AMP, OP_AND}, {0xFF, 0}, {0xFF, 0}, {0xFF, 0}},
    {{P_CARET, OP_XOR}, {0xFF, 0}, {0xFF, 0}, {0xFF, 0}},
  };
  // Level 5 is the entry point from expr(). It handles | in a loop of its own, so the table has
  // rows for levels 0 to 4 only.
  if (level == 5) {
    int32_t e = binary_level(p, 4);
    while (at_op(p, P_PIPE)) {
      uint32_t line = cur(p)->line;
      advance(p);
      int32_t r = binary_level(p, 4);
      int32_t n = nn(p, N_BINOP, line);
      if (n) { N(p, n)->op = OP_OR; N(p, n)->a = e; N(p, n)->b = r; }
      e = n;
    }
    return e;
  }
  int32_t e = level == 0 ? factor(p) : binary_level(p, level - 1);
  for (;;) {
    if (p->failed) return 0;
    Token* t = cur(p);
    if (t->type != T_OP) break;
    // Matrix multiplication is refused here instead of ending the operand quietly.
    if (level == 0 && t->op == P_AT) return error(p);
    int found = -1;
    for (int k = 0; k < 4; k++) if (levels[level][k].tok == t->op) found = k;
    if (found < 0) break;
    uint32_t line = t->line;
    advance(p);
    int32_t r = level == 0 ? factor(p) : binary_level(p, level - 1);
    int32_t n = nn(p, N_BINOP, line);
    if (n) { N(p, n)->op = levels[level][found].op; N(p, n)->a = e; N(p, n)->b = r; }
    e = n;
  }
  return e;
}

int32_t expr(Parser* p) {
  DepthGuard g(p);
  if (!g.ok) return 0;
  return binary_level(p, 5);
}

// A chain stays flat: a < b < c becomes one N_COMPARE with a in its first slot and a list of two
// N_CMPOP nodes, (< b) and (< c), in the second. Without an operator the operand comes back
// unwrapped.
int32_t comparison(Parser* p) {
  int32_t e = expr(p);
  int32_t head = 0, tail = 0;
  uint32_t line = cur(p)->line;
  for (;;) {
    if (p->failed) return 0;
    Token* t = cur(p);
    int op = -1;
    if (t->type == T_OP) {
      switch (t->op) {
        case P_LT: op = CMP_LT; break;
        case P_LE: op = CMP_LE; break;
        case P_EQEQ: op = CMP_EQ; break;
        case P_NE: op = CMP_NE; break;
        case P_GT: op = CMP_GT; break;
        case P_GE: op = CMP_GE; break;
        default: break;
      }
      if (op >= 0) advance(p);
    } else if (t->type == T_KEYWORD) {
      if (t->op == KW_IN) { op = CMP_IN; advance(p); }
      else if (t->op == KW_IS) {
        advance(p);
        // is not is read as one operator, so the not here does not negate the right operand.
        op = accept_kw(p, KW_NOT) ? CMP_IS_NOT : CMP_IS;
      } else if (t->op == KW_NOT && peek(p, 1)->type == T_KEYWORD && peek(p, 1)->op == KW_IN) {
        // Both tokens are taken together, and only after peek() has seen in; a not followed by
        // something else is left unread and ends the comparison.
        advance(p);
        advance(p);
        op = CMP_NOT_IN;
      }
    }
    if (op < 0) break;
    int32_t r = expr(p);
    int32_t c = nn(p, N_CMPOP, t->line);
    if (c) { N(p, c)->op = (uint8_t)op; N(p, c)->a = r; }
    link(p, &head, &tail, c);
  }
  if (!head) return e;
  int32_t n = nn(p, N_COMPARE, line);
  if (n) { N(p, n)->a = e; N(p, n)->b = head; }
  return n;
}

int32_t not_test(Parser* p) {
  DepthGuard g(p);
  if (!g.ok) return 0;
  if (at_kw(p, KW_NOT)) {
    uint32_t line = cur(p)->line;
    advance(p);
    // The operand goes down to comparison(), so not a == b means not (a == b). Recursion handles
    // not not x.
    int32_t x = not_test(p);
    int32_t n = nn(p, N_UNARY, line);
    if (n) { N(p, n)->op = UN_NOT; N(p, n)->a = x; }
    return n;
  }
  return comparison(p);
}

// One function serves both operators: the or level takes its operands from itself with is_or
// false, which makes and bind tighter. Operands are collected flat, so a and b and c is one
// N_BOOLOP with three linked children. Its op is 1 for or and 0 for and.
int32_t bool_chain(Parser* p, bool is_or) {
  int32_t first = is_or ? bool_chain(p, false) : not_test(p);
  if (!at_kw(p, is_or ? KW_OR : KW_AND)) return first;
  uint32_t line = cur(p)->line;
  int32_t head = first, tail = first;
  while (accept_kw(p, is_or ? KW_OR : KW_AND)) {
    link(p, &head, &tail, is_or ? bool_chain(p, false) : not_test(p));
    if (p->failed) return 0;
  }
  int32_t n = nn(p, N_BOOLOP, line);
  if (n) { N(p, n)->op = is_or; N(p, n)->a = head; }
  return n;
}

int32_t or_test(Parser* p) { return bool_chain(p, true); }

int32_t lambdef(Parser* p, bool nocond) {
  uint32_t line = cur(p)->line;
  advance(p);
  int32_t params = varargslist(p, P_COLON, false);
  if (!expect_op(p, P_COLON)) return 0;
  // With nocond the body stops before an if, so in a comprehension a following if starts the next
  // filter and is not taken as a conditional inside the lambda.
  int32_t body = nocond ? or_test(p) : test(p);
  int32_t n = nn(p, N_LAMBDA, line);
  if (n) { N(p, n)->a = params; N(p, n)->b = body; }
  return n;
}

// In x if c else y the value comes first in the source, but the node stores the condition in a, x
// in b and y in c. The else part recurses, so chained conditionals group to the right.
int32_t test(Parser* p) {
  DepthGuard g(p);
  if (!g.ok) return 0;
  if (at_kw(p, KW_LAMBDA)) return lambdef(p, false);
  int32_t e = or_test(p);
  if (at_kw(p, KW_IF)) {
    uint32_t line = cur(p)->line;
    advance(p);
    int32_t cond = or_test(p);
    if (!expect_kw(p, KW_ELSE)) return 0;
    int32_t other = test(p);
    int32_t n = nn(p, N_IFEXP, line);
    if (n) { N(p, n)->a = cond; N(p, n)->b = e; N(p, n)->c = other; }
    return n;
  }
  if (at_op(p, P_WALRUS)) return error(p);
  return e;
}

// Used for comprehension filters. It takes no conditional expression, so in [x for x in y if a if
// b] the second if begins another filter.
int32_t test_nocond(Parser* p) {
  if (at_kw(p, KW_LAMBDA)) return lambdef(p, true);
  return or_test(p);
}

// exprlist for 'for' targets: expr or star_expr, commas make a tuple.
int32_t exprlist(Parser* p) {
  uint32_t line = cur(p)->line;
  // Targets are read with expr() because test() would take x in y as a comparison and swallow the
  // in that the caller expects.
  int32_t first = at_op(p, P_STAR) ? test_or_star(p) : expr(p);
  if (!at_op(p, P_COMMA)) return first;
  int32_t head = 0, tail = 0;
  link(p, &head, &tail, first);
  while (accept_op(p, P_COMMA)) {
    // Allows a trailing comma, so for x, in y unpacks into a one-element tuple.
    if (at_kw(p, KW_IN) || at_op(p, P_EQ)) break;
    link(p, &head, &tail, at_op(p, P_STAR) ? test_or_star(p) : expr(p));
    if (p->failed) return 0;
  }
  int32_t n = nn(p, N_TUPLE, line);
  if (n) N(p, n)->a = head;
  return n;
}

// Returns the for clauses in source order, each with its target in a, its iterable in b and a list
// of its filters in c.
int32_t comp_for(Parser* p) {
  int32_t head = 0, tail = 0;
  while (at_kw(p, KW_FOR) && !p->failed) {
    uint32_t line = cur(p)->line;
    advance(p);
    int32_t target = exprlist(p);
    if (!expect_kw(p, KW_IN)) return 0;
    // or_test() leaves a following if unread, so it becomes a filter and not the start of a
    // conditional expression.
    int32_t it = or_test(p);
    int32_t ih = 0, itl = 0;
    while (at_kw(p, KW_IF) && !p->failed) {
      advance(p);
      link(p, &ih, &itl, test_nocond(p));
    }
    int32_t n = nn(p, N_COMPFOR, line);
    if (n) { N(p, n)->a = target; N(p, n)->b = it; N(p, n)->c = ih; }
    link(p, &head, &tail, n);
  }
  return head;
}

// A single expression without a comma is returned as it is, and a comma makes a tuple, so x = 1,
// assigns a one-element tuple.
int32_t testlist(Parser* p, bool star_ok) {
  uint32_t line = cur(p)->line;
  int32_t first = star_ok ? test_or_star(p) : test(p);
  if (!at_op(p, P_COMMA)) return first;
  int32_t head = 0, tail = 0;
  link(p, &head, &tail, first);
  while (accept_op(p, P_COMMA)) {
    Token* t = cur(p);
    // Tokens that may follow a trailing comma. The range test covers the augmented assignment
    // operators and relies on their codes being contiguous from P_PLUSEQ to P_ATEQ.
    if (t->type == T_NEWLINE || t->type == T_END || (t->type == T_OP && (t->op == P_EQ || t->op == P_RPAR || t->op == P_SEMI ||
        (t->op >= P_PLUSEQ && t->op <= P_ATEQ) || t->op == P_COLON)))
      break;
    link(p, &head, &tail, star_ok ? test_or_star(p) : test(p));
    if (p->failed) return 0;
  }
  int32_t n = nn(p, N_TUPLE, line);
  if (n) N(p, n)->a = head;
  return n;
}

// Expects the current token to be yield. A bare yield, followed by the end of the statement, a
// closing parenthesis or =, gets 0 as its value.
int32_t yield_expr(Parser* p) {
  uint32_t line = cur(p)->line;
  advance(p);
  if (accept_kw(p, KW_FROM)) {
    int32_t e = test(p);
    int32_t n = nn(p, N_YIELDFROM, line);
    if (n) N(p, n)->a = e;
    return n;
  }
  int32_t e = 0;
  Token* t = cur(p);
  if (!(t->type == T_NEWLINE || t->type == T_END || (t->type == T_OP && (t->op == P_RPAR || t->op == P_SEMI || t->op == P_EQ))))
    e = testlist(p, false);
  int32_t n = nn(p, N_YIELD, line);
  if (n) N(p, n)->a = e;
  return n;
}

// ---- parameters

int32_t varargslist(Parser* p, uint8_t closer, bool annotations) {
  // Shared by def, which ends at ) and allows annotations, and lambda, which ends at a colon and
  // so cannot have them. The closer is left for the caller.
  int32_t head = 0, tail = 0;
  bool seen_default = false, seen_star = false, seen_dstar = false;
  while (!at_op(p, closer) && !p->failed) {
    if (seen_dstar) return error(p);
    uint32_t line = cur(p)->line;
    uint16_t kind = seen_star ? PK_KWONLY : PK_POS;
    if (accept_op(p, P_DSTAR)) { kind = PK_VARKW; seen_dstar = true; }
    else if (accept_op(p, P_STAR)) {
      if (seen_star) return error(p, "* argument may appear only once");
      seen_star = true;
      // A bare * creates no node. It only sets seen_star, which makes the names after it
      // keyword-only, and at least one such name has to follow.
      if (at_op(p, P_COMMA)) {
        advance(p);
        if (at_op(p, closer) || at_op(p, P_DSTAR)) return error(p, "named arguments must follow bare *");
        continue;
      }
      if (at_op(p, closer)) return error(p, "named arguments must follow bare *");
      kind = PK_VARARG;
    }
    Token* t = cur(p);
    if (t->type != T_NAME) return error(p);
    int32_t n = nn(p, N_PARAM, line);
    if (!n) return 0;
    N(p, n)->v = name_value(p, t);
    N(p, n)->flags = kind;
    advance(p);
    // The annotation is checked for syntax and then dropped; no slot of the parameter refers to
    // it.
    if (annotations && accept_op(p, P_COLON)) test(p);
    if (kind == PK_POS || kind == PK_KWONLY) {
      if (accept_op(p, P_EQ)) {
        // Parsed into a local before N() is called, because the default's own nodes may move the
        // array.
        int32_t d = test(p);
        N(p, n)->a = d;
        // Only positional parameters set this, so def f(*, a=1, b) is accepted while def f(a=1, b)
        // is not.
        if (kind == PK_POS) seen_default = true;
      } else if (kind == PK_POS && seen_default) {
        return error(p, "non-default argument follows default argument");
      }
    } else if (at_op(p, P_EQ)) {
      return error(p, kind == PK_VARARG ? "var-positional argument cannot have default value" : "var-keyword argument cannot have default value");
    }
    link(p, &head, &tail, n);
    if (!accept_op(p, P_COMMA)) break;
  }
  // duplicate names
  for (int32_t a = head; a; a = N(p, a)->next)
    for (int32_t b = N(p, a)->next; b; b = N(p, b)->next)
      if (str_eq(N(p, a)->v, N(p, b)->v)) {
        // The loops compare each name with those after it. The error takes the line of the earlier
        // of the two parameters.
        Value msg = str_fmt("duplicate argument '%S' in function definition", N(p, a)->v);
        if (!msg) { p->failed = true; return 0; }
        return error_at(p, str_data(msg), N(p, a)->line);
      }
  return head;
}

// ---- statements


int32_t dotted_name(Parser* p, Value* out) {
  // Rebuilds the name from its tokens, so spaces around the dots disappear. The result is a
  // success flag and not a node index. A failed allocation still returns 1 but sets failed, which
  // stops both uses in import_stmt() at their next nn() or expect_kw().
  StrBuf sb;
  sb_init(&sb);
  for (;;) {
    Token* t = cur(p);
    if (t->type != T_NAME) { sb_drop(&sb); return error(p); }
    sb_add(&sb, p->lx->src + t->start, t->len);
    advance(p);
    if (!at_op(p, P_DOT)) break;
    advance(p);
    sb_add_char(&sb, '.');
  }
  *out = sb_finish(&sb);
  if (!*out) p->failed = true;
  return 1;
}

int32_t import_stmt(Parser* p) {
  uint32_t line = cur(p)->line;
  if (accept_kw(p, KW_IMPORT)) {
    int32_t head = 0, tail = 0;
    do {
      Value name;
      if (!dotted_name(p, &name)) return 0;
      // An alias keeps the imported name in v and, after as, an N_NAME node in b. A b of 0 means
      // the name is not renamed.
      int32_t a = nn(p, N_ALIAS, line);
      if (!a) return 0;
      N(p, a)->v = name;
      if (accept_kw(p, KW_AS)) {
        Token* t = cur(p);
        if (t->type != T_NAME) return error(p);
        int32_t as_node = nn(p, N_NAME, line);
        if (as_node) N(p, as_node)->v = name_value(p, t);
        N(p, a)->b = as_node;
        advance(p);
      }
      link(p, &head, &tail, a);
    } while (accept_op(p, P_COMMA) && !p->failed);
    int32_t n = nn(p, N_IMPORT, line);
    if (n) N(p, n)->a = head;
    return n;
  }
  advance(p);  // from
  uint16_t level = 0;
  // Counts the leading dots of a relative import. Three dots in a row come as one ellipsis token,
  // so four dots add up as 3 + 1.
  while (at_op(p, P_DOT) || at_op(p, P_ELLIPSIS)) { level += at_op(p, P_DOT) ? 1 : 3; advance(p); }
  Value module = 0;
  // The module name may be missing only after dots: from . import x is accepted, from import x is
  // not.
  if (!at_kw(p, KW_IMPORT)) { if (!dotted_name(p, &module)) return 0; }
  else if (!level) return error(p);
  if (!expect_kw(p, KW_IMPORT)) return 0;
  int32_t n = nn(p, N_IMPORTFROM, line);
  if (!n) return 0;
  N(p, n)->v = module ? module : g_rt.empty_str;
  N(p, n)->flags = level;
  // The star form is marked by op = 1 and leaves the name list at 0.
  if (accept_op(p, P_STAR)) { N(p, n)->a = 0; N(p, n)->op = 1; return n; }
  bool paren = accept_op(p, P_LPAR);
  int32_t head = 0, tail = 0;
  do {
    // Only the parenthesised form may end in a comma. Empty parentheses also leave the loop here
    // and are refused below because the list is empty.
    if (paren && at_op(p, P_RPAR)) break;
    Token* t = cur(p);
    if (t->type != T_NAME) return error(p);
    int32_t a = nn(p, N_ALIAS, t->line);
    if (!a) return 0;
    N(p, a)->v = name_value(p, t);
    advance(p);
    if (accept_kw(p, KW_AS)) {
      Token* u = cur(p);
      if (u->type != T_NAME) return error(p);
      int32_t as_node = nn(p, N_NAME, u->line);
      if (as_node) N(p, as_node)->v = name_value(p, u);
      N(p, a)->b = as_node;
      advance(p);
    }
    link(p, &head, &tail, a);
  } while (accept_op(p, P_COMMA) && !p->failed);
  if (paren && !expect_op(p, P_RPAR)) return 0;
  if (!head) return error(p);
  N(p, n)->a = head;
  return n;
}

// Serves global and nonlocal, which differ only in the node kind passed in.
int32_t name_list(Parser* p, uint8_t kind) {
  uint32_t line = cur(p)->line;
  advance(p);
  int32_t head = 0, tail = 0;
  do {
    Token* t = cur(p);
    if (t->type != T_NAME) return error(p);
    int32_t a = nn(p, N_NAME, t->line);
    if (a) N(p, a)->v = name_value(p, t);
    advance(p);
    link(p, &head, &tail, a);
  } while (accept_op(p, P_COMMA) && !p->failed);
  int32_t n = nn(p, kind, line);
  if (n) N(p, n)->a = head;
  return n;
}

// Parses one statement without its terminator, which simple_stmt() handles. Keywords that do not
// start a statement here, such as None or not, fall through to the expression code.
int32_t small_stmt(Parser* p) {
  Token* t = cur(p);
  uint32_t line = t->line;
  if (t->type == T_KEYWORD) {
    switch (t->op) {
      case KW_PASS: advance(p); return nn(p, N_PASS, line);
      case KW_BREAK: advance(p); return nn(p, N_BREAK, line);
      case KW_CONTINUE: advance(p); return nn(p, N_CONTINUE, line);
      case KW_RETURN: {
        advance(p);
        int32_t e = 0;
        Token* u = cur(p);
        if (!(u->type == T_NEWLINE || u->type == T_END || (u->type == T_OP && u->op == P_SEMI))) e = testlist(p, true);
        int32_t n = nn(p, N_RETURN, line);
        if (n) N(p, n)->a = e;
        return n;
      }
      case KW_RAISE: {
        advance(p);
        int32_t e = 0, cause = 0;
        Token* u = cur(p);
        if (!(u->type == T_NEWLINE || u->type == T_END || (u->type == T_OP && u->op == P_SEMI))) {
          e = test(p);
          if (accept_kw(p, KW_FROM)) cause = test(p);
        }
        int32_t n = nn(p, N_RAISE, line);
        if (n) { N(p, n)->a = e; N(p, n)->b = cause; }
        return n;
      }
      case KW_DEL: {
        advance(p);
        int32_t targets = exprlist(p);
        int32_t n = nn(p, N_DEL, line);
        if (n) N(p, n)->a = targets;
        return n;
      }
      case KW_GLOBAL: return name_list(p, N_GLOBAL);
      case KW_NONLOCAL: return name_list(p, N_NONLOCAL);
      case KW_IMPORT: case KW_FROM: return import_stmt(p);
      case KW_ASSERT: {
        advance(p);
        int32_t c = test(p), msg = 0;
        if (accept_op(p, P_COMMA)) msg = test(p);
        int32_t n = nn(p, N_ASSERT, line);
        if (n) { N(p, n)->a = c; N(p, n)->b = msg; }
        return n;
      }
      default: break;
    }
  }
  // expression statement, assignment or augmented assignment
  int32_t first = at_kw(p, KW_YIELD) ? yield_expr(p) : testlist(p, true);
  Token* u = cur(p);
  if (u->type == T_OP && u->op >= P_PLUSEQ && u->op <= P_ATEQ) {
    // This operator lies in the tested range but has no entry in aug, so it must be refused before
    // the lookup.
    if (u->op == P_ATEQ) return error(p);
    static const uint8_t aug[] = {OP_ADD, OP_SUB, OP_MUL, OP_TRUEDIV, OP_FLOORDIV, OP_MOD, OP_POW, OP_RSHIFT, OP_LSHIFT, OP_AND, OP_OR, OP_XOR};
    // The table follows the order of the token codes, starting at P_PLUSEQ. Reordering those
    // tokens means reordering the table.
    uint8_t op = aug[u->op - P_PLUSEQ];
    advance(p);
    int32_t v = at_kw(p, KW_YIELD) ? yield_expr(p) : testlist(p, false);
    int32_t n = nn(p, N_AUGASSIGN, line);
    if (n) { N(p, n)->op = op; N(p, n)->a = first; N(p, n)->b = v; }
    return n;
  }
  if (u->type == T_OP && u->op == P_COLON) return error(p);  // annotations are not part of this language level
  if (at_op(p, P_EQ)) {
    // The last expression is the value and the ones before it are targets. In a = b = c, b is
    // followed by another = and joins a in the list, while c is not and becomes the value.
    int32_t head = first, tail = first;
    int32_t value = 0;
    while (accept_op(p, P_EQ)) {
      int32_t e = at_kw(p, KW_YIELD) ? yield_expr(p) : testlist(p, true);
      if (at_op(p, P_EQ)) link(p, &head, &tail, e);
      else value = e;
      if (p->failed) return 0;
    }
    int32_t n = nn(p, N_ASSIGN, line);
    if (n) { N(p, n)->a = head; N(p, n)->b = value; }
    return n;
  }
  int32_t n = nn(p, N_EXPR, line);
  if (n) N(p, n)->a = first;
  return n;
}

// small_stmt (';' small_stmt)* [';'] NEWLINE -> list of statements
int32_t simple_stmt(Parser* p) {
  int32_t head = 0, tail = 0;
  for (;;) {
    link(p, &head, &tail, small_stmt(p));
    if (p->failed) return 0;
    if (!accept_op(p, P_SEMI)) break;
    // A semicolon may end the line, so a; is one statement.
    if (cur(p)->type == T_NEWLINE || cur(p)->type == T_END) break;
  }
  Token* t = cur(p);
  // The last line of the source may end without a newline token.
  if (t->type == T_NEWLINE) advance(p);
  else if (t->type != T_END) return error(p);
  return head;
}

int32_t block_after_colon(Parser* p, uint32_t header_line) {
  if (!expect_op(p, P_COLON)) return 0;
  Token* t = cur(p);
  // Statements on the header's own line form the body, as in if x: y.
  if (t->type != T_NEWLINE) return simple_stmt(p);
  advance(p);
  if (cur(p)->type != T_INDENT) {
    // At the end of input the error is placed on the line after the header; otherwise on the line
    // of the token found where the indent should be.
    return error_at(p, "expected an indented block", cur(p)->type == T_END ? header_line + 1 : cur(p)->line, true);
  }
  advance(p);
  int32_t head = 0, tail = 0;
  while (cur(p)->type != T_DEDENT && cur(p)->type != T_END && !p->failed) {
    int32_t s = statement(p);
    if (p->failed) return 0;
    while (s) {  // statement() may return a list
      // A line such as a; b arrives as a chain. Each node is cut loose before it is linked, so
      // tail ends on b. Linking the chain whole would leave tail on a, and the next statement
      // would overwrite the link to b.
      int32_t next = N(p, s)->next;
      N(p, s)->next = 0;
      link(p, &head, &tail, s);
      s = next;
    }
  }
  // A block may also be closed by the end of input, and then there is no dedent to consume.
  if (cur(p)->type == T_DEDENT) advance(p);
  return head;
}

int32_t if_stmt(Parser* p) {
  uint32_t line = cur(p)->line;
  advance(p);  // if / elif
  int32_t cond = test(p);
  int32_t body = block_after_colon(p, line);
  int32_t orelse = 0;
  // An elif becomes a nested N_IF in the else slot. The recursive call consumes the elif keyword
  // the same way as an if.
  if (at_kw(p, KW_ELIF)) orelse = if_stmt(p);
  else if (at_kw(p, KW_ELSE)) { uint32_t l = cur(p)->line; advance(p); orelse = block_after_colon(p, l); }
  int32_t n = nn(p, N_IF, line);
  if (n) { N(p, n)->a = cond; N(p, n)->b = body; N(p, n)->c = orelse; }
  return n;
}

int32_t decorated(Parser* p);

int32_t funcdef(Parser* p, int32_t decorators) {
  uint32_t line = cur(p)->line;
  advance(p);
  Token* t = cur(p);
  if (t->type != T_NAME) return error(p);
  Value name = name_value(p, t);
  advance(p);
  if (!expect_op(p, P_LPAR)) return 0;
  int32_t params = varargslist(p, P_RPAR, true);
  if (!expect_op(p, P_RPAR)) return 0;
  // The return annotation is parsed to check it and then discarded.
  if (accept_op(p, P_ARROW)) test(p);
  int32_t body = block_after_colon(p, line);
  int32_t n = nn(p, N_DEF, line);
  if (n) { N(p, n)->v = name; N(p, n)->a = params; N(p, n)->b = body; N(p, n)->c = decorators; }
  return n;
}

int32_t classdef(Parser* p, int32_t decorators) {
  uint32_t line = cur(p)->line;
  advance(p);
  Token* t = cur(p);
  if (t->type != T_NAME) return error(p);
  Value name = name_value(p, t);
  advance(p);
  int32_t args = 0;
  // The parentheses are optional, and arglist() consumes the closing one. Keyword arguments are
  // accepted among the bases.
  if (accept_op(p, P_LPAR)) args = arglist(p, P_RPAR);
  int32_t body = block_after_colon(p, line);
  int32_t n = nn(p, N_CLASS, line);
  if (n) { N(p, n)->v = name; N(p, n)->a = args; N(p, n)->b = body; N(p, n)->c = decorators; }
  return n;
}

int32_t decorated(Parser* p) {
  int32_t head = 0, tail = 0;
  while (at_op(p, P_AT) && !p->failed) {
    advance(p);
    int32_t d = test(p);
    // After a failure cur() is T_END, so this also returns before the node index d, then 0, is
    // used below.
    if (cur(p)->type != T_NEWLINE) return error(p);
    advance(p);
    int32_t w = nn(p, N_ARG, N(p, d)->line);
    if (w) N(p, w)->a = d;
    link(p, &head, &tail, w);
  }
  if (at_kw(p, KW_DEF)) return funcdef(p, head);
  if (at_kw(p, KW_CLASS)) return classdef(p, head);
  return error(p);
}

// Returns either one compound statement or, by way of simple_stmt(), a chain of several, so
// callers must split the chain before linking. The guard counts nested blocks together with the
// expressions inside them.
int32_t statement(Parser* p) {
  DepthGuard g(p);
  if (!g.ok) return 0;
  Token* t = cur(p);
  uint32_t line = t->line;
  if (t->type == T_INDENT) return error_at(p, "unexpected indent", line, true);
  if (t->type == T_OP && t->op == P_AT) return decorated(p);
  if (t->type != T_KEYWORD) return simple_stmt(p);
  switch (t->op) {
    case KW_IF: return if_stmt(p);
    case KW_WHILE: {
      advance(p);
      int32_t cond = test(p);
      int32_t body = block_after_colon(p, line);
      int32_t orelse = 0;
      if (at_kw(p, KW_ELSE)) { uint32_t l = cur(p)->line; advance(p); orelse = block_after_colon(p, l); }
      int32_t n = nn(p, N_WHILE, line);
      if (n) { N(p, n)->a = cond; N(p, n)->b = body; N(p, n)->c = orelse; }
      return n;
    }
    case KW_FOR: {
      advance(p);
      int32_t target = exprlist(p);
      if (!expect_kw(p, KW_IN)) return 0;
      // A comma makes the iterable a tuple, so for x in 1, 2: loops over both values.
      int32_t it = testlist(p, false);
      int32_t body = block_after_colon(p, line);
      int32_t orelse = 0;
      if (at_kw(p, KW_ELSE)) { uint32_t l = cur(p)->line; advance(p); orelse = block_after_colon(p, l); }
      int32_t n = nn(p, N_FOR, line);
      if (n) { N(p, n)->a = target; N(p, n)->b = it; N(p, n)->c = body; N(p, n)->d = orelse; }
      return n;
    }
    case KW_DEF: return funcdef(p, 0);
    case KW_CLASS: return classdef(p, 0);
    case KW_TRY: {
      advance(p);
      int32_t body = block_after_colon(p, line);
      int32_t hh = 0, ht = 0, orelse = 0, fin = 0;
      bool bare_seen = false;
      while (at_kw(p, KW_EXCEPT) && !p->failed) {
        uint32_t l = cur(p)->line;
        advance(p);
        // A bare except is accepted when seen; the error comes once another handler follows it,
        // and is placed on that later handler's line.
        if (bare_seen) return error_at(p, "default 'except:' must be last", l);
        int32_t type = 0, name = 0;
        if (!at_op(p, P_COLON)) {
          type = test(p);
          if (accept_kw(p, KW_AS)) {
            Token* u = cur(p);
            if (u->type != T_NAME) return error(p);
            name = nn(p, N_NAME, u->line);
            if (name) N(p, name)->v = name_value(p, u);
            advance(p);
          } else if (at_op(p, P_COMMA)) {
            return error(p, "multiple exception types must be parenthesized");
          }
        } else {
          bare_seen = true;
        }
        int32_t hb = block_after_colon(p, l);
        int32_t h = nn(p, N_HANDLER, l);
        if (h) { N(p, h)->a = type; N(p, h)->b = name; N(p, h)->c = hb; }
        link(p, &hh, &ht, h);
      }
      // else needs at least one handler. After a try without one it stays unread, and the check
      // below reports the missing except or finally.
      if (hh && at_kw(p, KW_ELSE)) { uint32_t l = cur(p)->line; advance(p); orelse = block_after_colon(p, l); }
      if (at_kw(p, KW_FINALLY)) { uint32_t l = cur(p)->line; advance(p); fin = block_after_colon(p, l); }
      if (!hh && !fin) return error(p, "expected 'except' or 'finally' block");
      int32_t n = nn(p, N_TRY, line);
      if (n) { N(p, n)->a = body; N(p, n)->b = hh; N(p, n)->c = orelse; N(p, n)->d = fin; }
      if (n) N(p, n)->flags = fin ? 1 : 0;
      return n;
    }
    case KW_WITH: {
      advance(p);
      int32_t head = 0, tail = 0;
      do {
        uint32_t l = cur(p)->line;
        int32_t e = test(p);
        int32_t target = 0;
        // expr() stops at a comma, which then separates this item from the next.
        if (accept_kw(p, KW_AS)) target = expr(p);
        int32_t w = nn(p, N_WITHITEM, l);
        if (w) { N(p, w)->a = e; N(p, w)->b = target; }
        link(p, &head, &tail, w);
      } while (accept_op(p, P_COMMA) && !p->failed);
      int32_t body = block_after_colon(p, line);
      int32_t n = nn(p, N_WITH, line);
      if (n) { N(p, n)->a = head; N(p, n)->b = body; }
      return n;
    }
    case KW_ASYNC: case KW_AWAIT: return error(p);
    default: return simple_stmt(p);
  }
}

}  // namespace

// Sets the pending exception to a SyntaxError, or an IndentationError when indent is true, with
// the message as its sole argument and the pair (filename, line) as its value. The return value is
// 0 on success too, so it tells the caller nothing.
Value syntax_error(const char* msg, Value filename, uint32_t line, bool indent) {
  Value saved = g_rt.exc;
  g_rt.exc = 0;
  Value m;
  // Messages that begin with these 12 characters also get the line number in their text.
  if (strncmp(msg, "unterminated", 12) == 0) m = str_fmt("%s (detected at line %d)", msg, (int)line);
  else m = str_from_c(msg);
  if (!m) return 0;
  Value args = tuple_from(&m, 1);
  if (!args) return 0;
  Value e = exc_new(indent ? TYPE_V(IndentationError) : TYPE_V(SyntaxError), args);
  if (!e) return 0;
  Value where = tuple_new(2);
  if (!where) return 0;
  tuple_items(where)[0] = filename;
  tuple_items(where)[1] = make_small((int32_t)line);
  as<Exc>(e)->value = where;
  (void)saved;
  g_rt.exc = e;
  return 0;
}

// Returns the index of the first statement, or of the expression in PM_EVAL mode, and -1 on
// failure. Source without statements gives 0, so callers must test for -1 and not for 0.
int32_t parse(Lexer* lx, Ast* ast, int mode, Value filename) {
  Parser p;
  p.lx = lx;
  p.ast = ast;
  p.pos = 0;
  p.filename = filename;
  p.failed = false;
  p.depth = 0;
  memset(&p.end_tok, 0, sizeof p.end_tok);
  p.end_tok.type = T_END;
  ast->nodes = raw_new(64 * sizeof(Node), RAW_NODES);
  if (!ast->nodes) return -1;
  // Starting at 1 reserves the zeroed node 0, which lets 0 mean no node in each slot and list.
  ast->count = 1;  // node 0 = none
  memset(node_at(ast, 0), 0, sizeof(Node));
  if (mode == PM_EVAL) {
    while (cur(&p)->type == T_NEWLINE) advance(&p);
    int32_t e = testlist(&p, false);
    while (cur(&p)->type == T_NEWLINE) advance(&p);
    // Tokens left after the expression are an error, so an evaluated source holds one expression
    // and the newlines around it.
    if (!p.failed && cur(&p)->type != T_END) error(&p);
    if (p.failed) return -1;
    p.end_tok.line = tok_at(lx, lx->ntok - 1)->line;
    return e;
  }
  int32_t head = 0, tail = 0;
  uint32_t statements = 0;
  while (!p.failed) {
    Token* t = cur(&p);
    if (t->type == T_END) break;
    if (t->type == T_NEWLINE) { advance(&p); continue; }
    if (t->type == T_DEDENT) { advance(&p); continue; }
    int32_t s = statement(&p);
    if (p.failed) break;
    // Counts calls to statement() and not nodes, so a; b on one line is a single statement in
    // PM_SINGLE mode.
    statements++;
    if (mode == PM_SINGLE && statements > 1)
      return error_at(&p, "multiple statements found while compiling a single statement", N(&p, s)->line), -1;
    // Splits the chain from a line such as a; b before linking, as block_after_colon() does, so
    // that tail ends on the last statement.
    while (s) {
      int32_t next = N(&p, s)->next;
      N(&p, s)->next = 0;
      link(&p, &head, &tail, s);
      s = next;
    }
  }
  if (p.failed) return -1;
  return head;
}

}  // namespace pyc
