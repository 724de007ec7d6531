// Saving programs as text files and loading them back: the folders a
// failed save made go again, a refused overwrite keeps the file, and a load
// that fails keeps the earlier program.
#include "tests/proglist/proglist_fixture.h"

#include <cerrno>

#include "firmware/screen/video_state.h"
#include "firmware/storage/fls/fls.h"
#include "platform/fault.h"

namespace {
using ProgTransfer = ProgListTest;

TEST_F(ProgTransfer, SaveMakesBothFoldersAndWritesTheText) {
  program("PROG1", "1\x89" "2", 1);
  select("PROG1");
  queue({KEY_EXIT});  // closes "Complete!"
  pyapp_program_save_text(&window_);
  EXPECT_EQ(read_file(root_ / "@MainMem" / "PROGRAM" / "PROG1.txt"), "'ProgramMode:BASE\r\n1+2");
  EXPECT_TRUE(sink_.saw_part("Complete!"));
}

TEST_F(ProgTransfer, XminsZeroDoesNotEndTheSavedText) {
  program("PROG1", std::string("1\x89\x7F\x00\x89\x32", 6));
  select("PROG1");
  queue({KEY_EXIT});
  pyapp_program_save_text(&window_);
  const std::string saved = read_file(root_ / "@MainMem" / "PROGRAM" / "PROG1.txt");
  EXPECT_EQ(saved, "'ProgramMode:RUN\r\n1+Xmin+2");
}

TEST_F(ProgTransfer, AFailedSaveRemovesTheFoldersItMade) {
  program("PROG1", "1\x89" "2");
  select("PROG1");
  // Storage memory full: a file as big as the whole storage memory.
  std::ofstream(root_ / "big.bin").close();
  std::filesystem::resize_file(root_ / "big.bin", kStorageCapacity);
  queue({KEY_EXIT});  // the error 42 box
  pyapp_program_save_text(&window_);
  EXPECT_FALSE(std::filesystem::exists(root_ / "@MainMem"));
  EXPECT_TRUE(sink_.saw_part("Storage Memory"));
}

TEST_F(ProgTransfer, TheOverwriteQuestionDecides) {
  struct Case {
    uint16_t answer;
    std::string expected;
  } cases[] = {{KEY_F6, "old text"}, {KEY_EXIT, "old text"}, {KEY_F1, "'ProgramMode:RUN\r\n1+2"}};
  program("PROG1", "1\x89" "2");
  for (const Case& c : cases) {
    write_file(root_ / "@MainMem" / "PROGRAM" / "PROG1.txt", "old text");
    select("PROG1");
    sink_.texts.clear();
    queue({c.answer, KEY_EXIT});
    pyapp_program_save_text(&window_);
    drain();
    EXPECT_EQ(read_file(root_ / "@MainMem" / "PROGRAM" / "PROG1.txt"), c.expected) << c.answer;
    EXPECT_TRUE(sink_.saw_part("[PROG1.txt]"));
    EXPECT_TRUE(sink_.saw_part("Overwrite OK?"));
  }
}

TEST_F(ProgTransfer, APasswordStopsTheSave) {
  program("PROG1", "1", 0, "PW");
  select("PROG1");
  queue({KEY_EXIT});
  pyapp_program_save_text(&window_);
  EXPECT_FALSE(std::filesystem::exists(root_ / "@MainMem"));
  EXPECT_TRUE(sink_.saw_part("Remove password"));
}

// The overwrite box cuts a long name at 15 bytes between characters: a
// lead byte left there would take the "]" as its second byte.
TEST_F(ProgTransfer, TheOverwriteBoxCutsANameBetweenCharacters) {
  queue({KEY_F6});
  EXPECT_EQ(pyapp_transfer_result_box(4, "ABCDEFGHIJKLMN\xE6\x0A", nullptr, 0), 0);
  EXPECT_TRUE(sink_.saw_part("[ABCDEFGHIJKLMN]"));
}

// The transfers' caption within a byte budget: two-byte characters (é is
// E6 0A) stay whole, and the caption holds 17 of them at most.
TEST(TransferCaption, BudgetsEndBetweenCharacters) {
  struct Case {
    std::string text;
    int bytes;
    std::string want;
  };
  const std::string e = "\xE6\x0A";
  std::string e20;
  for (int i = 0; i < 20; ++i) e20 += e;
  const Case cases[] = {
      {"ABCDEFGHIJKLMNOP", 13, "ABCDEFGHIJKLM"},
      {"ABCDEFGHIJKL" + e + "B", 13, "ABCDEFGHIJKL"},  // é on bytes 12-13
      {"ABCDEFGHIJK" + e + "B", 13, "ABCDEFGHIJK" + e},
      {"AB\xE6", 13, "AB"},  // a lead byte the name ends on
      {e20, kCaptionWhole, e20.substr(0, 34)},
  };
  for (const Case& c : cases) {
    char caption[kTransferNameSize] = "";
    EXPECT_EQ(transfer_caption_add(caption, c.text.c_str(), kCaptionWhole, c.bytes), int(c.want.size()));
    EXPECT_EQ(std::string(caption), c.want) << c.text;
  }
  char caption[kTransferNameSize] = "";
  transfer_caption_add(caption, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF");  // 32 bytes
  transfer_caption_add(caption, (e + e).c_str());
  EXPECT_EQ(std::string(caption), "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF" + e) << "the room ends between characters";
}

// LOAD of "X.txt" from the storage root (the browser's first file).
class ProgLoad : public ProgListTest {
 protected:
  int load(const std::string& file_text) {
    write_file(root_ / "X.txt", file_text);
    queue({KEY_F1, KEY_EXIT, KEY_EXIT, KEY_EXIT});
    int r = pyapp_program_load_text(&window_);
    drain();
    return r;
  }
};

TEST_F(ProgLoad, TheHeaderLineOrTheEarlierProgramSetsTheMode) {
  struct Case {
    const char* text;
    bool earlier_base;
    uint8_t mode;
  } cases[] = {
      {"'ProgramMode:BASE\r\n1+2", false, 1},
      {"'ProgramMode:RUN\r\n1+2", true, 0},
      {"1+2", true, 1},
      {"1+2", false, 0},
  };
  for (const Case& c : cases) {
    mm_delete_item(kPyProgramFolder, "X");
    if (c.earlier_base) program("X", "9", 1);
    EXPECT_EQ(load(c.text), 1) << c.text;
    std::string data = item(kPyProgramFolder, "X");
    ASSERT_GE(data.size(), 16u) << c.text;
    EXPECT_EQ(static_cast<uint8_t>(data[8]), c.mode) << c.text;
    EXPECT_EQ(text_of("X"), "1\x89" "2") << c.text;
    EXPECT_EQ(item("@APLWORK", "X"), "") << "the backup goes after a load";
  }
}

// LOAD clears the bar's title and icons but keeps its colours.
TEST_F(ProgLoad, TheStatusBarKeepsItsColours) {
  uint8_t c1 = 3, c2 = 7;
  disp_status_state(3, 0x303, &c1, &c2);
  EXPECT_EQ(load("1+2"), 1);
  uint8_t a = 0, b = 0;
  EXPECT_EQ(disp_status_state(2, 0, &a, &b), 3u);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 7);
}

TEST_F(ProgLoad, AFailedLoadKeepsTheEarlierProgram) {
  program("X", "9", 1, "PW");
  std::string before = item(kPyProgramFolder, "X");
  // Main memory too small for the new text, big enough for the backup.
  uint32_t leave = 200;
  ASSERT_EQ(mm_write_item("system", "FILL", 0, (mm_free_space() - leave - 64) & ~3u, nullptr), 0);
  std::string big;
  for (int i = 0; i < 200; ++i) big += "1+2:";
  EXPECT_EQ(load(big), 0);
  EXPECT_EQ(mm_find_folder("@APLWORK", nullptr), MM_OK) << "the backup was made";
  EXPECT_EQ(item(kPyProgramFolder, "X"), before);
  EXPECT_EQ(item("@APLWORK", "X"), "");
}

TEST_F(ProgLoad, AFileThatCannotBeReadChangesNothing) {
  program("X", "9", 1);
  std::string before = item(kPyProgramFolder, "X");
  write_file(root_ / "X.txt", "1+2");
  // The disk fails under the reader (file rights would not stop root).
  static int failed_reads;
  failed_reads = 0;
  plat_fault_hook = [](const char* step) { return std::strcmp(step, "read") == 0 ? (++failed_reads, EIO) : 0; };
  queue({KEY_F1, KEY_EXIT, KEY_EXIT});
  EXPECT_EQ(pyapp_program_load_text(&window_), 0);
  plat_fault_hook = nullptr;
  EXPECT_GT(failed_reads, 0) << "the load reached the file";
  EXPECT_EQ(item(kPyProgramFolder, "X"), before);
}
}  // namespace
