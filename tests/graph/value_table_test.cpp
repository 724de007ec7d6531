// The graph value table: columns to functions, headings by kind, the
// brackets in both layouts, error cells and the centring of a heading.
#include <cstring>
#include <string>
#include <vector>

#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/eval/graph_points.h"
#include "firmware/graph/glue/stat_functions.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/setup/graph_setup.h"
#include "firmware/graph/valuetable/value_table.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/matrices/matrices.h"
#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "tests/graph/graph_fixture.h"
#include "tests/graph/placed_text_sink.h"

namespace {
constexpr uint16_t kBlue = 0x001F;
constexpr uint8_t kMatA = 1;

class ValueTableTest : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    ASSERT_TRUE(calc_memory_create());
    std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "%s", "@GRAPH");
    graph_work_block_forget();
    graph_layers_forget();
    ASSERT_EQ(graph_work_block_take(), 0);
    ASSERT_EQ(vwin_reset_initial(1), 0);
    ASSERT_EQ(vwin_setup(&screen_, 1), 0);
    // The table lives in the firmware heap, where handles reach it.
    table_ = graph_func_table_take(&screen_);
    ASSERT_NE(table_, nullptr);
    screen_.table_matrix = kMatA;
    host_set_sink(&sink_);
  }
  void TearDown() override { host_set_sink(nullptr); }

  // Entries of one kind numbered as given, all red.
  void entries(uint8_t kind, const std::vector<int>& numbers) {
    std::memset(table_, 0, kGraphTableSlots * sizeof(GraphFuncTableEntry));
    for (size_t i = 0; i < numbers.size(); ++i) {
      table_[i].kind = kind, table_[i].number = numbers[i], table_[i].style = 2;
      table_[i].colour = 4;  // red: apart from the blue brackets
    }
  }
  std::vector<std::string> headings(int count) {
    std::vector<std::string> out;
    for (int n = 0; n < count; ++n) {
      char text[32];
      graph_table_heading_text(&screen_, n, text);
      out.push_back(text);
    }
    return out;
  }
  // A rows x columns matrix of values row * 10 + column, a new one (Mat A,
  // B, ...) at each call, as the screen's table.
  void matrix(uint32_t rows, uint32_t columns) {
    const uint8_t code = next_matrix_++;
    screen_.table_matrix = code;
    ASSERT_EQ(var_mat_create(code, rows, columns, 1), 0);
    for (uint32_t r = 1; r <= rows; ++r)
      for (uint32_t c = 1; c <= columns; ++c) {
        CalcValue v = {};
        const BcdReal b = num_real_from_text(std::to_string(r * 10 + c).c_str());
        std::memcpy(v.b, b.bytes, 12);
        ASSERT_EQ(var_mat_store_element(code, r, c, &v, 1), 0);
      }
  }
  void view(uint32_t top, uint32_t first) {
    screen_.table_view[0] = top, screen_.table_view[1] = first;
    screen_.table_view[2] = screen_.table_view[3] = 0;
  }
  static uint16_t px(int x, int y) { return video_read(x, y + kWorkTop); }
  // The blue columns of the work-area row y between the slots' edges.
  static std::vector<int> blue_columns(int y) {
    std::vector<int> out;
    for (int x = 0; x < kScreenWidth; ++x)
      if (px(x, y) == kBlue) out.push_back(x);
    return out;
  }
  bool drew(const std::string& line) const { return sink_.drew(line); }
  std::string all() const { return sink_.all(); }

  GraphScreen screen_ = {};
  uint8_t next_matrix_ = kMatA;
  GraphFuncTableEntry* table_ = nullptr;
  PlacedTextSink sink_;
};

