// Tokenizer: source text (already checked and normalised to LF) to tokens,
// with INDENT/DEDENT and the state the continuation test needs.
#pragma once
#include "pycore/runtime.h"

namespace pyc {

enum TokType : uint8_t { T_END, T_NEWLINE, T_INDENT, T_DEDENT, T_NAME, T_KEYWORD, T_NUMBER, T_STRING, T_OP };

enum Keyword : uint8_t {
  KW_FALSE, KW_NONE, KW_TRUE, KW_AND, KW_AS, KW_ASSERT, KW_ASYNC, KW_AWAIT, KW_BREAK, KW_CLASS,
  KW_CONTINUE, KW_DEF, KW_DEL, KW_ELIF, KW_ELSE, KW_EXCEPT, KW_FINALLY, KW_FOR, KW_FROM, KW_GLOBAL,
  KW_IF, KW_IMPORT, KW_IN, KW_IS, KW_LAMBDA, KW_NONLOCAL, KW_NOT, KW_OR, KW_PASS, KW_RAISE,
  KW_RETURN, KW_TRY, KW_WHILE, KW_WITH, KW_YIELD, KW_COUNT
};

enum OpTok : uint8_t {
  P_LPAR, P_RPAR, P_LSQB, P_RSQB, P_LBRACE, P_RBRACE, P_COMMA, P_COLON, P_DOT, P_SEMI, P_AT, P_EQ,
  P_ARROW, P_PLUSEQ, P_MINUSEQ, P_STAREQ, P_SLASHEQ, P_DSLASHEQ, P_PERCENTEQ, P_DSTAREQ, P_RSHIFTEQ,
  P_LSHIFTEQ, P_AMPEQ, P_PIPEEQ, P_CARETEQ, P_ATEQ, P_PLUS, P_MINUS, P_STAR, P_SLASH, P_DSLASH,
  P_PERCENT, P_DSTAR, P_LSHIFT, P_RSHIFT, P_AMP, P_PIPE, P_CARET, P_TILDE, P_LT, P_GT, P_LE, P_GE,
  P_EQEQ, P_NE, P_ELLIPSIS, P_WALRUS
};

struct Token {
  uint8_t type;
  uint8_t op;        // OpTok or Keyword
  uint16_t flags;    // strings: prefix bits; numbers: kind
  uint32_t line;
  uint32_t start, len;
};
enum StrFlags : uint16_t { SF_RAW = 1, SF_BYTES = 2, SF_TRIPLE = 4 };

struct Lexer {
  const char* src;
  uint32_t n;
  Value toks;        // raw block of Token
  uint32_t ntok;
  // error
  const char* err;
  uint32_t err_line;
  bool indent_err;
  // continuation state at the end of the text
  int depth;         // open brackets
  bool open_triple;
  bool trailing_backslash;
  uint32_t prefix_run;  // operators in a row that may be prefixes (- + ~ not)
};

// Copies `text` into the heap as checked UTF-8 with LF line ends (BOM
// dropped). 0 with *bad set when the bytes are not valid source.
Value source_prepare(const char* text, uint32_t n, bool* bad, uint32_t* bad_line);
bool lex(Lexer* lx, const char* src, uint32_t n);
inline Token* tok_at(Lexer* lx, uint32_t i) { return (Token*)raw_data(lx->toks) + i; }

}  // namespace pyc
