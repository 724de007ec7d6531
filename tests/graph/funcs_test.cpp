// The graph function items: storing texts, reading them back, the default
// type, the editing operations and what they discard.
#include <cstring>
#include <string>
#include <vector>

#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/glue/prog_func_table.h"
#include "firmware/graph/state/gscr_state.h"
#include "host/core/calc_ram.h"
#include "tests/graph/graph_fixture.h"

namespace {
using Funcs = GraphTest;

const uint8_t kTwoStatements[] = {'X', 0x8B, ':', 'X', 0};
const uint8_t kParametric[] = {0x7F, 0x01, 0xF6, 'T', 0};  // two-byte token, separator, Y part

std::string text_of(int n) {
  uint8_t buffer[kGraphFuncMaxText + 1];
  return reinterpret_cast<char*>(graph_func_read_text(n, buffer));
}

TEST_F(Funcs, WholeKeepsBothStatementsAndPartStopsAtTheColon) {
  EXPECT_EQ(graph_func_write(2, "1", kTwoStatements, 0), 0);
  EXPECT_EQ(graph_func_write(2, "2", kTwoStatements, 1), 0);
  EXPECT_EQ(text_of(1), "X\x8B");
  EXPECT_EQ(text_of(2), "X\x8B:X");
  const auto one = item("main", "1");
  ASSERT_EQ(one.size(), 8u);
  EXPECT_EQ(std::vector<uint8_t>(one.begin(), one.begin() + 7), (std::vector<uint8_t>{0, 0, 0, 2, 'X', 0x8B, 0}));
  EXPECT_EQ(graph_func_read_style(1), 2);
  // An empty text writes nothing.
  const uint8_t empty[] = {0};
  EXPECT_EQ(graph_func_write(2, "3", empty, 1), 0);
  EXPECT_FALSE(exists("main", "3"));
}

TEST_F(Funcs, ATextOverTheItemLimitIsRefusedAndTheItemKept) {
  ASSERT_EQ(graph_func_write(2, "1", kTwoStatements, 1), 0);
  std::vector<uint8_t> long_text(300, '1');
  long_text.push_back(0);
  EXPECT_EQ(graph_func_write(2, "1", long_text.data(), 1), 4);
  EXPECT_EQ(text_of(1), "X\x8B:X");
  // 256 bytes with the terminator still fit.
  std::vector<uint8_t> longest(255, '2');
  longest.push_back(0);
  EXPECT_EQ(graph_func_write(2, "1", longest.data(), 1), 0);
  EXPECT_EQ(text_of(1), std::string(255, '2'));
}

TEST_F(Funcs, ItemsOfFourOrOverTwoHundredSixtyBytesReadEmpty) {
  g_setup_record[SETUP_GRAPH_TYPE] = 1;
  struct Case {
    uint32_t size;
    bool empty;
  } cases[] = {{4, true}, {8, false}, {260, false}, {264, true}};
  for (const auto& c : cases) {
    put("main", "5", 200, c.size, 'A');
    EXPECT_EQ(text_of(5).empty(), c.empty) << c.size;
    EXPECT_EQ(graph_func_type(5), c.empty ? 1034 : 0x4141) << c.size;
  }
  // Missing items and numbers outside 1..20.
  EXPECT_EQ(graph_func_type(6), 1034);
  EXPECT_EQ(graph_func_read_type(21), 0);
  EXPECT_EQ(graph_func_text_ptr(0), nullptr);
  g_setup_record[SETUP_GRAPH_TYPE] = 12;  // no such index: Y=
  EXPECT_EQ(graph_func_type(6), 264);
}

// Items from a memory file may end anywhere. The copy never lets a reader
// step over its terminator: a lead byte whose second byte would be the
// item's last, or that is the last itself, is no token and is cut (the 0
// behind it never completes it). A text that does not end so inside its item
// is rewritten as the copy reads it before the evaluator takes it in place.
TEST_F(Funcs, DamagedTextEndsAreCutAndSealedAsTheListReadsThem) {
  struct Case {
    const char* what;
    std::vector<uint8_t> text;  // the item's bytes after the header
    std::string copy;
    bool intact;  // taken in place as it stands
  } cases[] = {
      {"terminated", {'X', 0x89, '1', 0}, "X\x89\x31", true},
      {"Xmin before the terminator", {'X', 0x7F, 0, 0}, std::string("X\x7F\0", 3), true},
      // In place the reader would step over the item's end.
      {"Xmin lead before the terminator", {'X', 0x89, 0x7F, 0}, "X\x89", false},
      {"If lead before the terminator", {'X', 'Y', 0xF7, 0}, "XY", false},
      {"other lead before the terminator", {'X', 'Y', 0xE5, 0}, "XY", false},
      {"no terminator", {'X', 0x89, '1', '2'}, "X\x89\x31\x32", false},
      {"lead byte last", {'X', 'Y', 'Z', 0x7F}, "XYZ", false},
  };

  for (const auto& c : cases) {
    std::vector<uint8_t> bytes(4 + c.text.size());
    const uint8_t header[4] = {0x08, 0x01, 0x00, 0x02};
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = i < 4 ? header[i] : c.text[i - 4];
    put_bytes("main", "7", 200, bytes.data(), static_cast<uint32_t>(bytes.size()));
    uint8_t buffer[kGraphFuncMaxText + 2];
    std::memset(buffer, 0xAA, sizeof buffer);
    graph_func_read_text(7, buffer);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), c.copy.size()), c.copy) << c.what;
    EXPECT_EQ(buffer[c.copy.size()], 0) << c.what;
    EXPECT_EQ(gfunc_text_intact(graph_func_text_ptr(7), graph_func_text_length(7)), c.intact) << c.what;
    const uint8_t* sealed = graph_func_sealed_text(7);
    ASSERT_NE(sealed, nullptr) << c.what;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sealed), c.copy.size() + 1), c.copy + '\0') << c.what;
    EXPECT_EQ(text_of(7), std::string(reinterpret_cast<char*>(buffer))) << c.what;
    // A program graph's item is read alike before its text is handed out.
    const uint8_t head[4] = {1, 1, 0, 0};
    put_bytes("@APLWORK", "COMGRAPH", 211, head, 4);
    char name[12] = {};
    ASSERT_EQ(gscr_comgraph_item_name(1, name), 0);
    for (int road : {0, 1}) {
      put_bytes("@APLWORK", name, 211, bytes.data(), static_cast<uint32_t>(bytes.size()));
      const uint8_t* text = nullptr;
      GraphFuncTableEntry block[kGscrProgramGraphs + 1] = {};
      if (road == 0) {
        EXPECT_EQ(gscr_comgraph_text_ptr(1, &text), 0) << c.what;
      } else {
        ASSERT_EQ(graph_prog_func_table(block, 0), 1) << c.what;
        text = static_cast<const uint8_t*>(hnd_to_ptr(block[0].expression));
      }
      ASSERT_NE(text, nullptr) << c.what;
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(text), c.copy.size() + 1), c.copy + '\0') << c.what;
    }
  }
  // Items read as empty for their size are handed out by neither.
  for (uint32_t size : {4u, 264u}) {
    put("main", "7", 200, size, 'A');
    EXPECT_EQ(graph_func_sealed_text(7), nullptr) << size;
    EXPECT_EQ(item("main", "7").size(), size);
  }
}

