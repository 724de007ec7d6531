// Which tokens open templates and which name stored functions.
#include "firmware/expr/argcheck/argcheck.h"

namespace {
constexpr uint8_t kBoxOpener = 0x1A, kStackOpener = 0x1D;
}

// The cursor must stand directly behind the token, since the next byte is peeked at without
// moving. 0x7F26 followed by 0x1A is a template; followed by anything else it is not. The three
// codes tested first need no opener.
bool mathio_is_template_at(const Token* token, const TokCursor* cursor) {
  const uint16_t code = tok_code(token);
  if (code == 0x7F5C || code == 0x7F5D || code == 0x7F5F) return true;
  const uint8_t next = cursor->at[0];
  switch (code) {
    case 0x7F26:
    case 0x7F27:
    case 0x7F29:
    case 0x7F85:
    case 0x8D:
    case 0xA8:
      return next == kBoxOpener;
    case 0x86:
    case 0x97:
    case 0xA5:
    case 0xB5:
    case 0xB8:
    case 0xBB:
      return next == kStackOpener;
    default:
      return false;
  }
}

bool tok_is_func_ref(const Token* token) {
  const uint16_t code = tok_code(token);
  return (code >= 0x14 && code <= 0x19) || code == 0xF91B || (code >= 0x7FF0 && code <= 0x7FF4);
}
