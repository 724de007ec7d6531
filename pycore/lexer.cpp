/*
 * Turns source text into an array of tokens in two stages. source_prepare makes a checked,
 * NUL-terminated copy with LF line ends, and lex walks such text once, adding tokens through push
 * and recording the first syntax error through fail. Tokens hold offsets into the text rather than
 * copies, so the text must stay alive as long as they are used. The Lexer carries all shared
 * state, and lex resets it on entry; depth, open_triple and trailing_backslash remain set
 * afterwards to show whether the input merely stopped too early.
 */
#include "pycore/lexer.h"
#include <cstring>

namespace pyc {

// The position in this table is stored as the token's op, so the order must match the Keyword enum
// exactly.
static const char* const keywords[KW_COUNT] = {
  "False", "None", "True", "and", "as", "assert", "async", "await", "break", "class",
  "continue", "def", "del", "elif", "else", "except", "finally", "for", "from", "global",
  "if", "import", "in", "is", "lambda", "nonlocal", "not", "or", "pass", "raise",
  "return", "try", "while", "with", "yield"};

// lex scans the table below from the top and takes the first text that matches. If "**" came
// before "**=", the latter would be split into "**" and "=".
struct OpText { const char* text; uint8_t op; };
// Longest first.
static const OpText ops[] = {
  {"**=", P_DSTAREQ}, {"//=", P_DSLASHEQ}, {">>=", P_RSHIFTEQ}, {"<<=", P_LSHIFTEQ}, {"...", P_ELLIPSIS},
  {"->", P_ARROW}, {"+=", P_PLUSEQ}, {"-=", P_MINUSEQ}, {"*=", P_STAREQ}, {"/=", P_SLASHEQ},
  {"%=", P_PERCENTEQ}, {"&=", P_AMPEQ}, {"|=", P_PIPEEQ}, {"^=", P_CARETEQ}, {"@=", P_ATEQ},
  {"**", P_DSTAR}, {"//", P_DSLASH}, {"<<", P_LSHIFT}, {">>", P_RSHIFT}, {"<=", P_LE}, {">=", P_GE},
  {"==", P_EQEQ}, {"!=", P_NE}, {":=", P_WALRUS},
  {"(", P_LPAR}, {")", P_RPAR}, {"[", P_LSQB}, {"]", P_RSQB}, {"{", P_LBRACE}, {"}", P_RBRACE},
  {",", P_COMMA}, {":", P_COLON}, {".", P_DOT}, {";", P_SEMI}, {"@", P_AT}, {"=", P_EQ},
  {"+", P_PLUS}, {"-", P_MINUS}, {"*", P_STAR}, {"/", P_SLASH}, {"%", P_PERCENT}, {"&", P_AMP},
  {"|", P_PIPE}, {"^", P_CARET}, {"~", P_TILDE}, {"<", P_LT}, {">", P_GT},
};

Value source_prepare(const char* text, uint32_t n, bool* bad, uint32_t* bad_line) {
  *bad = false;
  *bad_line = 1;
  // A byte order mark left in place would be lexed as the start of a name, since bytes from 0x80
  // up count as letters.
  if (n >= 3 && (uint8_t)text[0] == 0xEF && (uint8_t)text[1] == 0xBB && (uint8_t)text[2] == 0xBF) { text += 3; n -= 3; }
  // The copy never grows, because each step below writes at most one byte for each byte read; the
  // extra room holds the terminator.
  Value raw = raw_new(n + 2);
  if (!raw) return 0;
  char* out = (char*)raw_data(raw);
  uint32_t o = 0, line = 1;
  for (uint32_t i = 0; i < n; i++) {
    char c = text[i];
    // A zero byte inside the text would be mistaken for the terminator written at the end.
    if (c == 0) { *bad = true; *bad_line = line; heap_free(raw); return 0; }
    if (c == '\r') {
      // CRLF and a lone CR both become one LF, so "a\r\nb\rc" turns into "a\nb\nc" and counts as
      // three lines.
      if (i + 1 < n && text[i + 1] == '\n') i++;
      c = '\n';
    }
    if (c == '\n') line++;
    out[o++] = c;
  }
  if (!utf8_valid((const uint8_t*)out, o)) {
    // find the line of the first bad byte
    uint32_t ln = 1, start = 0;
    // Checks one line at a time; LF never occurs inside a multi-byte UTF-8 sequence, so cutting
    // there cannot split a character. The step with i equal to o covers a last line that has no
    // LF.
    for (uint32_t i = 0; i <= o; i++) {
      if (i == o || out[i] == '\n') {
        if (!utf8_valid((const uint8_t*)out + start, i - start)) break;
        ln++;
        start = i + 1;
      }
    }
    *bad = true;
    *bad_line = ln;
    heap_free(raw);
    return 0;
  }
  // The length is not returned, so this terminator is what marks the end of the text.
  out[o] = 0;
  as<Header>(raw)->extra = 0;
  // keep the length in the first word after the data? callers take it from the return of n
  return raw;
}

static bool push(Lexer* lx, uint8_t type, uint8_t op, uint32_t line, uint32_t start, uint32_t len, uint16_t flags = 0) {
  // The capacity comes from the block itself. It starts at 64 tokens and then doubles. Growing may
  // replace the block, so a pointer from tok_at must not be kept across a push.
  uint32_t cap = lx->toks ? raw_capacity(lx->toks) / sizeof(Token) : 0;
  if (lx->ntok >= cap) {
    Value nt = raw_grow(lx->toks, (cap < 64 ? 64 : cap * 2) * sizeof(Token));
    if (!nt) return false;
    lx->toks = nt;
  }
  Token* t = tok_at(lx, lx->ntok++);
  t->type = type; t->op = op; t->flags = flags; t->line = line; t->start = start; t->len = len;
  // more prefix operators in a row than the parser can nest: its own error, early
  bool prefix = (type == T_OP && (op == P_MINUS || op == P_PLUS || op == P_TILDE)) || (type == T_KEYWORD && op == KW_NOT);
  // Counts the binary + and - as well, since the lexer cannot tell them from prefixes; a name,
  // number or other token sets the run back to 0.
  lx->prefix_run = prefix ? lx->prefix_run + 1 : 0;
  if (lx->prefix_run > 1200) {
    // Raised directly as an exception, leaving err unset, unlike the syntax errors that go through
    // fail.
    raise_recursion();
    return false;
  }
  return true;
}

// Takes an unsigned byte: with a signed char the test against 0x80 would fail. Every byte of a
// multi-byte character passes, so such characters stay whole within a name.
static bool is_id_start(uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80; }
static bool is_id_char(uint8_t c) { return is_id_start(c) || (c >= '0' && c <= '9'); }

static bool fail(Lexer* lx, const char* msg, uint32_t line, bool indent = false) {
  // Keeps the first error only. The constant false result lets callers report and return in one
  // statement.
  if (!lx->err) { lx->err = msg; lx->err_line = line; lx->indent_err = indent; }
  return false;
}

// A string literal from its prefix at `start`, quote at `i`.
static bool lex_string(Lexer* lx, const char* s, uint32_t n, uint32_t start, uint32_t i, uint32_t* line, uint16_t flags) {
  char q = s[i];
  // An empty string such as '' is not triple; the loop below closes it at its second quote.
  bool triple = i + 2 < n && s[i + 1] == q && s[i + 2] == q;
  // Saved because the line count advances inside the literal, while the token and the errors refer
  // to the line where it begins.
  uint32_t first_line = *line;
  uint32_t j = i + (triple ? 3 : 1);
  bool closed = false;
  while (j < n) {
    char d = s[j];
    if (d == '\\') {
      if (j + 1 < n && s[j + 1] == '\n') (*line)++;
      // Skips the escaped character, so \' does not close the string. Raw strings follow the same
      // path, as the prefix flags are not consulted here.
      j += 2;
      continue;
    }
    if (d == '\n') {
      if (!triple) break;
      (*line)++;
    }
    if (d == q) {
      if (!triple) { j++; closed = true; break; }
      if (j + 2 < n && s[j + 1] == q && s[j + 2] == q) { j += 3; closed = true; break; }
    }
    j++;
  }
  if (!closed) {
    if (triple) {
      // Lets the caller distinguish a literal that may still be continued from one that is simply
      // wrong.
      lx->open_triple = true;
      return fail(lx, "unterminated triple-quoted string literal", first_line);
    }
    return fail(lx, "unterminated string literal", first_line);
  }
  if (j > n) j = n;
  // The token spans prefix and quotes: rb'x' gives a length of 5.
  return push(lx, T_STRING, 0, first_line, start, j - start, flags | (triple ? SF_TRIPLE : 0));
}

bool lex(Lexer* lx, const char* s, uint32_t n) {
  lx->src = s; lx->n = n; lx->toks = 0; lx->ntok = 0; lx->err = nullptr; lx->err_line = 0;
  lx->indent_err = false; lx->prefix_run = 0; lx->depth = 0; lx->open_triple = false; lx->trailing_backslash = false;
  uint32_t indents[101];
  int nind = 0;
  // The stack holds strictly rising columns above a permanent 0. As col is unsigned, the popping
  // loop below cannot go under that entry.
  indents[0] = 0;
  uint32_t i = 0, line = 1;
  bool at_line_start = true;
  uint32_t last_line_with_token = 1;
  while (true) {
    if (at_line_start && lx->depth == 0) {
      // measure indentation; blank and comment lines do not count
      uint32_t col = 0, j = i;
      while (j < n && (s[j] == ' ' || s[j] == '\t' || s[j] == '\f')) {
        // A tab moves to the next multiple of 8: column 3 goes to 8, and column 8 goes to 16. A
        // form feed starts the count again.
        if (s[j] == '\t') col = (col / 8 + 1) * 8;
        else if (s[j] == ' ') col++;
        else col = 0;
        j++;
      }
      if (j >= n) { i = j; break; }
      if (s[j] == '#' || s[j] == '\n') {
        while (j < n && s[j] != '\n') j++;
        if (j < n) { j++; line++; }
        i = j;
        continue;
      }
      if (s[j] == '\\' && j + 1 < n && s[j + 1] == '\n') {
        // a continuation line that starts with a backslash: keep the indentation rules simple
      }
      i = j;
      at_line_start = false;
      if (col > indents[nind]) {
        if (nind >= 99) return fail(lx, "too many levels of indentation", line, true);
        indents[++nind] = col;
        if (!push(lx, T_INDENT, 0, line, i, 0)) return false;
      } else {
        // One DEDENT is pushed for each level closed. With levels 0, 4, 8, a line at column 4
        // gives one DEDENT; a line at column 2 closes both inner levels and then fails, since 2 is
        // not 0.
        while (col < indents[nind]) {
          nind--;
          if (!push(lx, T_DEDENT, 0, line, i, 0)) return false;
        }
        if (col != indents[nind]) return fail(lx, "unindent does not match any outer indentation level", line, true);
      }
    }
    if (i >= n) break;
    uint8_t c = (uint8_t)s[i];
    if (c == ' ' || c == '\t' || c == '\f') { i++; continue; }
    if (c == '#') { while (i < n && s[i] != '\n') i++; continue; }
    if (c == '\\') {
      // at_line_start stays false, so leading blanks on the joined line are not taken as
      // indentation.
      if (i + 1 < n && s[i + 1] == '\n') { i += 2; line++; continue; }
      if (i + 1 >= n) { lx->trailing_backslash = true; i++; if (lx->depth == 0) fail(lx, "unexpected EOF while parsing", line); break; }
      return fail(lx, "unexpected character after line continuation character", line);
    }
    if (c == '\n') {
      // Inside brackets a line end produces no token and triggers no indentation check; it only
      // advances the line count.
      if (lx->depth == 0) {
        if (!push(lx, T_NEWLINE, 0, line, i, 0)) return false;
        at_line_start = true;
      }
      i++;
      line++;
      continue;
    }
    last_line_with_token = line;
    uint32_t start = i;
    // string prefixes
    if (is_id_start(c)) {
      uint32_t j = i;
      while (j < n && is_id_char((uint8_t)s[j])) j++;
      uint32_t len = j - i;
      // A word of one or two characters directly before a quote is treated as a prefix. Setting
      // the 0x20 bit ignores case, r and b may each appear once, and u must stand alone, so Rb'x'
      // passes while rr'x' is invalid syntax.
      if (j < n && (s[j] == '\'' || s[j] == '"') && len <= 2) {
        uint16_t flags = 0;
        bool ok = true;
        for (uint32_t k = i; k < j; k++) {
          char p = s[k] | 0x20;
          if (p == 'r' && !(flags & SF_RAW)) flags |= SF_RAW;
          else if (p == 'b' && !(flags & SF_BYTES)) flags |= SF_BYTES;
          else if (p == 'u' && len == 1) {}
          else ok = false;
        }
        if (!ok) return fail(lx, "invalid syntax", line);
        if (!lex_string(lx, s, n, start, j, &line, flags)) return false;
        // Resumes right after the token just pushed; lex_string has already advanced the line
        // count.
        i = lx->toks ? tok_at(lx, lx->ntok - 1)->start + tok_at(lx, lx->ntok - 1)->len : i;
        continue;
      }
      if (c >= 0x80) {
        // identifiers: letters beyond ASCII are accepted as they are
      }
      uint8_t kw = 0xFF;
      for (uint8_t k = 0; k < KW_COUNT; k++)
        if (strlen(keywords[k]) == len && memcmp(keywords[k], s + i, len) == 0) { kw = k; break; }
      if (kw != 0xFF) {
        if (!push(lx, T_KEYWORD, kw, line, i, len)) return false;
      } else if (!push(lx, T_NAME, 0, line, i, len)) return false;
      i = j;
      continue;
    }
    if ((c >= '0' && c <= '9') || (c == '.' && i + 1 < n && s[i + 1] >= '0' && s[i + 1] <= '9')) {
      uint32_t j = i;
      uint16_t kind = 0;  // 0 int, 1 float, 2 imaginary
      if (c == '0' && j + 1 < n && ((s[j + 1] | 0x20) == 'x' || (s[j + 1] | 0x20) == 'o' || (s[j + 1] | 0x20) == 'b')) {
        char b = s[j + 1] | 0x20;
        j += 2;
        uint32_t d0 = j;
        while (j < n && ((s[j] >= '0' && s[j] <= '9') || ((s[j] | 0x20) >= 'a' && (s[j] | 0x20) <= 'f'))) {
          char d = s[j] | 0x20;
          int v = d <= '9' ? d - '0' : d - 'a' + 10;
          // Stops at a digit too large for the base. In 0b12 the scan ends before the 2, and the
          // check after the number then rejects it; in 0o8 no digit is read at all, which gives
          // the octal error.
          if ((b == 'o' && v >= 8) || (b == 'b' && v >= 2)) break;
          j++;
        }
        if (j == d0) return fail(lx, b == 'x' ? "invalid hexadecimal literal" : b == 'o' ? "invalid octal literal" : "invalid binary literal", line);
      } else {
        while (j < n && s[j] >= '0' && s[j] <= '9') j++;
        if (j < n && s[j] == '.') { kind = 1; j++; while (j < n && s[j] >= '0' && s[j] <= '9') j++; }
        if (j < n && (s[j] | 0x20) == 'e') {
          // Looks ahead with k and moves j only if a digit follows, so an incomplete 1e+ stops
          // before the e and is refused below.
          uint32_t k = j + 1;
          if (k < n && (s[k] == '+' || s[k] == '-')) k++;
          if (k < n && s[k] >= '0' && s[k] <= '9') {
            kind = 1;
            j = k;
            while (j < n && s[j] >= '0' && s[j] <= '9') j++;
          }
        }
        if (j < n && (s[j] | 0x20) == 'j') { kind = 2; j++; }
        // Only plain integers are held to this: 00 passes and 007 fails, but 007.5 and 007j are
        // accepted.
        if (kind == 0 && s[i] == '0') {
          for (uint32_t k = i; k < j; k++)
            if (s[k] != '0')
              return fail(lx, "leading zeros in decimal integer literals are not permitted; use an 0o prefix for octal integers", line);
        }
      }
      // A number must not run into a name or another number: 12ab is refused, and 1.2.3 stops
      // after 1.2 and is refused at the second point.
      if (j < n && (is_id_char((uint8_t)s[j]) || s[j] == '.')) {
        if (!(s[j] == '.' && kind == 0 && s[i] != '0' && false)) {
          if (s[j] != '.' || kind != 0) return fail(lx, "invalid syntax", line);
        }
      }
      if (!push(lx, T_NUMBER, 0, line, i, j - i, kind)) return false;
      i = j;
      continue;
    }
    if (c == '\'' || c == '"') {
      if (!lex_string(lx, s, n, start, i, &line, 0)) return false;
      i = tok_at(lx, lx->ntok - 1)->start + tok_at(lx, lx->ntok - 1)->len;
      continue;
    }
    // operators
    if (c == '!' && !(i + 1 < n && s[i + 1] == '=')) return fail(lx, "invalid syntax", line);
    {
      bool found = false;
      for (const OpText& o : ops) {
        uint32_t len = (uint32_t)strlen(o.text);
        if (i + len <= n && memcmp(s + i, o.text, len) == 0) {
          if (o.op == P_LPAR || o.op == P_LSQB || o.op == P_LBRACE) {
            // Only the number of open brackets is tracked, not their kinds, so (] passes here.
            if (lx->depth >= 200) return fail(lx, "too many nested parentheses", line);
            lx->depth++;
          } else if (o.op == P_RPAR || o.op == P_RSQB || o.op == P_RBRACE) {
            if (lx->depth == 0) return fail(lx, "unmatched ')'", line);
            lx->depth--;
          }
          if (!push(lx, T_OP, o.op, line, i, len)) return false;
          i += len;
          found = true;
          break;
        }
      }
      if (!found) return fail(lx, "invalid syntax", line);
    }
  }
  (void)last_line_with_token;
  if (lx->depth > 0) return fail(lx, "unexpected EOF while parsing", line);
  // Text without a final line end still gets a NEWLINE, so the closing sequence is NEWLINE, the
  // remaining DEDENTs, then END.
  if (lx->ntok && tok_at(lx, lx->ntok - 1)->type != T_NEWLINE && tok_at(lx, lx->ntok - 1)->type != T_DEDENT)
    if (!push(lx, T_NEWLINE, 0, line, i, 0)) return false;
  while (nind > 0) { nind--; if (!push(lx, T_DEDENT, 0, line, i, 0)) return false; }
  return push(lx, T_END, 0, line, i, 0);
}

}  // namespace pyc
