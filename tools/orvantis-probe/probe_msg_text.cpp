// Message texts of any code page as probe lines show them.
#include "tools/orvantis-probe/probe_msg_text.h"

#include <iconv.h>

#include <cstdio>
#include <cstring>

#include "firmware/screen/charset_map.h"

namespace {
// A code-page text in UTF-8; bytes iconv cannot take are written \{XX}.
std::string codepage_to_utf8(const std::string& bytes, uint16_t code_page) {
  std::string out;
  iconv_t cd = iconv_open("UTF-8", code_page == 932 ? "CP932" : "CP936");
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  size_t i = 0;
  while (i < bytes.size()) {
    size_t take = static_cast<uint8_t>(bytes[i]) > 0x7F && i + 1 < bytes.size() ? 2 : 1;
    char in[2] = {bytes[i], take == 2 ? bytes[i + 1] : '\0'};
    char buf[16];
    char* ip = in;
    char* op = buf;
    size_t il = take, ol = sizeof buf;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\{%02X}", static_cast<uint8_t>(bytes[i]));
      out += esc;
      i += 1;
      continue;
    }
    std::string piece(buf, op);
    if (piece == "\\" || piece == "\"") out += '\\';
    out += piece;
    i += take;
  }
  iconv_close(cd);
  return out;
}

}  // namespace

// Two zero bytes follow a code-page-0 text so that a lead byte at its end
// takes a 0 and the text still ends.
std::string probe_msg_text_utf8(const char* text, size_t max, uint16_t code_page) {
  std::string bytes(text, strnlen(text, max));
  if (code_page != 0) return codepage_to_utf8(bytes, code_page);
  std::string padded = bytes + std::string(2, '\0');
  return charset_to_utf8(reinterpret_cast<const uint8_t*>(padded.data()), CharsetStyle::trace);
}
