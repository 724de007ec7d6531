// The notebook's loop helpers in process: the storage-space warning at its
// threshold, the keys that continue from the answer above, and the rule
// that keeps the cursor's row in the view.
#include <gtest/gtest.h>

#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/noterra/app/notr_app.h"
#include "firmware/noterra/appstrip/notr_appstrip.h"
#include "firmware/noterra/doccmd/notr_doccmd.h"
#include "firmware/noterra/lineedit/notr_lineedit.h"
#include "firmware/noterra/pack/notr_pack.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/storage/appfolders/appfolders.h"
#include "firmware/storage/fls/fls.h"
#include "host/core/key_queue.h"
#include "tests/noterra/notr_fixture.h"
#include "tests/support/temp_storage.h"

namespace {
uint32_t g_free = 0;
int g_free_result = 0;
int fake_free_space(uint32_t* out) {
  *out = g_free;
  return g_free_result;
}

class NotrStorageSpace : public NotrFixture {
 protected:
  void SetUp() override {
    NotrFixture::SetUp();
    msg_set_language(0);
    key_flush();
    g_key_playback = 1;
    saved_ = g_notr_free_space;
    g_notr_free_space = fake_free_space;
    // Every case starts with room to spare: a failed query left by an
    // earlier case would put the Memory ERROR box, which waits for a key,
    // into the next case's save.
    g_free = 1000000;
    g_free_result = 0;
    const std::vector<StorageUnit> path = fls_path_from_text("\\\\fls0\\DOC.g3e");
    for (size_t k = 0; k < path.size() && k + 1 < kNotrPathUnits; ++k) g_notr_state.doc_path[k] = path[k];
  }
  void TearDown() override {
    g_notr_free_space = saved_;
    g_key_playback = 0;
    key_flush();
  }
  int (*saved_)(uint32_t*) = nullptr;
};

TEST_F(NotrStorageSpace, WarnsBelowTheSizeOfMainMemory) {
  struct Case {
    uint32_t free;
    int result;
    uint32_t answer;
  };
  const Case cases[] = {
      {64048, 0, KEY_EXE},
      {64047, 0, KEY_EXIT},  // after the warning
      {1000000, 0, KEY_EXE},
      {0, -1, KEY_EXIT},  // the query failed: error box 4
  };
  for (const Case& c : cases) {
    key_flush();
    key_push_code(KEY_EXIT, 2);
    g_free = c.free;
    g_free_result = c.result;
    EXPECT_EQ(notr_check_storage_space(), c.answer) << c.free;
  }
}

TEST(NotrKeyTakesAns, OperatorsAndConversionsContinueNumbersDoNot) {
  const std::pair<uint32_t, int> cases[] = {
      {0x89, 1}, {0x99, 1}, {0xA9, 1}, {0xB9, 1}, {0xA8, 1},   {0x8B, 1},   {0x0E, 1},
      {0x01, 1}, {0x0B, 1}, {'=', 1},  {'<', 1},  {0x7F54, 1}, {0xF901, 1}, {0xF907, 1},
      {'1', 0},  {'A', 0},  {0xC0, 0}, {0x0C, 0}, {0x7F51, 0}, {0xF908, 0}, {0x10000, 0},
  };
  for (const auto& [key, want] : cases) EXPECT_EQ(notr_key_takes_ans(key), want) << std::hex << key;
}

TEST(NotrFollowCursorRow, KeepsTheRowInsideTheView) {
  struct Case {
    uint8_t kind;
    int y, height, row;
    int want_y;
  };
  const Case cases[] = {
      {kNotrKindLine, 0, 24, -24, 24},     // above the view
      {kNotrKindLine, 0, 200, 168, -24},   // below row 144
      {kNotrKindLine, -10, 24, 30, -10},   // inside: no move
      {kNotrKindCalc, -20, 48, 10, 0},     // near the top: back to 0
      {kNotrKindCalc, -60, 48, 10, -35},   // 25 rows down
      {kNotrKindCalc, 150, 48, 130, 124},  // overhang of 30: 26 up
      {kNotrKindCalc, 140, 48, 130, 120},  // overhang of 20: the bottom on row 168
  };
  for (const Case& c : cases) {
    g_notr_state.cur_strip_y = c.y;
    g_notr_cursor_view_row = c.row;
    const int moved = notr_follow_cursor_row(c.kind, c.height);
    EXPECT_EQ(g_notr_state.cur_strip_y, c.want_y) << c.y << " " << c.row;
    EXPECT_EQ(moved, c.want_y != c.y ? 1 : 0);
  }
}
// The list editor sets the status indicator and settings of its own; the
// document gets its status word, shift state and insert mode back.
int fake_list_editor() {
  uint8_t white = 7;
  kglue_status_state(3, 0x303, &white, &white);
  setup_set_shift_state(SHIFT_ALPHA_LOCK);
  g_setup_record[SETUP_INSERT] = 1;
  return 30029;
}

TEST_F(NotrFixture, ListEditorKeepsTheDocumentsStatusWord) {
  const NotrTableEditors saved = g_notr_table_editors;
  g_notr_table_editors.list_editor = fake_list_editor;
  uint8_t cyan = 3, white = 7;
  kglue_status_state(3, 891, &cyan, &white);
  setup_set_shift_state(SHIFT_SHIFT);
  g_setup_record[SETUP_INSERT] = 1;
  EXPECT_EQ(notr_open_table_editor(18), 30029u);
  uint8_t first = 0, second = 0;
  EXPECT_EQ(kglue_status_state(2, 0, &first, &second), 891u);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, 7);
  EXPECT_EQ(setup_shift_state(), SHIFT_SHIFT);
  EXPECT_EQ(g_setup_record[SETUP_INSERT], 1);
  EXPECT_EQ(g_notr_state.modified, 1);
  g_notr_table_editors = saved;
  setup_set_shift_state(SHIFT_NONE);
}
// An edit that makes the document afresh (Delete All, removing the last
// lines) is still to be saved: leaving asks, and the save writes.
TEST_F(NotrStorageSpace, DocumentMadeAfreshByAnEditIsStillToBeSaved) {
  ASSERT_EQ(notr_open_document("NOTR1"), KEY_REDISPLAY);
  ASSERT_EQ(insert_text(2, "OLD"), 1);
  g_notr_state.modified = 0;
  key_push_code(KEY_F1, 2);  // Delete All's question
  notr_loop_handler(9)(g_notr_loop);
  EXPECT_EQ(g_notr_state.strip_count, 2);
  EXPECT_EQ(strips(item("@NOTR", "NOTR1"))[1], Bytes(4, 0));
  EXPECT_EQ(g_notr_state.modified, 1);
  key_push_code(KEY_F1, 2);  // the question on leaving
  EXPECT_EQ(notr_ask_save(), 1u);

  ASSERT_EQ(insert_text(2, "OLD"), 1);
  g_notr_state.modified = 0;
  notr_remove_strip(1);
  notr_remove_strip(1);  // the last line: the document starts afresh
  EXPECT_EQ(g_notr_state.strip_count, 2);
  EXPECT_EQ(strips(item("@NOTR", "NOTR1"))[1], Bytes(4, 0));
  EXPECT_EQ(g_notr_state.modified, 1);
  // Opening still starts unchanged.
  EXPECT_EQ(notr_open_document("NOTR1"), kNotrOpenExisting);
  EXPECT_EQ(g_notr_state.modified, 0);
}

