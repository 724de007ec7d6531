// The list in program mode and its password question.
#include "tests/proglist/proglist_fixture.h"

namespace {
using ProgList = ProgListTest;

// B is written before A, so the expected order is not the order of creation. NOTPROG sits in the
// same folder with type 212 and must stay out of the list.
TEST_F(ProgList, TheWindowListsOnlyTheProgramsOfSystem) {
  program("B", "1");
  program("A", "2", 1, "PW");
  ASSERT_EQ(mm_write_item(kPyProgramFolder, "NOTPROG", 212, 8, nullptr), 0);
  pylist_load_window(nullptr, &window_, 1, 1);
  std::vector<std::string> names;
  for (PyListEntry* e = window_.first; e; e = pylist_next(e)) names.emplace_back(e->name);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
  ASSERT_TRUE(window_.first);
  EXPECT_STREQ(window_.first->password, "PW");
  EXPECT_EQ(window_.first->flag, 1) << "the entry carries the mode byte";
}

TEST_F(ProgList, APasswordMustMatchAsWritten) {
  program("A", "2", 0, "PW");
  select("A");
  char buffer[9] = {};
  type({'P', 'X'});
  queue({KEY_EXE, KEY_EXIT});  // mismatch: error 19, then the field starts over
  type({'P', 'W'});
  queue({KEY_EXE});
  EXPECT_EQ(pyapp_program_password_dialog(buffer, window_.selected, 0), 0u);
  EXPECT_STREQ(buffer, "PW");
  EXPECT_TRUE(sink_.saw_part("Mismatch"));
  // Keys left over from the first run would otherwise answer the second dialog.
  drain();
  queue({KEY_EXIT});
  EXPECT_EQ(pyapp_program_password_dialog(buffer, window_.selected, 0), static_cast<uint32_t>(KEY_EXIT));
  // The buffer still held "PW" from the first run, so an empty string shows that EXIT clears it.
  EXPECT_STREQ(buffer, "");
}

TEST_F(ProgList, TheNameSetRefusesOtherBytes) {
  for (const char* ok : {"A", "PROG1", "{~'}", "ABCDEFGH"}) EXPECT_TRUE(pyapp_program_name_valid(ok)) << ok;
  for (const char* bad : {"", "a", "A.B", "A B"}) EXPECT_FALSE(pyapp_program_name_valid(bad)) << bad;
}
}  // namespace

namespace {
constexpr uint16_t kF2 = KEY_F1 + 1;

// The pixels of the mark's place on NEW's name screen (work-area y 24).
std::vector<uint16_t> mark_area() {
  std::vector<uint16_t> px;
  // Row by row, 25 by 19 pixels; disp_get_pixel takes the row before the column.
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 19; ++c) px.push_back(disp_get_pixel(48 + r, 180 + c));
  return px;
}

TEST_F(ProgList, RunPutsBackThePixelsUnderTheBaseMark) {
  queue({KEY_EXIT});
  pyapp_program_new(&window_);
  std::vector<uint16_t> before = mark_area();
  drain();
  // If the second BASE saved the background again, it would save the mark itself, and RUN would
  // put that back.
  queue({kF2, kF2, KEY_F1, KEY_EXIT});  // BASE twice, then RUN
  EXPECT_EQ(pyapp_program_new(&window_), static_cast<uint32_t>(KEY_EXIT));
  EXPECT_EQ(mark_area(), before);
  drain();
  // Without this run, the comparison above would also pass if no mark were drawn at all.
  queue({kF2, KEY_EXIT});
  pyapp_program_new(&window_);
  EXPECT_NE(mark_area(), before) << "the mark is drawn";
}
}  // namespace
