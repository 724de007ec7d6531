// The statement class of a token, from the generated TokenClassTable.
#include "firmware/expr/cmdline/cmd_line.h"

// Finds a token's class by its lead byte: four leads select a page of their own, indexed by the
// second byte, and other leads index page 0 themselves.
uint8_t tok_class_of(const Token* token) {
  switch (token->lead) {
    case 0x7F:
      return TokenClassTable[1][token->second];
    case 0xF7:
      return TokenClassTable[2][token->second];
    case 0xF9:
      return TokenClassTable[3][token->second];
    case 0xE7:
      return TokenClassTable[4][token->second];
    default:
      return TokenClassTable[0][token->lead];
  }
}

uint8_t tok_statement_class(const TokCursor* cursor) {
  // Reading through a copy leaves the caller's cursor in place.
  TokCursor at = *cursor;
  Token token = {1, 0, 0};
  tok_next(&at, &token);
  return tok_class_of(&token);
}
