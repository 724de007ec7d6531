// The Noterra packs: the pack length, the round trips through the strip's
// data, "EDIT_PAC" and a document file with file strips, the first start of
// a strip, an earlier model's strip data, and documents that are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/items/graph_item.h"
#include "firmware/graph/state/graph_colors.h"
#include "firmware/graph/tablerange/table_range.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/storage/appfolders/appfolders.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"
#include "tests/noterra/strip_document.h"
#include "tests/storage/fls_fixture.h"

namespace {
const std::string kDoc = "\\\\fls0\\DOC.g3e";

// A folder's region with its item count and flags word; "-" when missing.
std::string folder_state(const char* folder) {
  uint32_t index = 0, start = 0, length = 0;
  if (mm_find_folder(folder, &index) != MM_OK || !sfile_folder_region_at(index, &start, &length)) return "-";
  const uint8_t* entry = mm_area() + mm_folder_entry_offset(index);
  return std::string(reinterpret_cast<const char*>(entry + 12), 4) +
         std::string(reinterpret_cast<const char*>(mm_area() + start), length);
}

// The whole image but the four words every change sets and the work buffer.
std::string image() {
  std::string all(reinterpret_cast<const char*>(mm_area()), kMmSize);
  all.replace(kMmCacheWords, 16, 16, '\0');
  if (const uint8_t* work = pack_work_buffer_at(g_notr_work_slot))
    all.replace(static_cast<size_t>(work - mm_area()), kMmTopBlockSize, kMmTopBlockSize, '\0');
  return all;
}

class NotrPack : public StorageRoot {
 protected:
  void SetUp() override {
    StorageRoot::SetUp();
    ASSERT_EQ(var_reset_all(), 0);
    g_notr_state = {};  // no document open
    g_notr_work_slot = mm_reserve_top_block();
    ASSERT_NE(g_notr_work_slot, 0u);
  }
  void TearDown() override {
    g_notr_state = {};
    g_notr_work_slot = 0;
    StorageRoot::TearDown();
  }
  uint32_t save(const std::string& path = kDoc, uint32_t heap = 0) {
    return sfile_save_notr_document(P(path).data(), kPackModeFile, P("").data(), heap);
  }
  uint32_t unpack_file(const std::string& path = kDoc) { return sfile_unpack(P(path).data(), kPackModeFile, 1); }
  uint32_t size_only(uint32_t mode) { return sfile_pack(P(kDoc).data(), mode, 1, P("").data(), 0); }
  // The user's world: an item in "main" and a folder of its own.
  static void make_world() {
    ASSERT_EQ(var_create_in_folder("main", "A", 8, "ABCDEFGH"), 0);
    ASSERT_EQ(mm_create_folder("ZZ", nullptr), MM_OK);
    ASSERT_EQ(var_create_in_folder("ZZ", "B", 12, "123456789ABC"), 0);
  }
};

TEST_F(NotrPack, TotalLengthIsHeadersStateAndTheListedRegions) {
  uint32_t before = size_only(kPackModeFile);
  // Three folders whose regions are 100, 200 and 300 bytes.
  const char* names[] = {"F1", "F2", "F3"};
  for (int k = 0; k < 3; ++k) {
    ASSERT_EQ(mm_create_folder(names[k], nullptr), MM_OK);
    std::string data(80 + 100 * k, 'x');
    ASSERT_EQ(mm_write_item(names[k], "D", 0xCE, static_cast<uint32_t>(data.size()), data.data()), MM_OK);
    uint32_t length = 0, count = 0;
    ASSERT_EQ(sfile_folder_region(names[k], &length, &count), 0u);
    EXPECT_EQ(length, 100u * (k + 1));
  }
  uint32_t after = size_only(kPackModeFile);
  EXPECT_EQ(after - before, 3 * 16 + 600u);
  // With 60 bytes of state records (no letters, 12 SETUP bytes set) and
  // nothing else listed: 16 x 4 + 60 + 600, and 32 more for a file.
  var_clear_all_letters();
  std::memset(g_setup_record, 0, kSetupSize);
  for (int i = 0; i < 12; ++i) g_setup_record[i] = 1;
  EXPECT_EQ(size_only(kPackModeStrip), 724u);
  EXPECT_EQ(size_only(kPackModeEditor), 724u);
  after = size_only(kPackModeFile);
  EXPECT_EQ(after, 756u);
  // T is exactly what a save writes.
  ASSERT_EQ(save(), 0u);
  EXPECT_EQ(get("DOC.g3e").size(), after);
}

TEST_F(NotrPack, SizeOnlyChangesNothing) {
  make_world();
  ASSERT_EQ(var_mat_create(kMatSimlResult, 2, 2, 1), 0);
  std::string was = image();
  for (uint32_t mode : {kPackModeFile, kPackModeStrip, kPackModeEditor}) {
    EXPECT_GT(size_only(mode), 16u) << mode;
    EXPECT_TRUE(image() == was) << mode;
  }
}

TEST_F(NotrPack, StripDataRoundTrip) {
  ASSERT_TRUE(StripDocument::make(kStripStarted));
  make_world();
  std::string main = folder_state("main"), zz = folder_state("ZZ");
  const uint32_t tail_at = StripDocument::data_offset(1);
  uint32_t total = size_only(kPackModeStrip);
  ASSERT_EQ(sfile_pack(nullptr, kPackModeStrip, 0, nullptr, 0), 0u);
  EXPECT_EQ(mm_folder_count(1), 0u);   // "main" emptied ...
  EXPECT_EQ(folder_state("ZZ"), "-");  // ... and the user's folder gone
  std::vector<uint8_t> data = StripDocument::strip_data();
  ASSERT_EQ(data.size(), 4 + total);
  EXPECT_EQ(StripDocument::text(1), "TAIL");  // the strip behind moved by the pack
  EXPECT_EQ(StripDocument::data_offset(1), tail_at + total);
  EXPECT_EQ(mm_find_item("@NOTR", "PACKDUMY", nullptr), MM_NO_ITEM);

  ASSERT_EQ(sfile_unpack(nullptr, kPackModeStrip, 1), 0u);
  EXPECT_EQ(folder_state("main"), main);
  EXPECT_EQ(folder_state("ZZ"), zz);
  EXPECT_EQ(StripDocument::strip_data().size(), 4u);
  EXPECT_EQ(StripDocument::text(1), "TAIL");
  EXPECT_EQ(StripDocument::data_offset(1), tail_at);
}

TEST_F(NotrPack, EditorRoundTripThroughEditPac) {
  make_world();
  std::string main = folder_state("main"), zz = folder_state("ZZ");
  uint32_t total = size_only(kPackModeEditor);
  ASSERT_EQ(sfile_pack(nullptr, kPackModeEditor, 0, nullptr, 0), 0u);
  uint32_t size = 0;
  ASSERT_EQ(var_find_named("@NOTR", "EDIT_PAC", &size), 0);
  EXPECT_EQ(size, total);
  EXPECT_EQ(mm_find_item("@NOTR", "PACKDUMY", nullptr), MM_OK);
  EXPECT_EQ(folder_state("ZZ"), "-");

  ASSERT_EQ(sfile_unpack(nullptr, kPackModeEditor, 1), 0u);
  EXPECT_EQ(mm_find_item("@NOTR", "EDIT_PAC", nullptr), MM_NO_ITEM);
  EXPECT_EQ(folder_state("main"), main);
  EXPECT_EQ(folder_state("ZZ"), zz);
}

TEST_F(NotrPack, FirstStripStartResetsAndLooksForNoPack) {
  ASSERT_TRUE(StripDocument::make(0));
  g_setup_record[20] = 0x5A;
  uint8_t seven[kLetterValueSize] = {0x10, 0x01, 0x70};
  ASSERT_EQ(var_store_letter('A', seven), 0);
  ASSERT_EQ(var_store_letter(0xC0, seven), 0);
  ASSERT_EQ(sfile_unpack(nullptr, kPackModeStrip, 1), 0u);
  EXPECT_EQ(g_setup_record[20], setup_default_byte(20));
  uint8_t value[kLetterValueSize];
  for (uint8_t letter : {uint8_t{'A'}, uint8_t{0xC0}}) {
    ASSERT_EQ(var_get_letter_raw(letter, value), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(value), sizeof value), std::string(sizeof value, '\0'));
  }
  std::vector<uint8_t> data = StripDocument::strip_data();
  ASSERT_EQ(data.size(), 4u);
  uint32_t word;
  std::memcpy(&word, data.data(), 4);
  EXPECT_EQ(word, kStripStarted);
  EXPECT_EQ(StripDocument::text(1), "TAIL");
}

