/*
 * Converts drawn texts to Unicode units and reports them to the host, once per outermost printer
 * call. A shared depth counter tells each scope whether it was opened inside another one. An
 * outermost scope converts the text as soon as it is recorded, by calculator or code-page rules,
 * and its destructor sends the result. A printer therefore has to open its scope before it calls
 * other printers, or their records would be sent too.
 */
#include "firmware/screen/print/print_trace.h"

#include <iconv.h>

#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/charset_map.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "host/core/host_message.h"

namespace {
// Number of scopes now open. It is a plain counter, so scopes have to be opened and closed on one
// thread.
int g_depth = 0;

// One character may give several code points; one without a mapping is kept as its code with the
// kTraceUnmapped mark, so it is not lost from the trace.
void add_calc_char(std::vector<uint32_t>& out, unsigned code) {
  const char32_t* cps = charset_code_to_unicode(code);
  if (!cps) {
    out.push_back(kTraceUnmapped | code);
    return;
  }
  for (; *cps; ++cps) out.push_back(static_cast<uint32_t>(*cps));
}

// One double-byte code of a code page as Unicode, through the platform's
// converter; false when it has none.
bool codepage_char(int kind, unsigned code, std::vector<uint32_t>& out) {
  // Naming the byte order keeps iconv from writing a byte order mark, which would count as a
  // character.
  iconv_t cd = iconv_open("UTF-32LE", kind == 2 ? "CP932" : "CP936");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  uint32_t u[4] = {};
  char* ip = in;
  char* op = reinterpret_cast<char*>(u);
  size_t il = 2, ol = sizeof u;
  size_t rc = iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  // The output space used, in units: one code point leaves 12 of 16 bytes, so n is 1.
  size_t n = (sizeof u - ol) / 4;
  if (rc == static_cast<size_t>(-1) || n == 0) return false;
  for (size_t i = 0; i < n; ++i) out.push_back(u[i]);
  return true;
}

int text_bytes(const char* text, int bytes) { return bytes >= 0 ? bytes : str_length(text); }
}  // namespace

std::vector<uint32_t> trace_units_calc(const uint8_t* text, int bytes) {
  std::vector<uint32_t> out;
  for (int i = 0; i < bytes;) {
    unsigned code = str_char_code(reinterpret_cast<const char*>(text + i));
    i += code > 0xFF ? 2 : 1;
    add_calc_char(out, code);
  }
  return out;
}

std::vector<uint32_t> trace_units_codepage(const uint8_t* t, int bytes, int kind) {
  std::vector<uint32_t> out;
  for (int i = 0; i < bytes;) {
    uint8_t b = t[i];
    // A backslash escapes one calculator byte. A two-byte code needs a second escape: if 0xE5 is a
    // lead byte, then backslash, E5, backslash, 40 becomes 0xE540. A doubled backslash is left to
    // the next branch and stands for itself.
    if (b == '\\' && i + 1 < bytes && t[i + 1] != '\\') {
      unsigned code = t[i + 1];
      i += 2;
      if (str_is_lead_byte(static_cast<uint8_t>(code)) && i + 1 < bytes && t[i] == '\\') {
        code = code << 8 | t[i + 1];
        i += 2;
      }
      add_calc_char(out, code);
    } else if (b == '\\' && i + 1 < bytes) {
      out.push_back('\\');
      // A high byte at the very end has no partner and falls through to be output as a single
      // unit.
      i += 2;
    } else if (b > 126 && i + 1 < bytes) {
      unsigned code = static_cast<unsigned>(b) << 8 | t[i + 1];
      if (!codepage_char(kind, code, out)) out.push_back(kTraceUnmapped | code);
      i += 2;
    } else {
      out.push_back(b);
      ++i;
    }
  }
  return out;
}

PrintTraceScope::PrintTraceScope() : outermost_(g_depth == 0) { ++g_depth; }

PrintTraceScope::~PrintTraceScope() {
  --g_depth;
  // Runs when the printer returns, so the host hears of the text after it is drawn; a scope that
  // recorded nothing sends nothing.
  if (armed_) host_trace_text(x_, row_, font_, units_);
}

void PrintTraceScope::record(int x, int row, const char* font, const char* text, int bytes, TraceText kind) {
  if (!outermost_ || !text) return;
  // A code-page text ends at its first 0: its bytes are no CalcString, and
  // a last byte such as 0xF7 is no lead byte there.
  const bool to_zero = bytes < 0 && kind == TraceText::codepage;
  int n = to_zero ? static_cast<int>(std::strlen(text)) : text_bytes(text, bytes);  // bytes: a code-page text
  if (n <= 0) return;
  const auto* t = reinterpret_cast<const uint8_t*>(text);
  if (kind == TraceText::codepage) {
    // The two font slots may hold different code pages, so the font name decides which fetcher's
    // kind is used for the conversion.
    int fk = std::strcmp(font, "cp16") == 0 ? font_fetcher16_kind() : font_fetcher24_kind();  // ascii
    units_ = trace_units_codepage(t, n, fk);
  } else {
    units_ = trace_units_calc(t, n);
  }
  // Only the font pointer is kept, so the name has to outlive the scope, as a string literal does.
  // A second record replaces the first.
  x_ = x, row_ = row, font_ = font;
  armed_ = true;
}
