/*
 * Turns a parsed reference into a cursor over the stored expression it names, without evaluating
 * it. Single-byte tokens and 0xF91B look up a function memory; the others go through the graph
 * table, where the stored type must match the token. The cursor points at the stored bytes
 * themselves, so expr_function_ref copies them before evaluation can move them.
 */
#include "firmware/expr/funcref/function_text.h"

#include "firmware/expr/token/tok_cursor_stored.h"
#include "firmware/expr/workers/graph_function_services.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "host/core/calc_ram.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kSeparator = 0xF6;
constexpr uint16_t kGraphY = 0x7FF0, kGraphR = 0x7FF1, kGraphXt = 0x7FF2, kGraphYt = 0x7FF3, kGraphX = 0x7FF4,
                   kFn = 0xF91B;

// The reference token a type belongs to (GraphXt for both parametric
// parts), or 0 for a type no reference knows.
uint16_t family_of(uint32_t type) {
  switch (type) {
    case 0x108:
    case 0x188:
    case 0x198:
    case 0x1A8:
    case 0x1B8:
      return kGraphY;
    case 0x208:
    case 0x209:
    case 0x288:
    case 0x298:
    case 0x2A8:
    case 0x2B8:
      return kGraphX;
    case 0x409:
      return kGraphXt;
    case 0x40A:
      return kGraphR;
    default:
      return 0;
  }
}

// Returns 0 so that a caller can report the error and leave in one statement.
int fail(TupleValue* value, uint8_t code) {
  val_set_error(value->b, code);
  value->b[kTupleCountByte] = 0;
  return 0;
}
}  // namespace

const uint8_t* tok_find_separator(const uint8_t* text) {
  // Two-byte tokens whole (Xmin's second byte is 0), never past the item
  // that holds the text.
  const size_t length = tok_stored_length(text);
  for (const uint8_t* p = text; p < text + length; p += tok_is_lead_byte(*p) ? 2 : 1)
    if (*p == kSeparator) return p;
  return nullptr;
}

int expr_function_text(const FunctionName* name, TokCursor* text, TupleValue* value) {
  if (name->token < 0x100 || name->token == kFn) {
    // Tokens 0x14 to 0x19 map to memories 1 to 6 (0x14 - 0x13 = 1); 0xF91B carries its number
    // separately.
    const auto n = static_cast<uint8_t>(name->token == kFn ? name->number : name->token - 0x13);
    uint32_t size = 0;
    const uint32_t handle = var_fmem_find(n, &size);
    if (!handle) return fail(value, ERR_NO_DATA);
    // The item may come from a memory file: its text is read inside it.
    *text = tok_cursor_n(hnd_to_ptr(handle), size);
    return 1;
  }
  const uint32_t type = g_expr_graph.func_type(name->number);
  if (type == 0) return fail(value, ERR_NO_DATA);
  const uint16_t family = family_of(type);
  if (family == 0) return fail(value, ERR_SYSTEM);
  // Both parametric parts share one stored text, which family_of files under GraphXt.
  const uint16_t wanted = name->token == kGraphYt ? kGraphXt : name->token;
  if (family != wanted) return fail(value, ERR_SYNTAX);
  const uint8_t* stored = g_expr_graph.func_text(name->number);
  if (!stored) return fail(value, ERR_NO_DATA);
  if (name->token == kGraphXt || name->token == kGraphYt) {
    const uint8_t* separator = tok_find_separator(stored);
    // The X part is empty when the text ends at once or starts with the separator. Otherwise the
    // cursor starts at the X part and evaluation stops at 0xF6, which expr_function_ref accepts as
    // an end.
    if (name->token == kGraphXt && (stored[0] == 0 || stored == separator)) return fail(value, ERR_NO_DATA);
    if (name->token == kGraphYt) {
      if (!separator || separator[1] == 0) return fail(value, ERR_NO_DATA);
      stored = separator + 1;
    }
  }
  *text = tok_cursor_stored(stored);
  return 1;
}
