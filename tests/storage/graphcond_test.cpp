// The stat-graph conditions, the calculation condition, view-window and
// graph memories.
#include <cstring>
#include <string>
#include <vector>

#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/items/graph_item.h"
#include "firmware/graph/state/graph_colors.h"
#include "firmware/graph/tablerange/table_range.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/statresult/statresult.h"
#include "tests/storage/listitem_fixture.h"

namespace {
class GraphCond : public ListItemTest {
 protected:
  // Sets only the first two 12-byte values and leaves the rest zero, which is enough where a test
  // follows just the lower limit of the window.
  static std::vector<uint8_t> window(const char* xmin, const char* xmax = "5") {
    std::vector<uint8_t> w(kViewWindowSize, 0);
    std::memcpy(w.data(), real(xmin).data(), 12);
    std::memcpy(w.data() + 12, real(xmax).data(), 12);
    return w;
  }
  // Compares as many bytes as v holds, so p may be longer and only its beginning counts; p must
  // have at least that many bytes.
  static bool same(const uint8_t* p, const std::vector<uint8_t>& v) { return std::memcmp(p, v.data(), v.size()) == 0; }
};

TEST_F(GraphCond, FirstWriteMakesTheItemsFromTheViewWindow) {
  // The window has to be stored before the first write, because its first value, -2.5, is expected
  // as the first common value of the new item.
  ASSERT_EQ(vwin_write(window("-2.5").data()), 0);
  uint8_t records[kGcndRecordsSize];
  std::memcpy(records, kGcndDefaultRecords, sizeof records);
  // One byte differs from the defaults, so the comparison below shows that the caller's records
  // were stored and not the default ones.
  records[2] = 7;  // graph type of record 1
  EXPECT_EQ(var_gcnd_write(records, nullptr), 0);
  auto gcnd = named("@STAT", "G_CND"), gcndex = named("@STAT", "G_CNDEX");
  // The item begins with the two common values of 12 bytes each, and the records follow from byte
  // 24.
  ASSERT_EQ(gcnd.size(), 96u);
  ASSERT_EQ(gcndex.size(), kGcndexSize);
  EXPECT_TRUE(same(gcnd.data(), real("-2.5")));
  EXPECT_TRUE(same(gcnd.data() + 12, real("0")));
  EXPECT_EQ(std::memcmp(gcnd.data() + 24, records, sizeof records), 0);
  // Byte 444 is 24 + 5 * 84: the two common values, then five steps of the 84 bytes used as the
  // record distance below.
  EXPECT_EQ(gcndex[444], 32);
  uint8_t extended[kGcndexRecordsSize];
  var_gcndex_default_records(extended);
  EXPECT_EQ(std::memcmp(gcndex.data() + 24, extended, sizeof extended), 0);
  EXPECT_EQ(extended[84 + 19], 0x14);
  // the statistics results see the common values
  CalcValue v = {};
  ASSERT_EQ(var_stat_result_store(0, 53, 1, 0, 5), 0);
  EXPECT_EQ(var_stat_result_value(28, &v), 53);
  EXPECT_TRUE(same(v.b, real("-2.5")));
}

TEST_F(GraphCond, MissingViewWindowIsMadeFromTheInitialWindow) {
  struct Case {
    uint8_t unit;
    const char *tmax, *tpitch;
  } cases[] = {{0, "360", "3.6"}, {1, "6.2831853071", "0.062831853"}, {2, "400", "4"}, {7, "360", "3.6"}};
  for (const Case& c : cases) {
    // Every case starts from a full reset so that no view window is left; PREVWIN is then put
    // there to show that making the new window removes it.
    ASSERT_EQ(var_reset_all(), 0);
    g_setup_record[SETUP_ANGLE] = c.unit;
    ASSERT_EQ(mm_write_item("@APLWORK", "PREVWIN", 211, kViewWindowSize, nullptr), 0);
    ASSERT_EQ(var_statgraph_defaults(), 0);
    auto vwin = item("VWIN");
    ASSERT_EQ(vwin.size(), kViewWindowSize);
    EXPECT_TRUE(same(vwin.data(), real("-6.3")));
    // The window is a row of 12-byte values: byte 36 is the fourth, 96 the ninth and 108 the
    // tenth. The ninth follows the angle unit and the tenth is a hundredth of it, as in 400 and 4;
    // the unknown unit 7 gives the same values as unit 0.
    EXPECT_TRUE(same(vwin.data() + 36, real("0.0333333333333333"))) << "Xdot";
    EXPECT_TRUE(same(vwin.data() + 96, real(c.tmax))) << int(c.unit);
    EXPECT_TRUE(same(vwin.data() + 108, real(c.tpitch))) << int(c.unit);
    EXPECT_TRUE(named("@APLWORK", "PREVWIN").empty());
    EXPECT_TRUE(same(named("@STAT", "G_CND").data(), real("-6.3")));
  }
}

TEST_F(GraphCond, CommonValuesOutOfRangeAreNeverStored) {
  // Each value is judged by itself. With "-1e98" and "0" the answer is 28 for the first, yet the
  // second is stored; with "3" and "-1e-5" it is the other way round. The first must lie inside
  // -1e98 to 1e98 with both ends refused, and the second may be 0 but not negative.
  struct Case {
    const char *v1, *v2;
    int answer;
    bool stored1, stored2;
  } cases[] = {
      {"-1e98", "0", 28, false, true},   {"1e98", "1", 28, false, true},     {"-9.99e97", "0", 0, true, true},
      {"3", "-1e-5", 28, true, false},   {"3", "1e98", 28, true, false},     {"1e99", "-1", 28, false, false},
      {"9.99999999e97", "9.99999999e97", 0, true, true},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(var_statgraph_defaults(), 0);
    // Taken anew in each round, so a refused value is compared with what the item held just
    // before, whatever earlier cases left there.
    auto before = named("@STAT", "G_CNDEX");
    EXPECT_EQ(var_gcnd_validate(real(c.v1).data(), real(c.v2).data(), 1), c.answer) << c.v1 << " " << c.v2;
    auto after = named("@STAT", "G_CNDEX");
    EXPECT_TRUE(same(after.data(), c.stored1 ? real(c.v1) : std::vector<uint8_t>(before.begin(), before.begin() + 12)));
    EXPECT_TRUE(same(after.data() + 12, c.stored2 ? real(c.v2) : std::vector<uint8_t>(before.begin() + 12, before.begin() + 24)));
  }
  // a view window beyond the limits: the write answers 48, "G_CND" is not
  // made and the value is stored nowhere
  ASSERT_EQ(var_reset_all(), 0);
  ASSERT_EQ(vwin_write(window("2e98", "3e98").data()), 0);
  EXPECT_EQ(var_gcnd_write(kGcndDefaultRecords, nullptr), kGcndNotStored);
  EXPECT_TRUE(named("@STAT", "G_CND").empty());
  auto gcndex = named("@STAT", "G_CNDEX");
  // The extended item may or may not have been made by the failed write; if it was, it must not
  // begin with the refused 2e98.
  EXPECT_TRUE(gcndex.empty() || !same(gcndex.data(), real("2e98")));
}

TEST_F(GraphCond, UnknownTypesAreRepairedOnReading) {
  uint8_t records[kGcndRecordsSize];
  EXPECT_EQ(var_gcnd_read(records), VAR_NO_ITEM);
  ASSERT_EQ(var_statgraph_defaults(), 0);
  // Of these, 32 and 26 are read as stored, while 19, 33 and 0xFFFF come back as 1.
  const uint16_t types[5] = {19, 32, 33, 0xFFFF, 26};
  const uint16_t read[5] = {1, 32, 1, 1, 26};
  for (int r = 0; r < 5; ++r) {
    uint8_t t[2] = {static_cast<uint8_t>(types[r]), static_cast<uint8_t>(types[r] >> 8)};
    // The type is the low-byte-first pair at offset 2 of each 14-byte record: for record 1 that is
    // byte 24 + 14 + 2 = 40 of the item.
    ASSERT_LE(var_write_named_bytes("@STAT", "G_CND", t, 24 + 14 * r + 2, 2), 2);
  }
  ASSERT_EQ(var_gcnd_read(records), 0);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(records[14 * r + 2] | records[14 * r + 3] << 8, read[r]) << r;
  EXPECT_EQ(named("@STAT", "G_CND")[24 + 2], 19) << "the item keeps its bytes";

  // Unknown conditions are read as 20. The pairs 8 and 9, and 21 and 22, sit on either side of an
  // accepted value, and 0xFFFE and 0xFFFF pass unchanged.
  struct Ccnd {
    uint16_t stored, read;
  } conditions[] = {{7, 20}, {0xFFFF, 0xFFFF}, {0xFFFE, 0xFFFE}, {9, 9}, {21, 21}, {22, 20}, {26, 26}, {8, 20}};
  uint8_t c[kCcndSize];
  EXPECT_EQ(var_ccnd_read(c), VAR_NO_ITEM);
  for (const Ccnd& k : conditions) {
    // The third byte, 5, shows that the repair changes the condition number and nothing after it.
    uint8_t stored[kCcndSize] = {static_cast<uint8_t>(k.stored), static_cast<uint8_t>(k.stored >> 8), 5};
    ASSERT_EQ(var_ccnd_write(stored), 0);
    ASSERT_EQ(var_ccnd_read(c), 0);
    EXPECT_EQ(c[0] | c[1] << 8, k.read) << k.stored;
    EXPECT_EQ(c[2], 5);
  }
  EXPECT_EQ(var_ccnd_write(nullptr), 0);
}

TEST_F(GraphCond, ExtendedRecordsAreMadeWhenMissing) {
  ASSERT_EQ(var_statgraph_defaults(), 0);
  // Only the extended item goes, so the read below has to supply the default records and store the
  // item again.
  ASSERT_EQ(var_delete_named("@STAT", "G_CNDEX"), 0);
  uint8_t records[kGcndRecordsSize], extended[kGcndexRecordsSize], expected[kGcndexRecordsSize];
  ASSERT_EQ(var_gcndex_read(records, extended), 0);
  var_gcndex_default_records(expected);
  EXPECT_EQ(std::memcmp(extended, expected, sizeof expected), 0);
  EXPECT_EQ(named("@STAT", "G_CNDEX")[444], 32);
}

TEST_F(GraphCond, ViewWindowMemories) {
  uint8_t w[kViewWindowSize];
  // A memory that was never stored answers 4.
  EXPECT_EQ(var_vmem_read(3, w), 4);
  auto a = window("1"), b = window("2");
  EXPECT_EQ(var_vmem_store(3, a.data()), 0);
  // Storing again replaces the memory: the read gives the second window, and the size stays that
  // of one window.
  EXPECT_EQ(var_vmem_store(3, b.data()), 0);
  ASSERT_EQ(var_vmem_read(3, w), 0);
  EXPECT_TRUE(same(w, b));
  EXPECT_EQ(item("VMEM3").size(), kViewWindowSize);
  EXPECT_EQ(var_vmem_read(4, w), 4);
}

TEST_F(GraphCond, GraphMemoryLayout) {
  setup_reset();
  // function 2 with a two-byte token, colour item with its own colour for 2
  const uint8_t f2[] = {0x02, 0x08, 0x12, 0x34, 'X', 0xE5, 0x41, '+', '1', 0, 0, 0};
  ASSERT_EQ(mm_write_item("main", "2", 200, sizeof f2, f2), 0);
  uint8_t colours[20] = {};
  colours[1] = 6;
  ASSERT_EQ(mm_write_item("main", "GCOLOR", 200, sizeof colours, colours), 0);
  for (uint8_t split : {1, 0}) {
    g_setup_record[34] = split;
    ASSERT_EQ(var_gmem_store(7), 0);
    auto g = named("@GRAPH", "GMEM7");
    // A view window takes 132 bytes and the first starts at byte 20. With setting 34 at 1 there is
    // one, so the colours start at 152; with 0 the right-hand window follows and they start at
    // 284. The texts come 100 bytes later, after 20 colours and 20 headers of 4 bytes.
    uint32_t colours_at = split ? 152 : 284, texts_at = colours_at + 100;
    // In the sum, 20 is the closing 0 of each function's text and 5 is the text of function 2; the
    // total is rounded up to a multiple of 4, so 809 becomes 812 and 941 becomes 944.
    ASSERT_EQ(g.size(), (colours_at + 100 + 20 + 5 + 532 + 3) & ~3u);
    EXPECT_EQ(g[3], split);
    EXPECT_EQ(g[16] | g[17] << 8, 20);
    EXPECT_EQ(g[colours_at + 1], 6);
    EXPECT_EQ(g[colours_at + 20 + 4], 0x02) << "header of function 2";
    EXPECT_EQ(g[colours_at + 20 + 7], 0x34);
    // Function 1 has no text and takes just its 0, so function 2 starts one byte later; the six
    // bytes compared there include its own 0.
    EXPECT_EQ(g[texts_at], 0);
    EXPECT_EQ(std::memcmp(&g[texts_at + 1], f2 + 4, 6), 0);
    EXPECT_EQ(std::memcmp(&g[20], item("VWIN").data(), kViewWindowSize), 0);
    if (!split) {
      EXPECT_EQ(std::memcmp(&g[152], item("VWINR").data(), kViewWindowSize), 0);
    }
  }
  // Setup bytes that the memory keeps in its first 16 bytes, in this order. Entry 3 is setting 34,
  // which the last round of the loop set to 0, so it is not compared with the default.
  const int16_t kept[16] = {24, 25, 33, 34, 35, 26, 86, 44, 19, 42, 27, 28, 29, 30, 43, 93};
  auto g = named("@GRAPH", "GMEM7");
  for (int k = 0; k < 16; ++k) EXPECT_EQ(g[k], k == 3 ? 0 : setup_default_byte(kept[k])) << k;
}

// A function item from a memory file that ends in a lone lead byte is kept
// as the function list reads it: the byte dropped, never made Xmin or If by
// the 0 the memory puts behind each text.
TEST_F(GraphCond, GraphMemoryKeepsATextAsTheListReadsIt) {
  setup_reset();
  g_setup_record[34] = 1;
  // 0x7F and 0xF7 open two-byte tokens. In the second case the 0 behind 0xF7 is the last byte of
  // the item and serves as the end of the text, so 0xF7 is dropped. In the third case more zeros
  // follow, so 0x7F 0 stays whole as a token and the next 0 ends the text.
  struct Case {
    const char* what;
    std::vector<uint8_t> room, text;
  } cases[] = {
      {"lead byte last", {'X', 0x89, '1', 0x7F}, {'X', 0x89, '1'}},
      {"lead byte and a padding 0", {'X', 0x89, 0xF7, 0}, {'X', 0x89}},
      {"Xmin before the terminator", {'X', 0x89, 0x7F, 0, 0, 0, 0, 0}, {'X', 0x89, 0x7F, 0}},
      {"no terminator", {'X', 0x89, '1', '2'}, {'X', 0x89, '1', '2'}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = {0x08, 0x01, 0x80, 0x02};
    bytes.insert(bytes.end(), c.room.begin(), c.room.end());
    mm_delete_item("main", "1");
    ASSERT_EQ(mm_write_item("main", "1", 200, static_cast<uint32_t>(bytes.size()), bytes.data()), 0);
    ASSERT_EQ(var_gmem_store(7), 0) << c.what;
    const auto g = named("@GRAPH", "GMEM7");
    const uint32_t texts_at = 152 + 100;
    ASSERT_GT(g.size(), texts_at + c.text.size()) << c.what;
    std::vector<uint8_t> want = c.text;
    want.insert(want.end(), {0, 0});  // its 0, then function 2's
    EXPECT_EQ(std::vector<uint8_t>(g.begin() + texts_at, g.begin() + texts_at + want.size()), want) << c.what;
  }
}

TEST_F(GraphCond, GraphMemoryWithoutRoomLeavesNothing) {
  setup_reset();
  g_setup_record[34] = 1;
  ASSERT_EQ(vwin_write(window("-1").data()), 0);
  ASSERT_EQ(var_gmem_store(1), 0);
  // A memory with one window and no texts takes 152 + 100 + 20 + 532 = 804 bytes, so 700 free
  // bytes cannot hold a second one, but do allow the first to be replaced.
  leave_free(700);
  EXPECT_EQ(var_gmem_store(2), kGmemNoRoom);
  EXPECT_TRUE(named("@GRAPH", "GMEM2").empty());
  EXPECT_EQ(var_gmem_store(1), 0) << "its own room counts for a memory stored again";
  EXPECT_EQ(named("@GRAPH", "GMEM1").size(), 804u);
}

// Stored again beside a right-hand view window not yet made: the window is
// made before the old memory goes, so a memory that no longer fits leaves
// the old one; with room for both, both are stored.
TEST_F(GraphCond, GraphMemoryStoredAgainMakesItsWindowsFirst) {
  // Changing to two windows needs 936 bytes for the memory and 132 for the window itself. With 200
  // free, at most 68 remain after the window, and 68 + 804 = 872 is too little; with 300 free, 168
  // + 804 = 972 is enough. Counting before the window is made would wrongly pass the first case,
  // as 200 + 804 = 1004.
  const struct {
    uint32_t free;  // after the single-screen memory (804 bytes)
    int code;
    size_t size;  // of GMEM1 afterwards
  } cases[] = {{200, kGmemNoRoom, 804}, {300, 0, 936}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.free);
    ASSERT_EQ(var_reset_all(), 0);
    setup_reset();
    g_setup_record[34] = 1;
    ASSERT_EQ(vwin_write(window("-1").data()), 0);
    ASSERT_EQ(var_gmem_store(1), 0);
    const auto before = named("@GRAPH", "GMEM1");
    // The case depends on the right-hand window still being missing, since its making is what uses
    // up the room.
    ASSERT_TRUE(item("VWINR").empty());
    leave_free(c.free);
    g_setup_record[34] = 0;
    EXPECT_EQ(var_gmem_store(1), c.code);
    EXPECT_EQ(named("@GRAPH", "GMEM1").size(), c.size);
    if (c.code) {
      EXPECT_TRUE(named("@GRAPH", "GMEM1") == before);
    }
  }
}
}  // namespace
