/*
 * Checks separate host helpers: splitting and applying command line switches, limiting the pixel
 * cursor, formatting a hex dump, vetting dump file names and building the documents path. The
 * switch and cursor tests read their results partly from globals that the calls set.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "host/core/host_diagnostics.h"
#include "host/core/host_screen.h"
#include "host/core/host_settings.h"
#include "host/core/host_storage_paths.h"

namespace {
TEST(Switches, FirstPlaceAndLaterPlaces) {
  struct Case {
    std::vector<std::string> args;
    uint32_t exam;
    bool display_off;
    int eval_mode;
    uint32_t playback;
  };
  // A switch counts only in its proper place: `/exam` works first and `/DispOff` second, so
  // swapping them sets neither. Case matters, and a parameter takes up no place. The cases share
  // globals, so applying switches must also undo what the previous case set.
  const Case cases[] = {
      {{}, 0, false, 0, 0},
      {{"/exam"}, 1, false, 0, 0},
      {{"/exam", "/DispOff"}, 1, true, 0, 0},
      {{"/DispOff", "/exam"}, 0, false, 0, 0},
      {{"/Exam"}, 0, false, 0, 0},
      {{"/before_exam"}, 3, false, 0, 0},
      {{"-agp3"}, 0, false, 1, 0},
      {{"/sgpy"}, 0, false, 0, 1},
      {{"/a", "/x", "/y", "/z", "/DispOff"}, 0, false, 1, 0},  // a fifth switch does nothing
      {{"param", "/exam"}, 1, false, 0, 0},                     // parameters are not switches
  };
  for (const auto& c : cases) {
    ViewSwitches v = host_apply_switches(host_split_command_line(c.args).switches);
    EXPECT_EQ(host_exam_state, c.exam);
    EXPECT_EQ(v.display_off, c.display_off);
    EXPECT_EQ(v.eval_mode, c.eval_mode);
    EXPECT_EQ(host_eval_playback, c.playback);
    EXPECT_EQ(host_region, 2u);
    EXPECT_EQ(host_builtin_python, 1u);
  }
}

// A second slash makes an argument a parameter, even after a leading slash or dash. Switches lose
// their leading mark.
TEST(Switches, AbsolutePathsAreParameters) {
  const CommandLine cl = host_split_command_line({"/s", "/home/u/t/main.lst", "-k/x", "t/keys.txt", "/HtmlNotOpen"});
  EXPECT_EQ(cl.switches, (std::vector<std::string>{"s", "HtmlNotOpen"}));
  EXPECT_EQ(cl.parameters, (std::vector<std::string>{"/home/u/t/main.lst", "-k/x", "t/keys.txt"}));
}

TEST(CursorPx, LimitsAndSwitchesToPixelMode) {
  // The call returns the limited column: 400 becomes 383. Rows are held to 0..191 in the same way.
  EXPECT_EQ(host_set_cursor_px(400, 0, -5, 22), 383);
  EXPECT_EQ(g_cursor.row, 0);
  EXPECT_EQ(g_cursor.pixel_mode, 1u);
  EXPECT_EQ(g_cursor.on, 1u);
  EXPECT_EQ(host_set_cursor_px(-3, 10, 500, 16), 0);
  EXPECT_EQ(g_cursor.row, 191);
  EXPECT_EQ(g_cursor.px_height, 16);
}

TEST(HexDump, TwentyBytes) {
  uint8_t data[20];
  for (int i = 0; i < 20; ++i) data[i] = static_cast<uint8_t>(i + 60);
  std::string text = host_dump_text(data, 20);
  std::vector<std::string> lines;
  // The split relies on a newline after every line, the last included: without one, `find` gives
  // npos and `j + 1` wraps to 0.
  for (size_t i = 0, j; i < text.size(); i = j + 1) lines.push_back(text.substr(i, (j = text.find('\n', i)) - i));
  ASSERT_EQ(lines.size(), 3u);
  // The first line holds no data and the second holds 16 bytes, so the third starts at 60 + 16 =
  // 76, which is 0x4c or 'L'. Missing bytes are padded to keep the text column in place.
  EXPECT_EQ(lines[2], "  0x4c 0x4d 0x4e 0x4f ---- ---- ---- ---- ---- ---- ---- ---- ---- ---- ---- ----\t\tLMNO");
}

TEST(HexDump, NamesThatCouldLeaveTheFolderAreRefused) {
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "tab\there"}) EXPECT_FALSE(host_dump_name_ok(bad)) << bad;
  EXPECT_TRUE(host_dump_name_ok("MAIN.txt"));
  // Bytes above 0x7F are accepted, unlike control characters such as the tab.
  EXPECT_TRUE(host_dump_name_ok("\xe9t\xe9"));
}

TEST(DocumentsPath, ReleasedUntilFetched) {
  EXPECT_EQ(host_documents_path(0), nullptr);
  EXPECT_EQ(host_documents_path(7), nullptr);
  char buf[kHostRootBufferSize];
  // Filled with non-zero bytes so that the string can only end where the call writes its
  // terminator.
  std::memset(buf, 'x', sizeof buf);
  host_full_path_ansi(buf);
  EXPECT_STREQ(buf, "Brenu/Sample Tavrox/") << "no Documents folder: an empty prefix";
}
}  // namespace
