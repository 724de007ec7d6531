// Import of memory files: built in the test, written below a fresh storage
// root, read into a fresh main memory.
#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/storage/letters/letters.h"
#include "tests/storage/memfile_fixture.h"

namespace {
const Rec kA{"main", "A", -2, "ABCDEFGH"};
}  // namespace

TEST_F(MemImport, CurrentFileMakesItemsAndFolders) {
  // A list of one value: its count at 8, a word at 12, the value at 16.
  Rec list{"main", "1LIST1", 5, std::string(8, '\0') + std::string("\0\x01\0\0\0\0\0\0", 8) + std::string(12, '\0')};
  ASSERT_EQ(import(memfile('u', {{"DATA", {kA, list, {"ZZ", "B", -2, "WXYZ"}}}})), 0);
  uint8_t type = 0;
  EXPECT_EQ(item("main", "A", &type), "ABCDEFGH");
  EXPECT_EQ(type, 0xD4);
  std::string l = item("main", "1LIST1", &type);
  EXPECT_EQ(type, 0x8A);
  EXPECT_EQ(l.substr(8, 2), std::string("\x01\0", 2));  // the count in memory order
  EXPECT_EQ(item("ZZ", "B"), "WXYZ");
}

// Header faults and records past the end change nothing.
TEST_F(MemImport, DamagedFilesChangeNothing) {
  std::string good = memfile('u', {{"DATA", {kA}}});
  auto with = [&](size_t at, uint8_t inverted) {
    std::string s = good;
    s[at] = static_cast<char>(~inverted);
    return s;
  };
  std::string past = memfile('u', {{"DATA", {kA, {"main", "B", -2, "WXYZ", 400}}}});
  struct Case {
    const char* what;
    std::string bytes;
    int result;
  } cases[] = {
      {"magic", with(0, 'X'), -34},
      {"generation", with(8, 'x'), -34},
      {"byte 12", memfile('b', {{"DATA", {kA}}}).replace(12, 1, 1, static_cast<char>(~0)), -45},
      {"length", good + "?", -44},
      {"check byte", with(14, 0x00), -43},
      {"count 0", memfile('u', {{"DATA", {kA}}}, 0x10000), -44},
      {"record past the end", past, -44},
      {"count beyond the records", memfile('u', {{"DATA", {kA}}}, 2), -44},
      {"short file", good.substr(0, 20), -34},
  };
  std::string before = image();
  for (const auto& c : cases) {
    EXPECT_EQ(import(c.bytes), c.result) << c.what;
    EXPECT_TRUE(image() == before) << c.what;
  }
}

// Files far larger than any memory file: refused from their header, before
// the rest is read (the files are sparse, so nothing large is written).
TEST_F(MemImport, HugeFilesRefusedByTheirHeader) {
  constexpr uint64_t kHuge = 1536ull << 20;
  const std::string good = memfile('u', {{"DATA", {kA}}});
  // A header declaring a length past the storage memory, with its check byte.
  constexpr uint32_t kPastStorage = 20u << 20;
  std::string declared = good.substr(0, 32);
  for (char& c : declared) c = static_cast<char>(~c);
  be(declared, 16, kPastStorage, 4);
  declared[14] = static_cast<char>((kPastStorage & 0xFF) + 0x41);
  for (char& c : declared) c = static_cast<char>(~c);
  struct Case {
    const char* what;
    std::string head;
    uint64_t size;
    int result;
  } cases[] = {
      {"zeros", "", kHuge, -34},
      {"a good header, another length", good, kHuge, -44},
      {"its own length, past the storage memory", declared, kPastStorage, -44},
  };
  const std::string before = image();
  for (const auto& c : cases) {
    put("m.g3m", c.head);
    std::filesystem::resize_file(host("m.g3m"), c.size);
    EXPECT_EQ(sfile_import_memory_file(P("\\\\fls0\\m.g3m").data(), 0, nullptr), c.result) << c.what;
    EXPECT_TRUE(image() == before) << c.what;
  }
}

