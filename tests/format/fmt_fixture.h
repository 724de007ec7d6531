#pragma once
// Values from text and formatter texts in the {XX} notation, with the
// display settings reset before each test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "firmware/format/digits/fmt_digits.h"
#include "firmware/format/digits/fmt_state.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/screen/calcstring/calc_string.h"

// "1.5" a real, "2,-3" a complex value (marked even with a zero imaginary part).
inline CalcValue fmt_value(const std::string& text) {
  CalcValue v{};
  auto part = [&](const std::string& t, uint8_t* out) {
    BcdWork w;
    num_parse_text(t.c_str(), &w);
    BcdReal r;
    num_from_work(&w, &r);
    std::memcpy(out, r.bytes, 12);
  };
  size_t comma = text.find(',');
  part(text.substr(0, comma), v.b);
  if (comma != std::string::npos) {
    part(text.substr(comma + 1), v.b + 12);
    v.b[0] |= 0x80;
  }
  return v;
}

// Printable ASCII as it stands, every other byte as {XX}.
inline std::string fmt_shown(const char* text) {
  std::string s;
  for (const char* p = text; *p; ++p) {
    auto c = static_cast<uint8_t>(*p);
    if (c >= 0x20 && c < 0x7F && !str_is_lead_byte(c)) {
      s += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "{%02X}", c);
      s += buf;
      if (str_is_lead_byte(c) && p[1]) {
        std::snprintf(buf, sizeof buf, "{%02X}", static_cast<uint8_t>(*++p));
        s += buf;
      }
    }
  }
  return s;
}

// The ten-power suffix of e as fmt_shown writes it.
inline std::string fmt_s(int e) {
  char buf[64];
  int a = e < 0 ? -e : e;
  std::snprintf(buf, sizeof buf, "{E6}{FC}{E6}{%s}{E5}{C%d}{E5}{C%d}", e < 0 ? "FE" : "FD", a / 10, a % 10);
  return buf;
}

class FmtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (uint32_t b : {19u, 23u, 42u, 43u, 87u, 96u}) g_setup_record[b] = 0;
    fmt_clear_display_state();
    ExpStyle = 0;
    NormExpForm = 1;
  }
  char out_[kFmtTextSize] = {};
};
