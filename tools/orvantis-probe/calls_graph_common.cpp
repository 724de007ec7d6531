/*
 * Turns quoted program text and hex arguments into byte buffers, and turns results back into text.
 * The two readers return false on a bad argument, so a handler can stop before it calls the
 * engine.
 */
#include "tools/orvantis-probe/calls_graph_common.h"

#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "tools/orvantis-probe/expr_driver.h"

bool graph_call_tokens(CallArgs& a, std::vector<uint8_t>& tokens) {
  char* text = nullptr;
  if (!a.text(text) || !text) return false;
  if (!expr_line_tokens(text, false, &tokens)) return false;
  tokens.insert(tokens.end(), 4, 0);  // room for a reader that takes the byte after a lead byte
  return true;
}

bool graph_call_record(CallArgs& a, size_t n, std::vector<uint8_t>& out) {
  const uint8_t* p = nullptr;
  size_t size = 0;
  if (!a.hex(p, &size) || !p || size != n) return false;
  out.assign(p, p + n);
  return true;
}

std::string graph_call_out(int64_t result, const char* key, const uint8_t* bytes, size_t n) {
  return std::to_string(result) + " " + key + "=" + call_hex_bytes(bytes, n);
}

// Steps over a lead byte and its partner together, so a 0 is looked for at token starts. The bytes
// 41 00 give n = 1 and print both bytes.
std::string graph_call_text_hex(const uint8_t* text) {
  size_t n = 0;
  while (text[n]) n += str_is_lead_byte(text[n]) && text[n + 1] ? 2 : 1;
  return call_hex_bytes(text, n + 1);
}