// A bad size stops the import: the groups before stay, the group that holds
// it is not taken at all.
TEST_F(MemImport, BadSizeStopsAfterEarlierGroups) {
  const Rec bad{"main", "B", -2, "ABCDEF"}, c{"main", "C", -2, "WXYZ"};
  EXPECT_EQ(import(memfile('u', {{"DATA", {kA, bad, c}}})), -4);
  EXPECT_EQ(item("main", "A"), "<absent>");
  EXPECT_EQ(item("main", "B"), "<absent>");
  EXPECT_EQ(item("main", "C"), "<absent>");

  EXPECT_EQ(import(memfile('u', {{"DATA", {kA}}, {"DATA", {bad, c}}})), -4);
  EXPECT_EQ(item("main", "A"), "ABCDEFGH");
  EXPECT_EQ(item("main", "B"), "<absent>");
  EXPECT_EQ(item("main", "C"), "<absent>");
}

// An item the file replaces goes only when the new one fits in its place,
// asked for or not: a record main memory cannot hold leaves the old one.
TEST_F(MemImport, ARecordTooLargeLeavesTheItemItReplaces) {
  // "OLD1" and its table entry give back 24 bytes; 100 are free.
  const struct {
    const char* what;
    const char *group, *folder;
    uint8_t type;
    int8_t kind;
    int ask;  // F1 (replace) answers the question
    uint32_t size;
    int result;
  } cases[] = {
      {"exactly the room of the old one and the free bytes", "DATA", "main", 0xD4, -2, 0, 104, 0},
      {"one word more", "DATA", "main", 0xD4, -2, 0, 108, -4},
      {"a program replaced when asked, exactly", "PROGRAM", "system", 199, 1, 1, 104, 0},
      {"a program replaced when asked, one word more", "PROGRAM", "system", 199, 1, 1, 108, -4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    var_reset_all();
    mm_create_folder(c.folder, nullptr);
    ASSERT_EQ(mm_write_item(c.folder, "A", c.type, 4, "OLD1"), MM_OK);
    ASSERT_EQ(mm_create_folder("@FILL", nullptr), MM_OK);
    ASSERT_EQ(var_create_in_folder("@FILL", "big", mm_free_space() - 100 - kMmItemEntrySize, nullptr), 0);
    ASSERT_EQ(mm_free_space(), 100u);
    const std::string data(c.size, 'n');
    key_flush();
    if (c.ask) key_push_code(KEY_F1, 2);
    EXPECT_EQ(import(memfile('u', {{c.group, {{c.folder, "A", c.kind, data}}}}), c.ask), c.result);
    EXPECT_EQ(item(c.folder, "A"), c.result == 0 ? data : "OLD1");
    EXPECT_EQ(key_queue_count(), 0);
  }
}

TEST_F(MemImport, SetupByGeneration) {
  std::string setup(200, '\0');
  for (int n = 0; n < 200; ++n) setup[n] = static_cast<char>((7 * n + 3) & 0xFF);
  auto group = std::vector<Group>{{"SETUP", {{"$GLOBAL", "SETUP", 0, setup}}}};
  std::memset(g_setup_record, 0xEE, kSetupSize);
  ASSERT_EQ(import(memfile('u', group)), 0);
  EXPECT_EQ(std::memcmp(g_setup_record, setup.data(), kSetupSize), 0);

  std::memset(g_setup_record, 0xEE, kSetupSize);
  ASSERT_EQ(import(memfile('b', group)), 0);
  auto taken = [](int n) {
    return n == 19 || (n >= 23 && n <= 30) || (n >= 32 && n <= 49) || n == 66 || (n >= 78 && n <= 81) ||
           (n >= 83 && n <= 87) || (n >= 91 && n <= 95);
  };
  for (int n = 0; n < 200; ++n) {
    uint8_t want = n == 88 ? 2 : n == 90 ? 1 : taken(n) ? static_cast<uint8_t>(setup[n]) : 0xEE;
    EXPECT_EQ(g_setup_record[n], want) << n;
  }
}

TEST_F(MemImport, LettersTakeTheirBytes) {
  std::string letters(696, '\0');
  for (int i = 0; i < 696; ++i) letters[i] = static_cast<char>(i / 24 + 1);
  ASSERT_EQ(import(memfile('u', {{"ALPHA", {{"$GLOBAL", "ALPHAMEM", 0, letters}}}})), 0);
  uint8_t v[24];
  var_get_letter_raw('B', v);
  EXPECT_EQ(v[0], 2);
  var_get_letter_raw(0xC0, v);  // Ans, the last
  EXPECT_EQ(v[23], 29);
}

// Earlier generations leave out the records this calculator cannot take.
TEST_F(MemImport, OldItemsSkippedByGeneration) {
  Rec clip{"@REV2", "CLIP", -2, "WXYZ"};
  ASSERT_EQ(import(memfile('b', {{"@REV2", {clip}}})), 0);
  EXPECT_EQ(item("@REV2", "CLIP"), "<absent>");
  ASSERT_EQ(import(memfile('u', {{"@REV2", {clip}}})), 0);
  EXPECT_EQ(item("@REV2", "CLIP"), "WXYZ");
}

// Programs are asked for once, at the first that exists.
TEST_F(MemImport, ProgramGroupAsksOnce) {
  std::vector<Group> g{{"PROGRAM",
                        {{"system", "P1", 1, "NEW1"}, {"system", "P2", 1, "NEW2"}, {"system", "P3", 1, "NEW3"}}}};
  struct Case {
    int key;
    int result;
    const char *p1, *p2;
  } cases[] = {{KEY_F6, -13, "OLD1", "<absent>"}, {KEY_AC, 1, "OLD1", "<absent>"}, {KEY_F1, 0, "NEW1", "NEW2"}};
  for (const auto& c : cases) {
    var_reset_all();
    mm_create_folder("system", nullptr);
    ASSERT_EQ(mm_write_item("system", "P1", 199, 4, "OLD1"), MM_OK);
    key_flush();
    key_push_code(c.key, 2);
    EXPECT_EQ(import(memfile('u', g), 1), c.result) << c.key;
    EXPECT_EQ(item("system", "P1"), c.p1) << c.key;
    EXPECT_EQ(item("system", "P2"), c.p2) << c.key;
    EXPECT_EQ(key_queue_count(), 0) << c.key;
  }
}

TEST_F(MemImport, DataLoggerFolderGoesOnSuccess) {
  mm_create_folder("@D-LOG2", nullptr);
  ASSERT_EQ(mm_write_item("@D-LOG2", "X", 212, 4, "LOGS"), MM_OK);
  ASSERT_EQ(import(memfile('u', {{"DATA", {kA}}})), 0);
  uint32_t index;
  EXPECT_NE(mm_find_folder("@D-LOG2", &index), MM_OK);
}

TEST(MemImportRules, NamesCompareOverTheLonger) {
  EXPECT_EQ(sfile_name_equal("AB", "AB"), 0);
  EXPECT_EQ(sfile_name_equal("AB", "ABC"), -1);
  EXPECT_EQ(sfile_name_equal("B", "AB"), 1);
}

// A function's colour comes from the file only for the functions imported
// with it, and only when the colour item exists.
TEST_F(MemImport, ColoursOfImportedFunctionsOnly) {
  ASSERT_EQ(mm_write_item("main", "GCOLOR", 200, 20, std::string(20, '\x01').data()), MM_OK);
  std::string colours(20, '\x07');
  ASSERT_EQ(import(memfile('u', {{"Y=DATA", {{"main", "3", 2, "ABCD"}, {"main", "GCOLOR", 2, colours}}}})), 0);
  std::string c = item("main", "GCOLOR");
  EXPECT_EQ(c[2], 7);
  EXPECT_EQ(c[1], 1);
  EXPECT_EQ(c[3], 1);
}

// A group named by a Memory-manager entry is asked for once, and its
// entry's items are cleared before the file's are written.
TEST_F(MemImport, GroupEntryAskedAndCleared) {
  std::string matrix = std::string(8, '\0') + std::string("\0\x01\0\x01\0\0\0\0", 8) + std::string(12, '\0');
  std::vector<Group> g{{"MAT A", {{"main", "MAT_A", 6, matrix}}}};
  struct Case {
    int key, result;
    uint32_t size;
  } cases[] = {{KEY_AC, 1, 4}, {KEY_F6, -13, 4}, {KEY_F1, 0, 28}};
  for (const auto& c : cases) {
    var_reset_all();
    ASSERT_EQ(mm_write_item("main", "MAT_A", 140, 4, "OLD!"), MM_OK);
    key_flush();
    key_push_code(c.key, 2);
    EXPECT_EQ(import(memfile('u', g), 1), c.result) << c.key;
    EXPECT_EQ(item("main", "MAT_A").size(), c.size) << c.key;
  }
}