TEST_F(NotrPack, EarlierModelStripDataIsConverted) {
  ASSERT_TRUE(StripDocument::make(kStripStarted));
  uint8_t window[kViewWindowSize] = {};
  BcdReal three, one;
  num_from_int16(&three, 3);
  num_from_int16(&one, 1);
  std::memcpy(window + 36, &three, 12);
  ASSERT_EQ(var_vmem_store(1, window), 0);
  ASSERT_EQ(var_gmem_store(1), 0);
  ASSERT_EQ(sfile_pack(nullptr, kPackModeStrip, 0, nullptr, 0), 0u);
  *StripDocument::own_model_byte() = 0;  // an earlier model made these data

  ASSERT_EQ(sfile_unpack(nullptr, kPackModeStrip, 1), 0u);
  EXPECT_EQ(*StripDocument::own_model_byte(), 1);
  ASSERT_EQ(var_vmem_read(1, window), 0);
  BcdReal xdot;
  std::memcpy(&xdot, window + 36, 12);
  EXPECT_EQ(num_compare3(&xdot, &one), 1);  // 3 / 3
  EXPECT_NE(var_find_named("@GRAPH", "GMEM1", nullptr), 0);
}

TEST_F(NotrPack, FileStripsTravelWithTheDocument) {
  ASSERT_TRUE(StripDocument::make(0));
  // A record's length counts the own file's length word: a file holds 4
  // bytes less from 208 on, and the document takes 4 zero bytes after them.
  const std::string word(4, '\0');
  std::string one = std::string(296, '1') + word, two = std::string(149996, '2') + word;
  two[0] = 'S';
  put("S1.bin", std::string(208, 'h') + one.substr(0, 296));
  put("S2.bin", std::string(208, 'h') + two.substr(0, 149996));
  ASSERT_TRUE(StripDocument::add_file_strip("\\\\fls0\\S1.bin", 300));     // strip 2
  ASSERT_TRUE(StripDocument::add_file_strip("\\\\fls0\\S2.bin", 150000));  // strip 3

  // First save: each strip's data from its own file, behind T.
  uint32_t t = size_only(kPackModeFile);
  ASSERT_EQ(save(), 0u);
  std::string doc = get("DOC.g3e");
  ASSERT_EQ(doc.size(), t + 150300);
  EXPECT_EQ(doc.substr(t), one + two);
  EXPECT_EQ(StripDocument::state(2), 1);
  EXPECT_EQ(StripDocument::field32(3, kFileStripNewAt), 300u);
  EXPECT_EQ(StripDocument::field32(3, kFileStripOldAt), 300u);

  // Saved again over itself with a longer pack: the data come from the old
  // document (the strips' own files are gone), in heap-sized pieces.
  std::filesystem::remove(host("S1.bin"));
  std::filesystem::remove(host("S2.bin"));
  make_world();
  uint32_t t2 = size_only(kPackModeFile);
  ASSERT_GT(t2, t);
  ASSERT_EQ(save(kDoc, 1), 0u);
  doc = get("DOC.g3e");
  EXPECT_EQ(doc.size(), t2 + 150300);
  EXPECT_EQ(doc.substr(t2), one + two);
  EXPECT_EQ(StripDocument::state(3), 2);

  // A save that fails part-way keeps the old document whole.
  uint16_t never = 0;
  std::memcpy(notr_strip_address(2) + kFileStripState, &never, 2);
  const auto records = std::make_pair(StripDocument::record(2), StripDocument::record(3));
  ASSERT_EQ(var_create_in_folder("main", "C", 4, "CCCC"), 0);
  EXPECT_EQ(save(), 4u);
  EXPECT_EQ(get("DOC.g3e"), doc);
  EXPECT_EQ(std::make_pair(StripDocument::record(2), StripDocument::record(3)), records);
  for (const auto& name : find_all("\\\\fls0\\*"))
    EXPECT_TRUE(name == ".:8" || name == "..:9" || name.rfind("DOC.g3e:", 0) == 0) << name;  // nothing left over
}

