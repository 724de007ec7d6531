// The last-message buffer across status records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "firmware/testmode/evalstatus.h"

namespace {
std::string last_block(int n) {
  if (n <= 48 || eval_status_buffer[48] != 0x22) return "<none>";
  return reinterpret_cast<const char*>(eval_status_buffer + 52);
}

TEST(EvalStatus, LastMessageGoesOutOnce) {
  test_record_error_name(2);
  EXPECT_EQ(last_block(test_build_status_record()), "SyntaxERROR");
  int n = test_build_status_record();
  EXPECT_EQ(n, 53);
  EXPECT_EQ(last_block(n), "");
}

TEST(EvalStatus, LongestMessageKeepsItsZeroInTheRecord) {
  // The longest message that goes out, 652 bytes, ends with its zero in the
  // record's last byte; a longer one is left out.
  struct Case {
    size_t length;
    int total;
  };
  for (const Case& c : {Case{651, 704}, Case{652, 705}, Case{653, 48}}) {
    test_record_answer_text(std::string(c.length, 'a').c_str());
    const int n = test_build_status_record();
    EXPECT_EQ(n, c.total) << c.length;
    EXPECT_EQ(last_block(n), n > 48 ? std::string(c.length, 'a') : "<none>") << c.length;
  }
  test_build_status_record();
}

TEST(EvalStatus, LongAnswerTextIsCutOnACharacterBoundary) {
  std::string text(1022, 'a');
  text += "\x7F\x50zz";  // a two-byte character across the 1,023-byte limit
  test_record_answer_text(text.c_str());
  int n = test_build_status_record();
  EXPECT_EQ(n, 48);  // too long for the record: left out
  test_record_answer_text(text.c_str());
  // The stored text ends before the character that did not fit.
  EXPECT_EQ(std::strlen(eval_last_message), 1022u);
  EXPECT_EQ(eval_last_message[1023], 0);
  test_record_answer_text(nullptr);
  EXPECT_EQ(last_block(test_build_status_record()), "");
}
}  // namespace
