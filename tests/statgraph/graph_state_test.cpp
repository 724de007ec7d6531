// The shared graph state: the texts of cell references and ranges, the
// four display options held while a Pie or Bar graph is drawn, and slot 4
// switched on in the stored conditions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/state/sgraph_cell_text.h"
#include "firmware/statgraph/state/sgraph_graph_state.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "registry/message_ids.h"
#include "tests/storage/listitem_fixture.h"

namespace {
// The fixture starts from fresh list storage and then names the folder the kernel state works in.
// Tests build condition records in local byte arrays, pass them to the state functions, and read
// back the setup record, the array or the stored copy.
class GraphState : public ListItemTest {
 protected:
  void SetUp() override {
    ListItemTest::SetUp();
    std::strcpy(g_kern_app_folder, "@STAT");
  }
  // Writes the draw flag and the type as two-byte words, low byte first, so a type must stay below
  // 256. The rest of the record keeps its bytes, and slot 2 begins at 2 * kCondSize.
  static void draw(uint8_t* conds, int slot, uint16_t type) {
    uint8_t* c = conds + kCondSize * slot;
    c[kCondDraw] = 1, c[kCondDraw + 1] = 0, c[kCondType] = static_cast<uint8_t>(type), c[kCondType + 1] = 0;
  }
};

// A reference is {column, row}, so {3, 12} reads C12, and a zero in either member means no cell. A
// single reference then answers 0 with an empty text, while a range still answers 1 and its
// selector picks between "None" and "1".
TEST_F(GraphState, CellTextsNameACellARangeOrNone) {
  struct Case {
    SheetCellRef first, last;
    int selector, answer;
    const char* text;
  } cases[] = {
      {{3, 12}, {0, 0}, -1, 1, "C12"},  // -1: the single reference alone
      {{0, 5}, {0, 0}, -1, 0, ""},     {{2, 0}, {0, 0}, -1, 0, ""}, {{1, 1}, {2, 5}, 1, 1, "A1:B5"},
      {{0, 1}, {2, 5}, 1, 1, "None"},  {{0, 1}, {2, 5}, 0, 1, "1"}, {{26, 999}, {26, 999}, 1, 1, "Z999:Z999"},
  };
  for (const Case& c : cases) {
    char text[16] = {};
    const int answer = c.selector < 0 ? sgraph_cell_ref_text(c.first, text)
                                      : sgraph_cell_range_text(c.first, c.last, c.selector, text);
    EXPECT_EQ(answer, c.answer) << c.text;
    EXPECT_STREQ(text, c.text);
  }
  // Both outputs start with values the calls must overwrite, so an untouched one would show.
  char text[16] = "x";
  int32_t message = -1;
  sgraph_cell_range_text_or_msg(&message, text, {1, 1}, {0, 5});
  EXPECT_EQ(message, MSG_NONE_1400);
  EXPECT_STREQ(text, "");
  // A good range has to clear the message left by the failed call before it.
  sgraph_cell_range_text_or_msg(&message, text, {1, 1}, {2, 5});
  EXPECT_EQ(message, 0);
  EXPECT_STREQ(text, "A1:B5");
}

TEST_F(GraphState, DisplayOptionsReadOneWhileAPieIsDrawnAndComeBackAfter) {
  const unsigned options[] = {28, 29, 30, 33};
  for (unsigned b : options) g_setup_record[b] = 0;
  uint8_t conds[kGcndRecordsSize] = {};
  draw(conds, 2, kSgPie);
  // Second argument 0 saves the options and forces them to 1; 1 puts the saved values back.
  sgraph_hold_display_options(conds, 0);
  for (unsigned b : options) EXPECT_EQ(g_setup_record[b], 1) << b;
  sgraph_hold_display_options(conds, 1);
  for (unsigned b : options) EXPECT_EQ(g_setup_record[b], 0) << b;
  draw(conds, 2, kSgScatter);  // no Pie or Bar: left as they are
  // 2 differs from the forced 1 and from the 0 saved earlier, so either one written by mistake
  // would show.
  g_setup_record[28] = 2;
  sgraph_hold_display_options(conds, 0);
  EXPECT_EQ(g_setup_record[28], 2);
  sgraph_hold_display_options(conds, 1);
  EXPECT_EQ(g_setup_record[28], 2);
}

TEST_F(GraphState, SlotFourIsSwitchedOnInTheCopyAndTheStoredConditions) {
  ASSERT_EQ(var_statgraph_defaults(), 0);
  uint8_t conds[kGcndRecordsSize] = {};
  ASSERT_EQ(var_gcnd_read(conds), 0);
  EXPECT_EQ(sgraph_enable_slot4(conds), 0);
  EXPECT_EQ(sgraph_rec_word(sgraph_cond_of(conds, 4), kCondDraw), 1);
  // A second read into its own buffer checks storage itself, not the copy the call was given.
  uint8_t stored[kGcndRecordsSize] = {};
  ASSERT_EQ(var_gcnd_read(stored), 0);
  EXPECT_EQ(sgraph_rec_word(sgraph_cond_of(stored, 4), kCondDraw), 1);
  draw(conds, 3, kSgBar);
  EXPECT_EQ(sgraph_find_drawn_type(conds, kSgBar), 3);
  EXPECT_EQ(sgraph_find_drawn_type(conds, kSgPie), -1);
  EXPECT_EQ(sgraph_bar_drawn(conds), 1);
  EXPECT_EQ(sgraph_pie_drawn(conds), 0);
}
}  // namespace