// A text from outside comes in a buffer of its own size: nothing past it is
// read (each case sits in a heap block of exactly its bytes), and a lead
// byte that would take the buffer's last byte as its second is dropped.
TEST_F(Funcs, TextsFromOutsideStayInsideTheirBuffer) {
  struct Case {
    const char* what;
    std::vector<uint8_t> buffer;
    int whole;
    std::string stored;
  } cases[] = {
      {"terminated", {'X', 0x89, '1', 0}, 1, "X\x89\x31"},
      {"lone Xmin lead before the terminator", {'A', 'B', 0x7F, 0}, 1, "AB"},
      {"lone lead last", {'A', 'B', 0x7F}, 1, "AB"},
      {"Xmin and its terminator", {'A', 0x7F, 0, 0}, 1, std::string("A\x7F\0", 3)},
      {"no terminator", {'A', 'B', 'C'}, 1, "AB"},
      {"colon ends a part", {'A', ':', 'B'}, 0, "A"},
  };
  for (const auto& c : cases) {
    auto* exact = new uint8_t[c.buffer.size()];
    std::memcpy(exact, c.buffer.data(), c.buffer.size());
    EXPECT_EQ(graph_func_write_n(2, "8", exact, c.buffer.size(), c.whole), 0) << c.what;
    delete[] exact;
    const auto stored = item("main", "8");
    ASSERT_GE(stored.size(), 4 + c.stored.size() + 1) << c.what;
    EXPECT_EQ(std::string(stored.begin() + 4, stored.begin() + 4 + static_cast<long>(c.stored.size())), c.stored)
        << c.what;
    EXPECT_EQ(stored[4 + c.stored.size()], 0) << c.what;
  }
}

