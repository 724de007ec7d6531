// The line reader of the tool's text files and the token rules of key-log
// scripts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/keylog/script_key_table.h"
#include "host/keylog/script_paths.h"
#include "host/keylog/script_sender.h"
#include "host/keylog/script_text_file.h"
#include "host/keylog/script_tokenizer.h"

namespace {
std::vector<std::u16string> lines_of(const std::string& bytes) {
  return keylog_decode_lines(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Collects the tokens of a single line, starting outside a comment. The loop ends at any result
// other than a token, so a stray comment end looks the same here as the end of the line.
std::vector<std::u16string> tokens_of(const std::u16string& line) {
  std::vector<std::u16string> out;
  size_t pos = 0;
  bool in_comment = false;
  std::u16string t;
  while (keylog_scan_token(line, &pos, &in_comment, &t) == ScanResult::kToken) out.push_back(t);
  return out;
}

TEST(ScriptTextFile, LineEnds) {
  using L = std::vector<std::u16string>;
  // A last line without a line end still counts as a line.
  EXPECT_EQ(lines_of("a\r\nb\nc"), (L{u"a", u"b", u"c"}));
  // A line end closes a line and does not open another, so two of them give two lines, not three.
  EXPECT_EQ(lines_of("a\r\n\r\n"), (L{u"a", u""}));
  EXPECT_EQ(lines_of("a\rb\n\x01z\r"), (L{u"a\rb", u"\x01z\r"}));  // a lone CR and controls stay
  EXPECT_EQ(lines_of(""), L{});
}

TEST(ScriptTextFile, Cp932BothWays) {
  // "実行" and a half-width katakana; 0x81 alone and a bad trail byte are U+FFFD.
  EXPECT_EQ(lines_of("\x8e\xc0\x8d\x73\xb1"), std::vector<std::u16string>{u"実行ｱ"});
  EXPECT_EQ(lines_of("a\x81"), std::vector<std::u16string>{u"a\uFFFD"});
  // 0xA0 is replaced alone, and the z after it is kept rather than swallowed as its second byte.
  EXPECT_EQ(lines_of("\xa0z"), std::vector<std::u16string>{u"\uFFFDz"});
  // A lead byte cut off by a line's end leaves the next line as it is.
  EXPECT_EQ(lines_of("a\x81\n\x8e\xc0\x81\r\nb"), (std::vector<std::u16string>{u"a\uFFFD", u"実\uFFFD", u"b"}));
  EXPECT_EQ(keylog_encode_cp932(u"実行x"), "\x8e\xc0\x8d\x73x");
  EXPECT_EQ(keylog_utf8(u"実"), "\xe5\xae\x9f");
}

TEST(ScriptTextFile, WriterEndsLinesWithCrLf) {
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(keylog_write_line(f, u"実行 OK"));
  EXPECT_TRUE(keylog_write_line(f, u""));
  // Going from writing to reading on one stream needs a repositioning call between them, which
  // also flushes the written lines.
  std::rewind(f);
  char buffer[32] = {};
  const size_t n = std::fread(buffer, 1, sizeof buffer, f);
  std::fclose(f);
  EXPECT_EQ(std::string(buffer, n), "\x8e\xc0\x8d\x73 OK\r\n\r\n");
}

// A bracket token takes the stars and one parenthesis group that follow it, so (2,B) becomes a
// token of its own. An unclosed group, or text that does not start with a bracket, runs to the
// line's end. A directive keeps its argument but not the blanks before a comment. Blanks between
// tokens are skipped, but a tab is not and becomes part of the next token.
TEST(ScriptTokenizer, TokenForms) {
  struct Case {
    std::u16string line;
    std::vector<std::u16string> tokens;
  } cases[] = {
      {u"[Cap.Screen.0004](1,A)(2,B)", {u"[Cap.Screen.0004](1,A)", u"(2,B)"}},
      {u"[EXE [AC]", {u"[EXE [AC]"}},
      {u"x [EXE", {u"x [EXE"}},
      {u"  [EXE] [EXE] // [AC]", {u"[EXE]", u"[EXE]"}},
      {u"[A]** [B]*(1,2", {u"[A]**", u"[B]*(1,2"}},
      {u"#loop 3  /* c */ [EXE]", {u"#loop 3", u"[EXE]"}},
      {u"#call a/b.log", {u"#call a/b.log"}},
      {u"[EXE]\t[AC]", {u"[EXE]", u"\t[AC]"}},
  };
  for (const Case& c : cases) EXPECT_EQ(tokens_of(c.line), c.tokens);
}

TEST(ScriptTokenizer, BlockCommentsAcrossLines) {
  size_t pos = 0;
  bool in_comment = false;
  std::u16string t;
  EXPECT_EQ(keylog_scan_token(u"[A] /* x", &pos, &in_comment, &t), ScanResult::kToken);
  // The second call goes on from the pos left by the first, enters the comment and reaches the
  // line's end inside it.
  EXPECT_EQ(keylog_scan_token(u"[A] /* x", &pos, &in_comment, &t), ScanResult::kEndOfLine);
  EXPECT_TRUE(in_comment);
  // The caller sets pos back for each new line but must leave in_comment alone, since it carries
  // the open comment over.
  pos = 0;
  EXPECT_EQ(keylog_scan_token(u"y */ [B]", &pos, &in_comment, &t), ScanResult::kToken);
  EXPECT_EQ(t, u"[B]");
  pos = 0;
  EXPECT_EQ(keylog_scan_token(u" */", &pos, &in_comment, &t), ScanResult::kStrayCommentEnd);
}

// Directives are matched by their beginning and without regard to case, so #passes counts as a
// pass. #LOOPEND2 also begins with #loop, so the longer word has to win.
TEST(ScriptTokenizer, Directives) {
  EXPECT_EQ(keylog_directive(u"#passes"), ScriptDirective::kPass);
  EXPECT_EQ(keylog_directive(u"#LOOPEND2"), ScriptDirective::kLoopEnd);
  EXPECT_EQ(keylog_directive(u"#loop 2"), ScriptDirective::kLoop);
  EXPECT_EQ(keylog_directive(u"#Call x"), ScriptDirective::kCall);
  EXPECT_EQ(keylog_directive(u"#brea"), ScriptDirective::kNone);
  EXPECT_EQ(keylog_directive(u"[EXE]"), ScriptDirective::kNone);
}

TEST(ScriptKeyTable, CodeTexts) {
  ScriptKeyTable t;
  // Codes are hexadecimal, with leading blanks, 0x or + allowed. Lines D to H are dropped: 100 is
  // above 0xFF, "4 " has a blank after the digit, two have no digits, and -1 is negative.
  keylog_fill_key_table({u" 41\tA", u"0x4f\tB", u"+10\tC", u"100\tD", u"4 \tE", u"\tF", u"0x\tG", u"-1\tH",
                         u"20\t[ac/on]", u"20\tlater", u"21\t[x]\t "},
                        &t);
  EXPECT_EQ(t.names[0x41], u"A");
  EXPECT_EQ(t.names[0x4F], u"B");
  EXPECT_EQ(t.names[0x10], u"C");
  EXPECT_EQ(t.names[0x20], u"later");
  EXPECT_EQ(t.names[0x21], u"[x]\t ");  // the rest of the line, unchanged
  EXPECT_EQ(t.ac, 0x20);  // found while loading, even though renamed later
  int named = 0;
  for (const auto& n : t.names) named += !n.empty();
  // The five are 0x10, 0x20, 0x21, 0x41 and 0x4F.
  EXPECT_EQ(named, 5);
}

TEST(ScriptSender, CaptureNumbers) {
  ScriptKeyTable t;
  keylog_fill_key_table({u"7C\t[Cap.Ans]", u"6C\t[Cap.Screen]"}, &t);
  ScriptCaptureState c;
  // The sender writes into c, which is how the test sees the number and area of the last capture.
  ScriptSender s(t, c, nullptr);
  struct Case {
    std::u16string token;
    bool sent;
    int64_t number;
  } cases[] = {
      {u"[Cap.Ans.0007]", true, 7},  {u"[CAP.ANS.  12]", true, 12}, {u"[Cap.Ans.9999]*", true, 9999},
      {u"[Cap.Ans.12]", false, 0},   {u"[Cap.Ans.0000]", false, 0}, {u"[Cap.Ans.-001]", false, 0},
      {u"[Cap.Ans.00a1]", false, 0}, {u"[Cap.Ans]", false, 0},     {u"[Cap.An", false, 0},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(s.player_send_token(k.token), k.sent) << keylog_utf8(k.token);
    if (k.sent) {
      EXPECT_EQ(c.number[CAPTURE_ANSWER], k.number);
    }
  }
  // The area is emptied at every screen capture before its suffix is read.
  EXPECT_TRUE(s.player_send_token(u"[Cap.Screen.0001](0,0,9,9)"));
  EXPECT_EQ(c.area, u"(0,0,9,9)");
  EXPECT_TRUE(s.player_send_token(u"[Cap.Screen.0002]"));
  EXPECT_EQ(c.area, u"");
}

TEST(ScriptPaths, AbsoluteAndRelative) {
  // Backslashes become slashes. A path that starts with either separator or with a drive is
  // absolute and ignores the script's folder.
  EXPECT_EQ(keylog_resolve_path(u"/d/s/", u"x\\y.log"), u"/d/s/x/y.log");
  EXPECT_EQ(keylog_resolve_path(u"/d/s/", u"\\x.log"), u"/x.log");
  EXPECT_EQ(keylog_resolve_path(u"/d/s/", u"/x.log"), u"/x.log");
  EXPECT_EQ(keylog_resolve_path(u"/d/", u"C:\\t.log"), u"C:/t.log");
  // The folder keeps its last separator, so a relative name can be added directly, and its
  // backslashes are not changed here.
  EXPECT_EQ(keylog_path_folder(u"a\\b/c.log"), u"a\\b/");
  EXPECT_EQ(keylog_path_folder(u"c.log"), u"");
}
}  // namespace