TEST_F(NotrPack, DocumentRoundTripAndRefusals) {
  make_world();
  std::string main = folder_state("main"), zz = folder_state("ZZ");
  ASSERT_EQ(save(), 0u);
  std::string doc = get("DOC.g3e");
  ASSERT_EQ(var_app_folder_reset(kPackModeFile), 0);
  ASSERT_EQ(unpack_file(), 0u);
  EXPECT_EQ(folder_state("main"), main);
  EXPECT_EQ(folder_state("ZZ"), zz);

  // An earlier model's name: version 0x0200 and "Pakc" in the file.
  ASSERT_EQ(save("\\\\fls0\\OLD.g2e"), 0u);
  EXPECT_EQ(get("OLD.g2e").substr(42, 6), std::string("\x02\x00Pakc", 6));

  auto uint32_be = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
  uint32_t state_length = static_cast<uint8_t>(doc[36]) << 24 | static_cast<uint8_t>(doc[37]) << 16 |
                          static_cast<uint8_t>(doc[38]) << 8 | static_cast<uint8_t>(doc[39]);
  std::string cut = doc.substr(0, doc.size() - 8);
  for (int i = 0; i < 4; ++i) cut[16 + i] = static_cast<char>(~uint32_be(static_cast<uint32_t>(cut.size()))[i]);
  std::string odd_region = doc;
  odd_region[48 + state_length + 15] ^= 1;  // the first folder's P no longer a multiple of 4
  std::string short_header = doc.substr(0, 20);
  struct Case {
    const char* what;
    std::string bytes;
    uint32_t result;
  } cases[] = {
      {"version 0x0500", doc, 36},
      {"type 0x48", doc, 43},
      {"cut by 8", cut, 43},
      {"odd region size", odd_region, 43},
      {"shorter than a header", short_header, 43},
  };
  cases[0].bytes[42] = 0x05;
  cases[1].bytes[8] = static_cast<char>(~0x48);
  for (const Case& c : cases) {
    put("BAD.g3e", c.bytes);
    ASSERT_EQ(var_app_folder_reset(kPackModeFile), 0);
    std::string was = image();
    EXPECT_EQ(unpack_file("\\\\fls0\\BAD.g3e"), c.result) << c.what;
    EXPECT_TRUE(image() == was) << c.what;
  }

  // A missing document: a first start, SETUP byte 83 cleared.
  g_setup_record[83] = 1;
  EXPECT_EQ(unpack_file("\\\\fls0\\NONE.g3e"), 0u);
  EXPECT_EQ(g_setup_record[83], 0);
}

TEST_F(NotrPack, StorageResultsToErrorCodes) {
  struct {
    int storage;
    uint32_t code;
  } cases[] = {{0, 0}, {FLS_EXISTS, 0}, {FLS_WRITE_FAILED, 42}, {-12, 42}, {FLS_NOT_FOUND, 4}, {FLS_OTHER, 4}};
  for (auto c : cases) EXPECT_EQ(sfile_notr_error(c.storage), c.code) << c.storage;
}
}  // namespace
