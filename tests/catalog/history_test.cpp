// The History's two lists of six.
#include <vector>

#include "tests/catalog/catalog_fixture.h"

namespace {
using HistoryTest = CatalogTest;

// Message 0 leaves the token as the key for finding a duplicate; any other message becomes the key
// itself.
void put(uint32_t token, uint32_t message = 0) {
  CatalogHistoryRecord r{kCatalogAllMask, message, token, 0, ""};
  catalog_history(CATHIST_PUT, &r, 0);
}

// Reads all six places, newest first. The record is not initialised here, so this relies on READ
// filling it even for an empty place, whose token comes back as 0.
std::vector<uint32_t> tokens() {
  std::vector<uint32_t> out;
  for (int i = 0; i < kCatalogHistorySize; ++i) {
    CatalogHistoryRecord r;
    catalog_history(CATHIST_READ, &r, i);
    out.push_back(r.token);
  }
  return out;
}

TEST_F(HistoryTest, SameCommandTwiceKeepsOneRecordFirst) {
  for (uint32_t t : {0xA1u, 0xA2u, 0xA3u}) put(t);
  // The list is A3, A2, A1 at this point; the repeated A1 moves to the front and the count stays
  // 3.
  put(0xA1);
  EXPECT_EQ(tokens(), (std::vector<uint32_t>{0xA1, 0xA3, 0xA2, 0, 0, 0}));
  EXPECT_EQ(catalog_history(CATHIST_COUNT, nullptr, 0), 3);
}

TEST_F(HistoryTest, SeventhPushesOldestOut) {
  for (uint32_t t = 1; t <= 7; ++t) put(0x100 + t);
  EXPECT_EQ(tokens(), (std::vector<uint32_t>{0x107, 0x106, 0x105, 0x104, 0x103, 0x102}));
  // Filled with nonzero values so that the zero token below must come from the call.
  CatalogHistoryRecord r{1, 1, 1, 1, "x"};
  EXPECT_EQ(catalog_history(CATHIST_READ, &r, 6), 0);  // past the end: an empty record
  EXPECT_EQ(r.token, 0u);
}

TEST_F(HistoryTest, RecordsWithAMessageMatchByMessage) {
  put(0x200, 2383);
  put(0x201);
  // Leaves 0x999, 0x201. The next put then adds a second 0x201 instead of moving the first.
  put(0x999, 2383);  // the same message: moves up and is replaced
  put(0x201, 5);     // a message: not the same as 0x201 without one
  EXPECT_EQ(tokens(), (std::vector<uint32_t>{0x201, 0x999, 0x201, 0, 0, 0}));
}

TEST_F(HistoryTest, ExaminationListApart) {
  put(0xA1);
  // The exam state selects the list that each history call works on, so switching back shows
  // whether the normal list was left alone.
  host_exam_state = EXAM_ON;
  EXPECT_EQ(catalog_history(CATHIST_COUNT, nullptr, 0), 0);
  put(0xB1);
  EXPECT_EQ(tokens()[0], 0xB1u);
  catalog_history(CATHIST_CLEAR_EXAM, nullptr, 0);
  EXPECT_EQ(catalog_history(CATHIST_COUNT, nullptr, 0), 0);
  host_exam_state = EXAM_NORMAL;
  EXPECT_EQ(tokens()[0], 0xA1u);
  catalog_history(CATHIST_CLEAR, nullptr, 0);
  EXPECT_EQ(catalog_history(CATHIST_COUNT, nullptr, 0), 0);
}

TEST_F(HistoryTest, TakingFromTheListFillsTheHistoryOfTheMode) {
  queue({'A', 'X', KEY_EXE});
  EXPECT_EQ(catalog_run(0), 0xF7D2u);
  host_exam_state = EXAM_ON;
  // AX alone stops at 0xF7D2, so the longer word is typed to reach another record.
  queue({'A', 'X', 'E', 'S', 'O', 'N', KEY_EXE});
  EXPECT_EQ(catalog_run(0), 0xF7C2u);
  EXPECT_EQ(tokens()[0], 0xF7C2u);
  EXPECT_EQ(catalog_history(CATHIST_COUNT, nullptr, 0), 1);
  host_exam_state = EXAM_NORMAL;
  EXPECT_EQ(tokens()[0], 0xF7D2u);
  EXPECT_EQ(catalog_history(CATHIST_COUNT, nullptr, 0), 1);
}
}  // namespace

// The kernel's main-memory reset reaches the CATALOG's own clear, not a stand-in.
TEST_F(HistoryTest, KernelResetClearsBothLists) {
  put(0xA1);
  host_exam_state = EXAM_ON;
  put(0xB1);
  // Called once, in the exam state, yet it must empty both lists; COUNT sees one list at a time,
  // hence the check in each state.
  catalog_history_clear();
  EXPECT_EQ(catalog_history(CATHIST_COUNT, nullptr, 0), 0);
  host_exam_state = EXAM_NORMAL;
  EXPECT_EQ(catalog_history(CATHIST_COUNT, nullptr, 0), 0);
}
