// The math list: entry sizes, placement, scrolling and moves, and the 2-D
// editor's live store with its roll-back.
#include "firmware/graph/funclist_math/funclist_math.h"
#include "firmware/expr/mathio/prepare/mathio_prepare.h"
#include "registry/key_codes.h"
#include "tests/graph/funclist_fixture.h"

namespace {
class FuncMathTest : public FuncListTest {
 protected:
  // Program text stored in 2-D form as function n; its height.
  int store_2d(int n, const char* program_text) {
    std::vector<uint8_t> t = tokens(program_text);
    t.resize(256, 0);
    EXPECT_GT(expr_prepare_buffer(t.data(), false, 1), 0) << program_text;
    EXPECT_EQ(graph_func_store_entry(t.data(), n, 0, 0, 1), 0);
    GraphFuncListEntry e = {};
    graph_func_entry_set(&e, n);
    return graph_func_entry_height(&e);
  }
  static GraphFuncListEntry at(int n, int y) {
    GraphFuncListEntry e = {};
    graph_func_entry_set(&e, n);
    e.top_y = y;
    return e;
  }
};

TEST_F(FuncMathTest, SizesOfEntries) {
  int w = 0, h = 0;
  graph_func_text_size(nullptr, &w, &h);
  EXPECT_EQ(w, 18);
  EXPECT_EQ(h, 24);
  store(1, "1");
  EXPECT_EQ(at(1, 24).n, 1);
  GraphFuncListEntry e = at(1, 24);
  graph_func_entry_measure(&e, 0);
  EXPECT_EQ(e.height, 24);
  EXPECT_EQ(e.label_width, 3 * 18);
  EXPECT_GT(store_2d(2, "1/2"), 24);
}

TEST_F(FuncMathTest, FractionUnderAOneRowEntry) {
  store(1, "1");
  const int h = store_2d(2, "1/2");
  GraphFuncListEntry e = at(1, 24);
  graph_func_list_move_2d(KEY_DOWN, 0, &e, &e.top_y);
  graph_func_list_scroll(&e, &e.top_y);
  EXPECT_EQ(e.n, 2);
  EXPECT_EQ(e.top_y, 48);
  // UP places function 1 right above it again.
  graph_func_list_move_2d(KEY_UP, 0, &e, &e.top_y);
  EXPECT_EQ(e.n, 1);
  EXPECT_EQ(e.top_y, 48 - 24);
  (void)h;
}

TEST_F(FuncMathTest, TallEntryScrollsByRows) {
  const int h = store_2d(1, "1/(2/(3/(4/(5/(6/(7/8))))))");
  ASSERT_GT(h, 144);
  GraphFuncListEntry e = at(1, 20);
  graph_func_list_scroll(&e, &e.top_y);
  EXPECT_EQ(e.top_y, 20);  // it already covers the area
  graph_func_list_move_2d(KEY_UP, 0, &e, &e.top_y);
  EXPECT_EQ(e.n, 1);
  EXPECT_EQ(e.top_y, 24);
  // DOWN shows its lower rows first, never past its bottom at 168.
  graph_func_list_move_2d(KEY_DOWN, 0, &e, &e.top_y);
  EXPECT_EQ(e.n, 1);
  EXPECT_EQ(e.top_y, std::max(24 - 24, 168 - h));
}

TEST_F(FuncMathTest, WrapAndTheAdvanceCode) {
  for (int n = 15; n <= 20; ++n) store(n, "1");
  GraphFuncListEntry e = at(20, 144);
  graph_func_list_move_2d(kFuncAdvance, 0, &e, &e.top_y);
  EXPECT_EQ(e.n, 20);
  EXPECT_EQ(e.top_y, 144);
  graph_func_list_move_2d(KEY_DOWN, 1, &e, &e.top_y);
  EXPECT_EQ(e.n, 20);
  graph_func_list_move_2d(KEY_DOWN, 0, &e, &e.top_y);
  EXPECT_EQ(e.n, 1);
  EXPECT_EQ(e.top_y, 24);
  graph_func_list_move_2d(KEY_UP, 0, &e, &e.top_y);
  EXPECT_EQ(e.n, 20);
  EXPECT_EQ(e.top_y, 144);
  graph_func_list_move_2d(kFuncFirst, 0, &e, &e.top_y);
  EXPECT_EQ(e.n, 1);
  graph_func_list_move_2d(KEY_SHIFT_DOWN, 0, &e, &e.top_y);
  EXPECT_EQ(e.n, 6);  // six one-row entries fill the area
  EXPECT_EQ(e.top_y, 24);
}

TEST_F(FuncMathTest, ScrollFixesAtTheEnds) {
  GraphFuncListEntry e = at(20, 100);
  graph_func_list_scroll(&e, &e.top_y);
  EXPECT_EQ(e.top_y, 144);  // function 20 ends at the bottom
  e = at(1, 60);
  graph_func_list_scroll(&e, &e.top_y);
  EXPECT_EQ(e.top_y, 24);  // function 1 starts at the top
}

TEST_F(FuncMathTest, FollowCursor) {
  const struct {
    int y, h, c, y_after, moved;
  } cases[] = {
      {24, 24, 30, 24, 0},   {24, 24, 10, 38, 1},   {24, 200, 160, 8, 1},  {-100, 300, 30, -51, 1},
      {-40, 300, 30, 24, 1}, {0, 300, 130, -26, 1}, {0, 180, 130, -12, 1},
  };
  for (const auto& c : cases) {
    int y = c.y;
    EXPECT_EQ(graph_func_list_follow_cursor(&y, c.h, c.c), c.moved) << c.y << " " << c.c;
    EXPECT_EQ(y, c.y_after) << c.y << " " << c.h << " " << c.c;
  }
}

TEST_F(FuncMathTest, EditorStoresOnExeAndRollsBackOnExit) {
  GraphFuncListEntry e = at(1, 24);
  queue({chr(0x89), ctrl(KEY_XTHETAT), ctrl(KEY_EXE)});
  EXPECT_EQ(graph_func_edit_2d(&e, '1', 1), static_cast<int>(kFuncAdvance));
  const std::vector<uint8_t> stored = func(1);
  EXPECT_EQ(stored, (std::vector<uint8_t>{0x08, 0x01, 0xA0, 0x02, 0x31, 0x89, 0x90, 0x00}));

  graph_func_change_flags(1, 1, 0x40);
  graph_func_set_style(1, 3, 1);
  const std::vector<uint8_t> before = func(1);
  queue({chr('7'), ctrl(KEY_EXIT)});
  EXPECT_EQ(graph_func_edit_2d(&e, '2', 1), -2);
  EXPECT_EQ(func(1), before);

  // Typing into an empty function makes its item; EXIT takes it away again.
  GraphFuncListEntry f = at(2, 48);
  queue({ctrl(KEY_EXIT)});
  EXPECT_EQ(graph_func_edit_2d(&f, '2', 1), -2);
  EXPECT_TRUE(func(2).empty());
  EXPECT_EQ(graph_func_edit_2d(&f, 13, 1), -6);
}

TEST_F(FuncMathTest, FailedLiveStoreIsTakenBack) {
  put_parametric(1, 200, 54);
  const std::vector<uint8_t> before = func(1);
  GraphFuncListEntry e = at(1, 48);
  e.xt_line = 0;  // the Yt line
  queue({chr('9'), ctrl(KEY_EXIT)});
  EXPECT_EQ(graph_func_edit_2d(&e, KEY_RIGHT, 0), -2);
  EXPECT_EQ(func(1), before);
  // The refused insertion left the code that shows "Memory ERROR" next.
  EXPECT_EQ(key_queue_count(), 1u);
  uint32_t code = 0;
  key_read(&code, 0, nullptr);
  EXPECT_EQ(code, 1u);
}
}  // namespace
