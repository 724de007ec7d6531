// Items from memory files of earlier models: the fixes on their file bytes,
// the upgrades after they are stored, the Text scaling of programs, the
// format stamp and the view-window steps.
#include <cstring>
#include <string>

#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/oldmodel/oldmodel.h"
#include "host/core/host_settings.h"
#include "tests/storage/listitem_fixture.h"

namespace {
// Shared fixture for the upgrade tests. It builds view windows and programs as earlier models
// stored them and reads results back as raw bytes, so each expectation is on exact item bytes.
class OldModel : public ListItemTest {
 protected:
  // A view window with X from -6.3 to 6.3 and old pixel steps.
  static void old_window(uint8_t* at) {
    // Each number takes 12 bytes: the X limits at 0 and 12, the steps at 36 and 120. The old steps
    // split the 12.6 between the limits into 126 and 63 parts, and the upgrade must replace both.
    std::memcpy(at, real("-6.3").data(), 12);
    std::memcpy(at + 12, real("6.3").data(), 12);
    std::memcpy(at + 36, real("0.1").data(), 12);
    std::memcpy(at + 120, real("0.2").data(), 12);
  }
  // Compares all 12 bytes, so a value that differs only in its last digit fails.
  static bool holds(const uint8_t* at, const char* text) { return std::memcmp(at, real(text).data(), 12) == 0; }
  // The program text after the 10-byte header, up to its 0.
  static std::string program(const char* name) {
    // The c_str() at the end cuts at the first 0 byte, including a 0 that is the second half of a
    // two-byte character. Texts holding such characters have to be compared on the item bytes
    // instead.
    auto p = named("system", name);
    if (p.size() < 10) return "";
    return std::string(p.begin() + 10, p.end()).c_str();
  }
  // Stores program P: its text after the 10-byte header, padded to 4 bytes;
  // gives the item's bytes.
  static std::string put_program(const std::string& text) {
    std::string bytes(10, '\0');
    bytes += text;
    // Adds one to four zeros, so the text always has an ending 0 and the size is a multiple of 4:
    // 13 bytes become 16, and 12 also become 16.
    bytes.resize((bytes.size() + 4) & ~3u, '\0');
    EXPECT_EQ(mm_write_item("system", "P", 0xC7, static_cast<uint32_t>(bytes.size()), bytes.data()), 0);
    return bytes;
  }
};

TEST_F(OldModel, FixesWorkOnFileBytes) {
  // an old graph memory with one view window: its function words at 152
  std::vector<uint8_t> g(152 + 80 + 20, 0);
  // Byte 3 at 1 means one window, which puts the function words at 20 + 132 = 152. Byte 15 is
  // expected to move to 16, overwriting the 0x77, and to take a setup default in its old place.
  g[3] = 1, g[15] = 9, g[16] = 0x77;
  g[152] = 0x02, g[152 + 1] = 0x09;            // function 1: changed
  g[152 + 4 * 19] = 0x02, g[152 + 77] = 0x09;  // function 20: changed
  g[152 + 4] = 0x09, g[152 + 5] = 0x02;        // other byte order: kept
  auto fixed = g;
  EXPECT_EQ(mem_item_fix(254, "@GRAPH", "GMEM3", fixed.data(), static_cast<uint32_t>(fixed.size())), 1);
  EXPECT_EQ(fixed[16], 9);
  EXPECT_EQ(fixed[15], setup_default_byte(93));
  EXPECT_EQ(fixed[153], 0x08);
  EXPECT_EQ(fixed[152 + 77], 0x08);
  EXPECT_EQ(fixed[152 + 5], 0x02);
  // with two windows the words start at 284: too short now, left alone
  g[3] = 0;
  // Two windows put the words at 20 + 2 * 132 = 284, and their 80 bytes would end at 364, past the
  // 252 bytes given. The answer is 0 and even bytes 15 and 16 must stay.
  fixed = g;
  EXPECT_EQ(mem_item_fix(254, "@GRAPH", "GMEM3", fixed.data(), static_cast<uint32_t>(fixed.size())), 0);
  EXPECT_EQ(fixed, g);

  std::vector<uint8_t> dyna(864 + 80, 0);
  // The third function word, 8 bytes into the table at 864.
  dyna[864 + 8] = 0x02, dyna[864 + 9] = 0x09;
  EXPECT_EQ(mem_item_fix(254, "@DYNA", "D_MEM", dyna.data(), static_cast<uint32_t>(dyna.size())), 1);
  EXPECT_EQ(dyna[864 + 9], 0x08);
  // One byte less than the table's end at 944 is refused.
  EXPECT_EQ(mem_item_fix(254, "@DYNA", "D_MEM", dyna.data(), 864 + 79), 0);

  // Only the first pair of the graph item is changed; the same pair at bytes 2 and 3 stays.
  uint8_t graph[4] = {0x02, 0x09, 0x02, 0x09}, statv[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(mem_item_fix(2, "main", "3", graph, 4), 1);
  EXPECT_EQ(graph[1], 0x08);
  EXPECT_EQ(graph[3], 0x09);
  EXPECT_EQ(mem_item_fix(5, "main", "STATV0", statv, 8), 1);
  // The sum is 7 when bytes 2 and 3 are cleared and their neighbours 2 and 5 are kept.
  EXPECT_EQ(statv[1] + statv[2] + statv[3] + statv[4], 2 + 0 + 0 + 5);
  EXPECT_EQ(mem_item_fix(5, "main", "STATV0", statv, 3), 0);
  EXPECT_EQ(mem_item_fix(1, "system", "P", statv, 8), 1);
  EXPECT_EQ(mem_item_fix(1, "system", "P", nullptr, 8), 0);
}

TEST_F(OldModel, GraphMemoryIsUpgraded) {
  for (uint8_t split : {0, 1}) {
    ASSERT_EQ(var_reset_all(), 0);
    // The colours go in where the function words began, right behind the windows: at 284 for two
    // windows, at 152 for one.
    uint32_t windows = split ? 1 : 2, colours_at = 20 + 132 * windows;
    std::vector<uint8_t> g(colours_at + 80 + 20, 0);
    g[3] = split;
    for (uint32_t w = 0; w < windows; ++w) old_window(&g[20 + 132 * w]);
    g[colours_at] = 0xAB;  // first header byte
    ASSERT_EQ(mm_write_item("@GRAPH", "GMEM1", 212, static_cast<uint32_t>(g.size()), g.data()), 0);
    EXPECT_EQ(mem_item_upgrade(254, "@GRAPH", "GMEM1"), 1);
    auto u = named("@GRAPH", "GMEM1");
    // Growth is 20 colour bytes in the middle and 532 zero bytes at the end, so 252 bytes become
    // 804 and 384 become 936.
    ASSERT_EQ(u.size(), g.size() + 20 + 532) << int(split);
    const uint8_t colours[5] = {1, 4, 2, 5, 0};
    for (int k = 0; k < 20; ++k) EXPECT_EQ(u[colours_at + k], colours[k % 5]);
    // The marker has moved up by 20, which shows that the colours were inserted and overwrote
    // nothing.
    EXPECT_EQ(u[colours_at + 20], 0xAB);
    for (uint32_t w = 0; w < windows; ++w) {
      // The new steps divide the width by 378 and 186: 12.6 / 378 = 0.0333... and 12.6 / 186 =
      // 0.0677..., rounded to 15 digits.
      EXPECT_TRUE(holds(&u[20 + 132 * w + 36], "0.0333333333333333"));
      EXPECT_TRUE(holds(&u[20 + 132 * w + 120], "0.0677419354838710"));
    }
    EXPECT_EQ(std::vector<uint8_t>(u.end() - 532, u.end()), std::vector<uint8_t>(532, 0));
  }
  // too short for what it touches: unchanged
  std::vector<uint8_t> shortened(100, 0x55);
  // Byte 3 at 0 announces two windows, which would reach to 284 in an item of 100 bytes.
  shortened[3] = 0;
  ASSERT_EQ(mm_write_item("@GRAPH", "GMEM2", 212, 100, shortened.data()), 0);
  EXPECT_EQ(mem_item_upgrade(254, "@GRAPH", "GMEM2"), 0);
  EXPECT_EQ(named("@GRAPH", "GMEM2"), shortened);
  EXPECT_EQ(mem_item_upgrade(254, "@GRAPH", "GMEM9"), 0);
}

TEST_F(OldModel, OtherItemsAreUpgraded) {
  std::vector<uint8_t> dyna(864 + 80, 0);
  // The window ends at 732 + 132 = 864, where the colours are then inserted; the growth of 552 is
  // again 20 + 532.
  old_window(&dyna[732]);
  ASSERT_EQ(mm_write_item("@DYNA", "D_MEM", 212, static_cast<uint32_t>(dyna.size()), dyna.data()), 0);
  EXPECT_EQ(mem_item_upgrade(254, "@DYNA", "D_MEM"), 1);
  auto d = named("@DYNA", "D_MEM");
  ASSERT_EQ(d.size(), dyna.size() + 552);
  EXPECT_EQ(d[864 + 1], 4);
  EXPECT_TRUE(holds(&d[732 + 36], "0.0333333333333333"));

  std::vector<uint8_t> w(132, 0);
  old_window(w.data());
  for (const char* name : {"VWIN", "VWINR", "VMEM12"}) {
    ASSERT_EQ(mm_write_item("main", name, 138, 132, w.data()), 0);
    EXPECT_EQ(mem_item_upgrade(5, "main", name), 1);
    EXPECT_TRUE(holds(&item(name)[36], "0.0333333333333333")) << name;
  }
  ASSERT_EQ(mm_write_item("main", "VMEX", 138, 132, w.data()), 0);
  // The answer is 1 although nothing changes, so 1 does not prove that an item was rewritten.
  EXPECT_EQ(mem_item_upgrade(5, "main", "VMEX"), 1);
  EXPECT_EQ(item("VMEX"), w) << "not a view window";

  // Five records of 84 bytes start at 24. The 0xFF filling makes stray writes visible: bytes 16 to
  // 30 of a record change, while 15 and 31 must keep 0xFF.
  std::vector<uint8_t> ex(448, 0xFF);
  ASSERT_EQ(mm_write_item("@STAT", "G_CNDEX", 212, 448, ex.data()), 0);
  EXPECT_EQ(mem_item_upgrade(254, "@STAT", "G_CNDEX"), 1);
  auto e = named("@STAT", "G_CNDEX");
  uint8_t defaults[kGcndexRecordsSize];
  var_gcndex_default_records(defaults);
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(std::memcmp(&e[24 + 84 * r + 16], defaults + 16, 14), 0) << r;
    EXPECT_EQ(e[24 + 84 * r + 30], 0xF0);
    EXPECT_EQ(e[24 + 84 * r + 31], 0xFF);
    EXPECT_EQ(e[24 + 84 * r + 15], 0xFF);
  }
}

TEST_F(OldModel, TextCoordinatesAreScaled) {
  // The first two arguments become (x)×3 and (y)×3 and the third is kept. Commas within brackets
  // or quotes do not separate arguments, and a command in a comment or string is skipped. Answer 0
  // goes with a command that lacks arguments or has a stray bracket, and then the program is
  // unchanged. Literals are split after a hex escape because the escape would swallow following
  // hex digits.
  struct Case {
    const char *text, *scaled;
    int answer;
  } cases[] = {
      {"\xF7\xA5" "1,2,\"AB\"", "\xF7\xA5(1)\xA9" "3,(2)\xA9" "3,\"AB\"", 1},
      {"'\xF7\xA5" "1,2,3", nullptr, 1},
      {"\xF7\xA5" "1\x0D", nullptr, 0},
      {"\xF7\xA5" "1", nullptr, 0},
      {"\xF7\xA5" "1:2,3,4", nullptr, 0},
      {"A\x0D'\xF7\xA5" "1:\xF7\xA5" "5,6,7", "A\x0D'\xF7\xA5" "1:\xF7\xA5(5)\xA9" "3,(6)\xA9" "3,7", 1},
      {"\xF7\xA5(1+2),\x80" "3,4),\"x,y\"", "\xF7\xA5((1+2))\xA9" "3,(\x80" "3,4))\xA9" "3,\"x,y\"", 1},
      {"\xF7\xA5" "1),2,3", nullptr, 0},
      {"\"\xF7\xA5\"\x0D\xF7\xA5" "A,B,C", "\"\xF7\xA5\"\x0D\xF7\xA5(A)\xA9" "3,(B)\xA9" "3,C", 1},
      {"\xF7\xA5" "1,\"a,b\",\"c\"", "\xF7\xA5(1)\xA9" "3,(\"a,b\")\xA9" "3,\"c\"", 1},
      {"1+2", nullptr, 1},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(var_reset_all(), 0);
    put_program(c.text);
    EXPECT_EQ(prog_import_scale("system", "P"), c.answer) << c.text;
    EXPECT_EQ(program("P"), c.scaled ? c.scaled : c.text) << c.text;
  }
  // the upgrade of a program is this scaling
  EXPECT_EQ(mem_item_upgrade(1, "system", "P"), 1);
  EXPECT_EQ(prog_import_scale("system", "none"), 0);
}

// A two-byte character whose second byte is 0 (Xmin, If) ends no program:
// a Text command after it is scaled too.
TEST_F(OldModel, TextAfterXminIsScaled) {
  // The lengths are given because the texts contain 0 bytes. Scaling adds four bytes to each of
  // two arguments, so 12 grows to 20 and 13 to 21.
  struct Case {
    std::string text, scaled;
  } cases[] = {
      {std::string("\x7F\x00\x0D\xF7\xA5X,Y,\"A\"", 12),
       std::string("\x7F\x00\x0D\xF7\xA5(X)\xA9\x33,(Y)\xA9\x33,\"A\"", 20)},
      {std::string("\xF7\x00Q\xF7\x01\xF7\xA5X,\x7F\x00,Z", 13),
       std::string("\xF7\x00Q\xF7\x01\xF7\xA5(X)\xA9\x33,(\x7F\x00)\xA9\x33,Z", 21)},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(var_reset_all(), 0);
    put_program(c.text);
    EXPECT_EQ(prog_import_scale("system", "P"), 1);
    auto p = named("system", "P");
    ASSERT_GE(p.size(), 10 + c.scaled.size() + 1);
    // Compares the raw item, including the 0 that must follow the text.
    EXPECT_EQ(std::string(p.begin() + 10, p.begin() + 10 + static_cast<long>(c.scaled.size()) + 1), c.scaled + '\0');
  }
}

TEST_F(OldModel, NoRoomLeavesTheProgram) {
  std::string text;
  // Each command is 8 bytes and would grow by 8, so the program needs 160 more bytes with 100
  // free. Twelve commands alone would fit, so this also excludes a half-scaled program.
  for (int k = 0; k < 20; ++k) text += "\xF7\xA5\x31,2,3\x0D";  // Text 1,2,3
  const std::string bytes = put_program(text);
  leave_free(100);
  EXPECT_EQ(prog_import_scale("system", "P"), 0);
  EXPECT_EQ(named("system", "P"), std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

TEST_F(OldModel, FormatStampCarriesTheRegion) {
  // The region is shared by the whole process, so it is put back at the end; the checks are
  // EXPECTs, which do not leave the test before that.
  uint32_t saved = host_region.load();
  const uint16_t stamps[5] = {0x0211, 0x3211, 0x2211, 0x4211, 0x0211};
  for (uint32_t r = 0; r < 5; ++r) {
    host_region = r;
    EXPECT_EQ(mem_format_stamp(), stamps[r]) << r;
  }
  host_region = saved;
}

TEST_F(OldModel, ViewWindowStepsUseOneDifference) {
  uint8_t w[132] = {};
  std::memcpy(w, real("-10").data(), 12);
  std::memcpy(w + 12, real("80").data(), 12);
  std::memcpy(w + 48, real("7").data(), 12);
  // Both steps come from the one X difference, 80 - (-10) = 90: 90 / 378 = 0.238... and 90 / 186 =
  // 0.483.... The 7 at 48 must not be touched.
  sfile_view_window_steps(w);
  EXPECT_TRUE(holds(w + 36, "0.238095238095238"));
  EXPECT_TRUE(holds(w + 120, "0.483870967741935"));
  EXPECT_TRUE(holds(w + 48, "7"));
}
}  // namespace