TEST_F(ValueTableTest, ColumnsAndHeadingsByKind) {
  // Y= with the derivative display, functions 1 and 3.
  entries(1, {1, 3});
  screen_.arrangement = 0x80;
  EXPECT_EQ(headings(5), (std::vector<std::string>{"X", "Y1", "Y'1", "Y3", "Y'3"}));
  EXPECT_EQ(graph_table_column_func(&screen_, 4), 1);
  EXPECT_EQ(graph_table_column_func(&screen_, 2), 0);
  screen_.arrangement = 0;
  EXPECT_EQ(headings(3), (std::vector<std::string>{"X", "Y1", "Y3"}));
  // Parametric: two columns a function, five with derivatives.
  entries(3, {1});
  EXPECT_EQ(headings(3), (std::vector<std::string>{"T", "Xt1", "Yt1"}));
  screen_.arrangement = 0x80;
  EXPECT_EQ(headings(6), (std::vector<std::string>{"T", "Xt1", "Yt1", "Xt'1", "Yt'1", "Y'1"}));
  // Polar: theta, then r, r', Y' with derivatives.
  entries(4, {2});
  EXPECT_EQ(headings(4), (std::vector<std::string>{"\xE6\x47", "r2", "r'2", "Y'2"}));
  // Recursion an+1 with the sum columns: blank, a and subscripts n + 1.
  entries(10, {1});
  EXPECT_EQ(headings(3), (std::vector<std::string>{" n+1", " a\xE5\xDE\xE5\xDB\xE5\xD1",
                                                   "\xE5\x51"
                                                   "a\xE5\xDE\xE5\xDB\xE5\xD1"}));
  // A Recursion table (kind 14) takes its type from SETUP byte 48.
  entries(14, {1, 2});
  g_setup_record[48] = 0;
  screen_.arrangement = 0;
  EXPECT_EQ(headings(3), (std::vector<std::string>{"  n", "  a\xE5\xDE", "  b\xE5\xDE"}));
  // Any other kind has no headings and maps column n to entry n.
  entries(7, {1});
  EXPECT_EQ(headings(2), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(graph_table_column_func(&screen_, 2), 2);
}

TEST_F(ValueTableTest, CentringTruncatesEachDivision) {
  EXPECT_EQ(graph_center_text_x(48, 117, ""), -1);
  const int w = font_string_width("Y1", 0x200);
  EXPECT_EQ(graph_center_text_x(48, 117, "Y1"), 48 + 34 - w / 2);
  EXPECT_EQ(graph_center_text_x(48, 117, "Y1"), 48 + (117 - 48) / 2 - w / 2);
}

TEST_F(ValueTableTest, BracketsFollowTheShownColumnsAndRows) {
  entries(1, {1, 2, 3, 4, 5});
  struct Case {
    uint32_t rows, columns, top, first;
    std::vector<int> blue_at_60;  // bracket columns crossing work row 60
    int bottom_tick;              // the row of the bottom tick, -1 none
  };
  for (const Case& c : {Case{3, 6, 1, 1, {36}, 114}, Case{3, 6, 1, 3, {36, 381}, 114}, Case{3, 3, 1, 1, {36, 297}, 114},
                        Case{10, 3, 7, 1, {36, 297}, 138}, Case{10, 3, 1, 1, {36, 297}, -1}}) {
    matrix(c.rows, c.columns);
    view(c.top, c.first);
    graph_table_draw(30020, &screen_, 2);
    std::vector<int> at60;
    for (int x : blue_columns(60))
      if (x == 36 || x > 290) at60.push_back(x);
    EXPECT_EQ(at60, c.blue_at_60) << c.rows << "x" << c.columns << " top " << c.top << " first " << c.first;
    // Top tick when the first row is shown, else a white one.
    EXPECT_EQ(px(40, 54) == kBlue, c.top == 1) << c.top;
    if (c.bottom_tick >= 0) {
      EXPECT_EQ(px(40, c.bottom_tick), kBlue) << c.rows << " top " << c.top;
    } else {
      EXPECT_NE(px(40, 138), kBlue);
    }
  }
  // One row: the brackets run from 51 to 66.
  matrix(1, 2);
  view(1, 1);
  graph_table_draw(30020, &screen_, 2);
  EXPECT_EQ(px(36, 51), kBlue);
  EXPECT_EQ(px(36, 66), kBlue);
  EXPECT_NE(px(36, 67), kBlue);
  EXPECT_EQ(px(36 + 84 * 2 + 9, 60), kBlue);
}

TEST_F(ValueTableTest, ErrorCellsByLayout) {
  entries(1, {1});
  matrix(2, 2);
  CalcValue error = {};
  error.b[0] = 0xF0, error.b[1] = 3;
  ASSERT_EQ(var_mat_store_element(screen_.table_matrix, 1, 1, &error, 1), 0);
  view(1, 1);
  graph_table_draw(30020, &screen_, 2);
  // " ERROR" with its blank in the full layout, "ERROR" in the split one.
  auto ends = [&](const char* tail) {
    for (const std::string& l : sink_.lines)
      if (l.size() >= std::strlen(tail) && l.compare(l.size() - std::strlen(tail), std::string::npos, tail) == 0)
        return true;
    return false;
  };
  EXPECT_TRUE(ends("  ERROR")) << all();
  sink_.lines.clear();
  screen_.arrangement = 1 << 2;
  screen_.flags = GSCR_HALF_WIDTH;
  graph_table_draw(30018, &screen_, 2);
  EXPECT_TRUE(ends(" ERROR") && !ends("  ERROR")) << all();
}
}  // namespace

namespace {
// No function is selected for statistics: nothing to draw or pick, and the
// screen keeps its own table.
TEST_F(ValueTableTest, StatisticsGlueWithoutFunctions) {
  const uint32_t own = screen_.function_table;
  BcdReal x = num_real_from_text("1");
  EXPECT_EQ(graph_draw_stat_functions(&screen_), 71);
  EXPECT_EQ(graph_stat_point_pick(30018, &screen_, &x), -24);
  EXPECT_EQ(graph_stat_point_pick(30021, &screen_, &x), -25);
  EXPECT_EQ(screen_.function_table, own);
  EXPECT_TRUE(is(x.bytes, "1"));
}
}  // namespace