// Delete All followed to the file: the emptied document is what the saved
// file gives back when the notebook takes it in again.
TEST_F(NotrStorageSpace, DeleteAllReachesTheReloadedFile) {
  std::filesystem::path docs, root;
  make_temp_storage("notrdelall", &docs, &root);
  const std::vector<StorageUnit> path = fls_path_from_text("\\\\fls0\\DOC.g3e");
  if (g_notr_work_slot == 0) g_notr_work_slot = mm_reserve_top_block();
  const auto reload = [&] {
    var_app_folder_reset(16384);
    MmItemInfo gone;
    EXPECT_NE(mm_find_item("@NOTR", "NOTR1", &gone), MM_OK);  // only the file can bring it back
    EXPECT_EQ(sfile_unpack(path.data(), 16384, 0), 0u);
    EXPECT_EQ(notr_open_document("NOTR1"), kNotrOpenExisting);
  };
  ASSERT_EQ(notr_open_document("NOTR1"), KEY_REDISPLAY);
  ASSERT_EQ(insert_text(2, "OLD"), 1);
  ASSERT_EQ(notr_save_document(kNotrSave), 1u);
  reload();
  ASSERT_EQ(g_notr_state.strip_count, 3);  // the OLD line came back

  key_push_code(KEY_F1, 2);  // Delete All's question
  notr_loop_handler(9)(g_notr_loop);
  ASSERT_EQ(g_notr_state.modified, 1);
  ASSERT_EQ(notr_save_document(kNotrSave), 1u);
  reload();
  EXPECT_EQ(g_notr_state.strip_count, 2);
  const std::vector<Bytes> after = strips(item("@NOTR", "NOTR1"));
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[1], Bytes(4, 0));
  EXPECT_EQ(g_notr_state.modified, 0);
  std::filesystem::remove_all(docs);
}
}  // namespace
