// The function-memory dialog: the list and its wrap, the number popups,
// storing, recalling and the fn token.
#include <string>

#include "firmware/graph/fmem/fmem.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "tests/graph/funclist_fixture.h"
#include "tests/support/text_sink.h"

namespace {
// Runs the function-memory popups without a screen or keyboard: the keys are queued first, then
// the call consumes them and returns its ending code. Twenty memories are stored before each test,
// one letter each from A for memory 1 to T for memory 20, so a letter in a text or list row tells
// which memory was used. A sink records the drawn texts, from which the visible part of the list
// is read back. The queued keys must carry a popup to its end, because a popup that waits for more
// would block.
class FmemTest : public FuncListTest {
 protected:
  void SetUp() override {
    FuncListTest::SetUp();
    // Set after the base SetUp, which itself clears the sink.
    host_set_sink(&sink);
    for (int k = 1; k <= 20; ++k) {
      const std::string t(1, static_cast<char>('A' + k - 1));
      ASSERT_LE(var_fmem_store(static_cast<uint8_t>(k), t.c_str()), 2);
    }
  }
  void TearDown() override {
    // The sink is a member of the fixture, so the host must let go of it before it is destroyed.
    host_set_sink(nullptr);
    FuncListTest::TearDown();
  }
  // The text of list row 1 at the last draw: the memory it shows.
  std::string first_row() const {
    // Rows of all draws since the last clear pile up here; a draw adds six, so the sixth from the
    // end is the top row of the latest one.
    std::vector<std::string> rows;
    for (const auto& t : sink.texts)
      if (t.find(':') != std::string::npos && (t.rfind(" f", 0) == 0 || t.rfind("f", 0) == 0)) rows.push_back(t);
    return rows.size() >= 6 ? rows[rows.size() - 6] : "";
  }
  TextSink sink;
};

TEST_F(FmemTest, ListWrapsBetween15And1) {
  queue({ctrl(KEY_DOWN), ctrl(KEY_EXIT)});
  EXPECT_EQ(popup_func_memory_list(15), -2);
  EXPECT_EQ(first_row(), " f?:A");
  sink.clear();
  // The digit must leave the list at 1, so that UP wraps to 15, the last start that fills six rows
  // (15 to 20, O to T).
  queue({chr('1'), ctrl(KEY_UP), ctrl(KEY_QUIT)});
  EXPECT_EQ(popup_func_memory_list(1), -1);
  EXPECT_EQ(first_row(), "f??:O");
  const struct {
    uint32_t key;
    int result;
  } keys[] = {{KEY_F1, -3}, {31001, -3}, {30010, -4}, {31007, -4}, {30011, -5}};
  for (const auto& k : keys) {
    queue({ctrl(k.key)});
    EXPECT_EQ(popup_func_memory_list(1), k.result) << k.key;
  }
}

TEST_F(FmemTest, NumberPopupsAskAgainOutOfRange) {
  int n = 0;
  // 0 and 21 lie just outside 1 to 20. The EXIT after each closes the refusal and not the number
  // popup, or the result would be -2 instead of 0.
  queue({chr('0'), ctrl(KEY_EXE), ctrl(KEY_EXIT), chr('2'), chr('1'), ctrl(KEY_EXE), ctrl(KEY_EXIT), chr('5'),
         ctrl(KEY_EXE)});
  EXPECT_EQ(popup_ask_memory_number(&n), 0);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(key_queue_count(), 0u);
  queue({ctrl(KEY_EXIT)});
  n = 0;
  EXPECT_EQ(popup_ask_recall_number(&n), -2);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(popup_depth(), -1);
}

TEST_F(FmemTest, StoreOpensTheListAtItsMemory) {
  char text[256] = "XYZ";
  int cursor = 3;
  queue({chr('1'), chr('8'), ctrl(KEY_EXE), ctrl(KEY_EXIT)});
  EXPECT_EQ(popup_func_memory(FMEM_STORE, text, &cursor, 255), -2);
  EXPECT_EQ(first_row(), "f??:O");  // memories 15..20
  EXPECT_EQ(std::string(static_cast<const char*>(hnd_to_ptr(var_fmem_find(18))), 3), "XYZ");
  EXPECT_STREQ(text, "XYZ");
}

TEST_F(FmemTest, RecallAndTheFnToken) {
  char text[256] = "12";
  int cursor = 1;
  queue({chr('3'), ctrl(KEY_EXE)});
  EXPECT_EQ(popup_func_memory(FMEM_RECALL, text, &cursor, 255), 0);
  // C goes in at cursor 1, between the digits, and the cursor moves past it to 2.
  EXPECT_STREQ(text, "1C2");
  EXPECT_EQ(cursor, 2);
  queue({ctrl(30011)});
  EXPECT_EQ(popup_func_memory(31000, text, &cursor, 255), -5);
  // The literal is split because a hex escape would also take the 2 after it as a digit.
  EXPECT_STREQ(text,
               "1C\xF9\x1B"
               "2");
  // The list's recall leads on to the number popup.
  queue({ctrl(30010), chr('4'), ctrl(KEY_EXE)});
  EXPECT_EQ(popup_func_memory(FMEM_LIST, text, &cursor, 255), 0);
  EXPECT_STREQ(text,
               "1C\xF9\x1B"
               "D2");
}

TEST_F(FmemTest, RecallThatDoesNotFitChangesNothing) {
  // The array has room for more, so it is the limit of 4 passed below that refuses the fifth byte.
  char text[8] = "1234";
  int cursor = 4;
  queue({chr('2'), ctrl(KEY_EXE), ctrl(KEY_EXIT)});  // the last key closes "Memory ERROR"
  EXPECT_EQ(popup_func_memory(FMEM_RECALL, text, &cursor, 4), 0);
  EXPECT_STREQ(text, "1234");
  EXPECT_TRUE(sink.saw_part("Memory ERROR"));
  EXPECT_EQ(key_queue_count(), 0u);
}

TEST_F(FmemTest, AdaptersOfTheTableEditors) {
  char text[256] = "";
  int cursor = 0;
  queue({ctrl(30011)});
  EXPECT_EQ(fmem_popup_input(31000, text, &cursor, 255), -5);
  EXPECT_STREQ(text, "\xF9\x1B");
  queue({chr('6'), ctrl(KEY_EXE)});
  // No list key is queued here: 31007 goes straight to the number popup, while 31000 opens the
  // list.
  EXPECT_EQ(fmem_popup_input(31007, text, &cursor, 255), 0);
  EXPECT_STREQ(text,
               "\xF9\x1B"
               "F");
  queue({ctrl(30011)});
  EXPECT_EQ(fmem_recall_popup(), -5);
  queue({ctrl(KEY_QUIT)});
  EXPECT_EQ(fmem_recall_popup(), -1);
}
}  // namespace
