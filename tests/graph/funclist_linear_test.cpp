// The linear list: cursor moves with their scrolling and wrap-around, the
// line editor and the advance after a store.
#include <string>

#include "firmware/graph/funclist_linear/funclist_linear.h"
#include "firmware/statapp/results/stat_copy.h"
#include "registry/key_codes.h"
#include "tests/graph/funclist_fixture.h"

namespace {
struct Pos {
  int top, top_line, cursor, line;
};
bool operator==(const GraphFuncListPos& a, const Pos& b) {
  return a.top == b.top && a.top_line == b.top_line && a.cursor == b.cursor && a.cursor_line == b.line;
}
std::string show(const GraphFuncListPos& p) {
  return std::to_string(p.top) + " " + std::to_string(p.top_line) + " " + std::to_string(p.cursor) + " " +
         std::to_string(p.cursor_line);
}

TEST_F(FuncListTest, LinearMoves) {
  struct Case {
    const char* what;
    int parametric;  // a parametric function, 0 none
    Pos from;
    uint32_t key;
    int no_wrap;
    Pos to;
  } cases[] = {
      {"DOWN past 20 wraps", 0, {15, 0, 20, 0}, KEY_DOWN, 0, {1, 0, 1, 0}},
      {"DOWN past 20 without wrap", 0, {15, 0, 20, 0}, KEY_DOWN, 1, {15, 0, 20, 0}},
      {"UP on 1 wraps to 20", 0, {1, 0, 1, 0}, KEY_UP, 0, {15, 0, 20, 0}},
      {"UP on 1 without wrap", 0, {1, 0, 1, 0}, KEY_UP, 1, {1, 0, 1, 0}},
      {"UP wraps, 15 parametric", 15, {1, 0, 1, 0}, KEY_UP, 0, {15, 1, 20, 0}},
      {"UP from a Yt line", 3, {1, 0, 3, 1}, KEY_UP, 0, {1, 0, 3, 0}},
      {"UP onto a Yt line", 3, {1, 0, 4, 0}, KEY_UP, 0, {1, 0, 3, 1}},
      {"DOWN in the list", 0, {1, 0, 3, 0}, KEY_DOWN, 0, {1, 0, 4, 0}},
      {"DOWN on the bottom row scrolls", 0, {1, 0, 6, 0}, KEY_DOWN, 0, {2, 0, 7, 0}},
      {"DOWN on a half shown function", 6, {1, 0, 6, 0}, KEY_DOWN, 0, {2, 0, 6, 1}},
      {"UP on the top row scrolls", 0, {5, 0, 5, 0}, KEY_UP, 0, {4, 0, 4, 0}},
      {"UP onto a parametric top", 4, {5, 0, 5, 0}, KEY_UP, 0, {4, 1, 4, 1}},
      {"UP from the top Yt line", 4, {4, 1, 4, 1}, KEY_UP, 0, {4, 0, 4, 0}},
      {"other keys do nothing", 0, {1, 0, 2, 0}, 30020, 0, {1, 0, 2, 0}},
  };
  for (const Case& c : cases) {
    for (int n = 1; n <= 20; ++n) graph_func_delete(n);
    if (c.parametric) put_parametric(c.parametric, 1, 1);
    GraphFuncListPos p = {c.from.top, c.from.top_line, c.from.cursor, c.from.line};
    graph_func_list_cursor_move(&p, c.key, c.no_wrap);
    EXPECT_TRUE(p == c.to) << c.what << ": " << show(p);
  }
}

TEST_F(FuncListTest, WrapBottomWithTwoRowFunctions) {
  GraphFuncListPos p = {};
  put_parametric(20, 1, 1);
  put_parametric(19, 1, 1);
  put_parametric(18, 1, 1);
  graph_func_list_wrap_bottom(&p);
  EXPECT_TRUE(p == (Pos{18, 0, 0, 0})) << show(p);
  put_parametric(17, 1, 1);
  graph_func_delete(18);
  graph_func_list_wrap_bottom(&p);  // 20, 19: 4 rows, 18 one, 17 splits
  EXPECT_TRUE(p == (Pos{17, 1, 0, 0})) << show(p);
}

TEST_F(FuncListTest, LineEditorStoresAndAdvances) {
  GraphFuncListPos p = {1, 0, 1, 0};
  queue({chr(0x89), ctrl(KEY_XTHETAT), ctrl(KEY_EXE)});
  EXPECT_EQ(graph_func_edit_and_advance('1', 1, &p), 0);
  EXPECT_TRUE(p == (Pos{1, 0, 2, 0})) << show(p);
  EXPECT_EQ(func(1), (std::vector<uint8_t>{0x08, 0x01, 0xA0, 0x02, 0x31, 0x89, 0x90, 0x00}));

  // From function 20 the cursor stays; RIGHT edits the text in place.
  store(20, "X");
  p = {15, 0, 20, 0};
  queue({ctrl(KEY_DEL), chr('2'), ctrl(KEY_EXE)});
  EXPECT_EQ(graph_func_edit_and_advance(KEY_RIGHT, 0, &p), 0);
  EXPECT_TRUE(p == (Pos{15, 0, 20, 0})) << show(p);
  EXPECT_EQ(text_of(20), "2");
}

TEST_F(FuncListTest, LineEditorEndings) {
  store(2, "X");
  queue({chr('5'), ctrl(KEY_EXIT)});
  EXPECT_EQ(graph_func_edit_line('3', 1, 1, 0, 2, 0), -2);
  EXPECT_EQ(text_of(2), "X");
  queue({ctrl(KEY_QUIT)});
  EXPECT_EQ(graph_func_edit_line(KEY_RIGHT, 0, 1, 0, 2, 0), -1);
  EXPECT_EQ(graph_func_edit_line(13, 1, 1, 0, 2, 0), -6);
  EXPECT_EQ(graph_func_edit_line(14, 1, 1, 0, 2, 0), -6);
  // EXE on an empty line does nothing; the editor goes on.
  queue({ctrl(KEY_AC), ctrl(KEY_EXE), ctrl(KEY_EXIT)});
  EXPECT_EQ(graph_func_edit_line(KEY_RIGHT, 0, 1, 0, 2, 0), -2);
  EXPECT_EQ(text_of(2), "X");
  EXPECT_EQ(key_queue_count(), 0u);
}

TEST_F(FuncListTest, LineEditorRefusesATooLongParametricPart) {
  put_parametric(1, 200, 54);
  // The Yt line holds 254 - 200 bytes: the insert is refused at the capacity.
  queue({ctrl(KEY_LEFT), chr('9'), ctrl(KEY_EXE)});
  EXPECT_EQ(graph_func_edit_line(KEY_RIGHT, 0, 1, 0, 1, 1), 0);
  EXPECT_EQ(text_of(1).size(), 255u);
  EXPECT_EQ(text_of(1).back(), '2');
}

TEST_F(FuncListTest, XThetaTInsertsTheFunctionsVariable) {
  g_setup_record[SETUP_GRAPH_TYPE] = 1;  // r=
  queue({ctrl(KEY_XTHETAT), ctrl(KEY_EXE)});
  EXPECT_EQ(graph_func_edit_line(KEY_RIGHT, 0, 1, 0, 4, 0), 0);
  EXPECT_EQ(text_of(4), "\xCE");
}

// X,θ,T as the key that opens the editor is the line's first token, as it
// is for any later key; typed tokens after it follow it.
TEST_F(FuncListTest, XThetaTAsTheStartingKey) {
  constexpr uint16_t kPlus = 0x89, kMinus = 0x99, kDivide = 0xB9, kSquare = 0x8B;
  struct Case {
    std::initializer_list<ListKey> keys;  // after X,θ,T
    const char* stored;
  } cases[] = {
      {{chr(kPlus), chr('1')}, "\x90\x89\x31"},                     // X+1
      {{chr(kSquare), chr(kMinus), chr('4')}, "\x90\x8B\x99\x34"},  // X²-4
      {{chr(kDivide), chr('('), ctrl(KEY_XTHETAT), chr(kPlus), chr('1'), chr(')')},
       "\x90\xB9(\x90\x89\x31)"},  // X÷(X+1)
      {{}, "\x90"},
  };
  for (const Case& c : cases) {
    queue(c.keys);
    queue({ctrl(KEY_EXE), ctrl(KEY_EXIT)});  // EXIT ends an editor that lost the X
    EXPECT_EQ(graph_func_edit_line(KEY_XTHETAT, 0, 1, 0, 1, 0), 0);
    key_flush();
    EXPECT_EQ(text_of(1), c.stored);
  }
  // In r= the key starts the line with θ.
  g_setup_record[SETUP_GRAPH_TYPE] = 1;
  queue({ctrl(KEY_EXE), ctrl(KEY_EXIT)});
  EXPECT_EQ(graph_func_edit_line(KEY_XTHETAT, 0, 1, 0, 4, 0), 0);
  EXPECT_EQ(text_of(4), "\xCE");
}
}  // namespace

namespace {
// COPY of a regression line picks its function in the statistics list.
TEST_F(FuncListTest, StatisticsCopyOfARegressionLine) {
  app("@STAT");
  // The math form: the linear list's moves drop keys typed ahead.
  g_setup_record[SETUP_INPUT_MODE] = 0;
  const BcdReal ab[2] = {num_real_from_text("2"), num_real_from_text("3")};
  queue({ctrl(KEY_DOWN), ctrl(KEY_DOWN), ctrl(KEY_UP), ctrl(KEY_EXE)});
  stat_copy_regression(ab, StatLineLists{});
  EXPECT_EQ(text_of(2),
            "3X\x89"
            "2");
  EXPECT_EQ(graph_func_read_type(2), 264);
  EXPECT_EQ(func(2)[2], 0x08);
  queue({ctrl(KEY_EXIT)});
  stat_copy_regression(ab, StatLineLists{});
  EXPECT_TRUE(func(1).empty());
  EXPECT_EQ(key_queue_count(), 0u);
}
}  // namespace