TEST_F(Funcs, SecondPartStepsOverTwoByteTokens) {
  EXPECT_EQ(graph_func_second_part(kParametric), kParametric + 3);
  EXPECT_EQ(graph_func_second_part(kTwoStatements), kTwoStatements + 4);
}

TEST_F(Funcs, EditsMakeMissingItemsAsTheyShould) {
  EXPECT_EQ(graph_func_set_type(4, 1033), 0);
  EXPECT_EQ(item("main", "4"), (std::vector<uint8_t>{0x09, 0x04, 0, 2}));
  EXPECT_EQ(graph_func_set_style(7, 5, 1), 0);
  EXPECT_EQ(item("main", "7"), (std::vector<uint8_t>{0, 0, 0, 5}));
  EXPECT_EQ(graph_func_change_flags(8, 1, GFUNC_SEL_GRAPH), 0);
  EXPECT_FALSE(exists("main", "8"));
  EXPECT_EQ(graph_func_change_flags(4, 1, GFUNC_SEL_GRAPH | GFUNC_SEL_TABLE), 0);
  EXPECT_TRUE(graph_func_test_flags(4, GFUNC_SEL_GRAPH | GFUNC_SEL_TABLE));
  EXPECT_EQ(graph_func_change_flags(4, 0, GFUNC_SEL_GRAPH), 0);
  EXPECT_FALSE(graph_func_test_flags(4, GFUNC_SEL_GRAPH));
  EXPECT_TRUE(graph_func_test_flags(4, GFUNC_SEL_TABLE));
}

TEST_F(Funcs, EveryEditDiscardsTheTableAndTheStateItems) {
  auto make_state = [] {
    put("main", "GRAPHTBL", var_type_of_kind(6), 16);
    ASSERT_EQ(gscr_grpmode_write(3), 0);
    const uint8_t record[kGscrCoordRecord] = {};
    ASSERT_EQ(gscr_coordval_push(record), 0);
  };
  make_state();
  EXPECT_EQ(graph_func_set_text(kTwoStatements, 1), 0);
  EXPECT_FALSE(exists("main", "GRAPHTBL"));
  EXPECT_EQ(gscr_grpmode_read(), 0);
  EXPECT_EQ(gscr_coordval_count(), 0);
  // The light form keeps the mode and discards the coordinates.
  make_state();
  graph_func_delete(1, GraphClear::light);
  EXPECT_FALSE(exists("main", "1"));
  EXPECT_FALSE(exists("main", "GRAPHTBL"));
  EXPECT_EQ(gscr_grpmode_read(), 3);
  EXPECT_EQ(gscr_coordval_count(), 0);
  // A style change without clearing keeps everything.
  make_state();
  EXPECT_EQ(graph_func_set_style(2, 3, 0), 0);
  EXPECT_TRUE(exists("main", "GRAPHTBL"));
  EXPECT_EQ(gscr_grpmode_read(), 3);
  // Deleting with no table made is no error.
  var_delete(6, "GRAPHTBL");
  graph_func_delete(2);
  EXPECT_FALSE(exists("main", "GRAPHTBL"));
}
}  // namespace
