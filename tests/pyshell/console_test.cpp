// The console's cleaning of printed pieces, the history's limit, and the key
// table that the shell, input() and the editor share.
#include <random>

#include "firmware/screen/charset_map.h"
#include "tests/pyshell/pyshell_fixture.h"

namespace {
using Console = ShellTest;

// Sends bytes through pyport_stdout_write, or Python lines through the interpreter, and reads the
// result from g_shell: finished lines in records, the unfinished one in pending_length. Control
// characters and UTF-8 are checked against fixed cases and then against model_line, a second
// implementation that works on character cells. Further tests cover the limits of 510 bytes a line
// and 200 records. The ShellKeys tests at the end call the key text, case and insert functions
// directly on local buffers and the setup record.
TEST_F(Console, CleaningOfPrintedBytes) {
  struct Case {
    std::string piece;
    std::string line;
  };
  const Case cases[] = {
      {"a\tb\n", "a b"},     // tab to the next even column
      {"ab\tc\n", "ab  c"},  // two blanks from an even column
      {"\tx\n", "  x"},
      {"abc\rX\n", "Xbc"},  // carriage return rewrites from column 0
      {"ab\bX\n", "aX"},    // backspace steps back
      {"\bq\n", "q"},       // not before column 0
      {"a\x07\x0b\x0c"
       "b\n",
       "ab"},  // bell, vertical tab, form feed dropped
      {"a\x01"
       "b\x7f"
       "c\n",
       "a b c"},
      {"\xC3\xA9\n", "\xE6\x0A"},      // UTF-8 \u00E9: the calculator's character 0xE60A
      {"\xE4\xB8\xAD\xC3(\n", "  ("},  // a character it has not, a broken one: a blank each
      // Positions count characters: a two-byte character is one column.
      {"\xC3\xA9\bx\n", "x"},
      {"\xC3\xA9\xC3\xA9\xC3\xA9\r1234\n", "1234"},
      {"\xCF\x80\tx|\n", "\xE6\x4F x|"},
      {"\xCF\x80\rA\n", "A"},
      {"ab\r\xC3\xA9\n",
       "\xE6\x0A"
       "b"},  // a two-byte character over a one-byte one
  };
  for (const Case& c : cases) {
    pyapp_shell_reset();
    EXPECT_EQ(pyport_stdout_write(c.piece.data(), static_cast<uint32_t>(c.piece.size()), 1), 0);
    ASSERT_EQ(g_shell.count, 1u) << c.piece;
    EXPECT_EQ(std::string(g_shell.records[0].text), c.line) << c.piece;
    EXPECT_EQ(g_shell.records[0].flag, 0u);
  }
}

// The pending line as a terminal keeps it: one cell per character, CR to
// column 0, BS back one, TAB blanks to an even column, the write replacing
// the character under it.
std::string model_line(const std::string& piece) {
  // One cell holds one character whatever its byte length, so columns are plain indexes. The
  // position never passes the end, since CR and BS only lower it and put() moves it on by one.
  std::vector<unsigned> cells;
  size_t at = 0;
  auto put = [&](unsigned code) {
    if (at < cells.size())
      cells[at] = code;
    else
      cells.push_back(code);
    ++at;
  };
  for (size_t i = 0; i < piece.size() && piece[i] != '\n';) {
    const auto b = static_cast<uint8_t>(piece[i]);
    if (b >= 0x80) {
      unsigned length = 0;
      const unsigned code =
          charset_utf8_to_code(reinterpret_cast<const uint8_t*>(piece.data()) + i, piece.size() - i, &length);
      // An undecodable byte reports length 0 and is skipped alone. Stepping by at least one keeps
      // the loop moving, and the "(" after a broken 0xC3 is still read as itself.
      i += length ? length : 1;
      // Codes 0x10 to 0x1F are characters here although they lie below the blank; other decoded
      // codes under 0x80, 0 included, become a blank.
      put(code >= 0x80 || (code >= 0x10 && code < 0x20) ? code : ' ');
      continue;
    }
    ++i;
    // The tab loop writes before it tests: from column 1 it puts one blank, from column 2 it puts
    // two. Bell, vertical tab and form feed match no branch and leave no cell.
    if (b == '\r')
      at = 0;
    else if (b == '\b')
      at -= at > 0 ? 1 : 0;
    else if (b == '\t')
      do put(' ');
      while (at % 2);
    else if (b != 7 && b != 11 && b != 12)
      put(b >= 0x20 && b < 0x7F ? b : ' ');
  }
  std::string out;
  for (unsigned c : cells) {
    // A two-byte character goes out high byte first: 0xE60A becomes E6 0A. That 0A is half a
    // character, not a line end.
    if (c > 0xFF) out += static_cast<char>(c >> 8);
    out += static_cast<char>(c & 0xFF);
  }
  return out;
}

TEST_F(Console, SeededPrintsAgreeWithAPerCharacterLine) {
  const std::vector<std::string> pieces = {
      "\r",       "\b",       "\t",       "\x07",     "\x01",     "\xC3\xA9", "\xCF\x80",     "\xC2\xB2",
      "\xC2\xB0", "\xC3\x97", "\xC3\xB1", "\xCE\xB1", "\xC3\xBC", "\xC3\x89", "\xE4\xB8\xAD", "\xE2\x80\xA6",
      "a",        "Z",        "7",        " ",        "|",        "\xFF"};
  // The fixed seed and the plain remainder, in place of a library distribution, give the same
  // rounds with any standard library.
  std::mt19937 random(195);
  for (int round = 0; round < 40; ++round) {
    std::string text;
    const int n = 1 + static_cast<int>(random() % 24);
    for (int k = 0; k < n; ++k) text += pieces[random() % pieces.size()];
    // print()'s own pieces: the text, a separator or end of the caller's choice.
    const std::string end = round % 3 == 0 ? "\xC3\xA9\n" : "\n";
    pyapp_shell_reset();
    ASSERT_EQ(pyport_stdout_write(text.data(), static_cast<uint32_t>(text.size()), 1), 0);
    // The pending line carries over from the first write to the second, which is why the model
    // gets both pieces joined.
    ASSERT_EQ(pyport_stdout_write(end.data(), static_cast<uint32_t>(end.size()), 1), 0);
    ASSERT_EQ(g_shell.count, 1u);
    EXPECT_EQ(std::string(g_shell.records[0].text, g_shell.records[0].length), model_line(text + end))
        << "round " << round;
  }
  // The same through print() with sep and end.
  pyapp_shell_reset();
  pyport_exec_line("print('\\u03c0\\u03c0', 'x', sep='\\r', end='\\b\\u00e9\\n')");
  ASSERT_GE(g_shell.count, 1u);
  EXPECT_EQ(std::string(g_shell.records[g_shell.count - 1].text), "\xE6\x0A\xE6\x4F");
}

TEST_F(Console, ErrorFlagMarksTheFirstLineOfAWrite) {
  const std::string piece = "first\nsecond\n";
  pyport_stdout_write(piece.data(), static_cast<uint32_t>(piece.size()), 2);
  ASSERT_EQ(g_shell.count, 2u);
  EXPECT_EQ(g_shell.records[0].flag, 1u);
  EXPECT_EQ(g_shell.records[1].flag, 0u);
  // Length 0 acts as a line end, and the flag comes from this write's stream 2.
  pyport_stdout_write("", 0, 2);
  EXPECT_EQ(g_shell.count, 3u) << "an empty piece ends the line even when it is empty";
  EXPECT_EQ(g_shell.records[2].flag, 1u);
  EXPECT_EQ(g_shell.records[2].length, 0u);
}

TEST_F(Console, PendingLineLimit) {
  const std::string kept(510, 'k');
  // A line of exactly 510 bytes may wait without its newline; the empty write below then finishes
  // it.
  EXPECT_EQ(pyport_stdout_write(kept.data(), 510, 1), 0);
  EXPECT_EQ(g_shell.pending_length, 510u);
  pyport_stdout_write("", 0, 1);
  ASSERT_EQ(g_shell.count, 1u);
  EXPECT_EQ(g_shell.records[0].length, 510u);

  const std::string whole_line = std::string(510, 'w') + "\n";
  EXPECT_EQ(pyport_stdout_write(whole_line.data(), 511, 1), 0) << "510 bytes and their newline";
  EXPECT_EQ(g_shell.records[1].length, 510u);
  // The limit is applied line by line as the piece is read: "ok" is already a record when the 511
  // letters fail, and the part of them that was pending is thrown away.
  const std::string second_too_long = "ok\n" + std::string(511, 's');
  EXPECT_EQ(pyport_stdout_write(second_too_long.data(), static_cast<uint32_t>(second_too_long.size()), 1), 1);
  EXPECT_STREQ(g_shell.records[2].text, "ok") << "the lines before the long one are kept";
  EXPECT_EQ(g_shell.pending_length, 0u);
  pyapp_shell_free_history();

  const std::string too_long(511, 'x');
  EXPECT_EQ(pyport_stdout_write(too_long.data(), 511, 1), 1) << "MemoryError";
  EXPECT_EQ(g_shell.pending_length, 0u);
  EXPECT_EQ(g_shell.count, 0u) << "nothing half is added";

  // The first tab starts at even column 508 and adds two blanks, which makes 510. The second has
  // no room, and the whole pending line is dropped with it.
  std::string tabs(508, 'y');
  EXPECT_EQ(pyport_stdout_write(tabs.data(), 508, 1), 0);
  EXPECT_EQ(pyport_stdout_write("\t\t", 2, 1), 1) << "the second tab runs past the line";
  EXPECT_EQ(g_shell.pending_length, 0u);
}

TEST_F(Console, PythonSeesMemoryErrorForAnOverlongLine) {
  pyport_exec_line("print('x' * 510)");
  // The piece is 601 bytes long, but neither of its lines passes 510, so it prints.
  pyport_exec_line("print('y' * 300 + '\\n' + 'z' * 300)");
  pyport_exec_line("print('x' * 511)");
  ASSERT_GE(g_shell.count, 4u);
  EXPECT_EQ(g_shell.records[0].length, 510u);
  EXPECT_EQ(g_shell.records[1].length, 300u) << "short lines in one long piece";
  EXPECT_EQ(g_shell.records[2].length, 300u);
  // The refused write comes back as a Python exception, whose traceback goes to the same history;
  // its last line is the newest record.
  EXPECT_EQ(std::string(g_shell.records[g_shell.count - 1].text).rfind("MemoryError", 0), 0u);
  EXPECT_EQ(g_shell.records[g_shell.count - 1].flag, 1u);
}

TEST_F(Console, TheOldestRecordMakesRoom) {
  // 101 to 300 makes 200 lines, which fills the history. All these texts have eight characters, so
  // replacing one leaves the heap total unchanged if the old block is freed.
  for (int i = 101; i <= 300; ++i) pyapp_shell_add_line(("line " + std::to_string(i)).c_str(), 0, 0);
  const uint32_t heap = host_heap_total();
  pyapp_shell_add_line("line 201", 0, 0);
  EXPECT_EQ(g_shell.count, 200u);
  EXPECT_STREQ(g_shell.records[0].text, "line 102");
  EXPECT_STREQ(g_shell.records[199].text, "line 201");
  EXPECT_EQ(host_heap_total(), heap) << "the oldest text block was freed";
  pyapp_shell_free_history();
  EXPECT_EQ(g_shell.count, 0u);
}

TEST_F(Console, AppendCutsAt510Bytes) {
  pyapp_shell_add_line(std::string(500, 'a').c_str(), 0, 0);
  // Records are numbered from 1 here, so 1 means records[0]. Of the twenty letters ten fit: 500 +
  // 10 = 510.
  pyapp_shell_append(std::string(20, 'b').c_str(), 1);
  EXPECT_EQ(g_shell.records[0].length, 510u);
  pyapp_shell_append("c", 2);  // no such record
  EXPECT_EQ(g_shell.count, 1u);
}

// The result is the length of text and suffix together: "sqrt(" and ")" give 5 + 1 = 6, "**-1"
// gives 4. It is 0 for a key that has no text, with both buffers set to empty strings, and -1 when
// a buffer is too small for its string and terminator.
TEST(ShellKeys, KeyText) {
  struct Case {
    uint32_t code;
    int result;
    const char* text;
    const char* suffix;
  };
  const Case cases[] = {
      {'a', 1, "a", ""},        {'~', 1, "~", ""},     {' ', 1, " ", ""},   {0x86, 6, "sqrt(", ")"},
      {0x95, 7, "log10(", ")"}, {0x9B, 4, "**-1", ""}, {0xA8, 2, "**", ""}, {0x7F50, 2, "1j", ""},
      {0xD0, 2, "pi", ""},      {0x0F, 1, "e", ""},    {127, 0, "", ""},    {0x84, 0, "", ""},
      {31, 0, "", ""},          {0xBB, 0, "", ""},  // the fraction key: its corner sign is no Python
  };
  for (const Case& c : cases) {
    char text[16] = "?", suffix[16] = "?";
    EXPECT_EQ(pyapp_key_text(c.code, text, sizeof text, suffix, sizeof suffix), c.result) << c.code;
    EXPECT_STREQ(text, c.text) << c.code;
    EXPECT_STREQ(suffix, c.suffix) << c.code;
  }
  char small[5], suffix[2];
  EXPECT_EQ(pyapp_key_text(0x86, small, sizeof small, suffix, sizeof suffix), -1) << "sqrt( needs 6 bytes";
  EXPECT_EQ(pyapp_key_text(0x86, small, 6, suffix, 1), -1) << ") needs 2";
}

// 4 and 8 change places and the 128 bit is kept: 132 is 128 + 4 and becomes 136, which is 128 + 8.
// States with neither 4 nor 8 stay as they are.
TEST(ShellKeys, CaseToggle) {
  const uint8_t cases[][2] = {{4, 8}, {8, 4}, {132, 136}, {136, 132}, {0, 0}, {1, 1}, {2, 2}};
  for (const auto& c : cases) {
    g_setup_record[SETUP_SHIFT_STATE] = c[0];
    pyapp_case_toggle(c[0]);
    EXPECT_EQ(setup_shift_state(), c[1]) << int{c[0]};
  }
  // These tests have no fixture to reset the setup record, so the shift state is put back by hand.
  g_setup_record[SETUP_SHIFT_STATE] = 0;
}

TEST(ShellKeys, InsertKeepsTheCursorBeforeTheSuffixAndRefusesPastTheEnd) {
  char buf[kShellEditSize] = "ab";
  // The cursor is after the "a" at 1 and moves on by the five letters of "sqrt(" to 6, just before
  // the bracket.
  int cursor = shell_insert_text(buf, 1, "sqrt(", ")");
  EXPECT_STREQ(buf, "asqrt()b");
  EXPECT_EQ(cursor, 6);
  std::string full(kShellEditCapacity, 'z');
  // The extra byte copies the terminator, so the buffer must hold kShellEditCapacity characters
  // and one more.
  std::memcpy(buf, full.c_str(), full.size() + 1);
  // A refused insert returns the cursor it was given.
  EXPECT_EQ(shell_insert_text(buf, 10, "q", ""), 10);
  EXPECT_EQ(std::string(buf), full) << "a full line refuses the character and nothing else changes";
}
}  // namespace
