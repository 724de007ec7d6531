// Storage file headers, calculator names as file names, and the zlib glue.
#include <zlib.h>

#include <cstring>
#include <random>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/storage/fls/fls_names.h"
#include "firmware/storage/sfile/sfile_header.h"
#include "firmware/storage/sfile/sfile_zlib.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "host/core/key_queue.h"
#include "platform/clock.h"
#include "tests/storage/fls_fixture.h"
#include "tests/support/text_sink.h"

TEST(StorageFileHeader, ChecksInBothForms) {
  StorageFileHeader h;
  sfile_header_init(&h);
  h.bytes[8] = 0x31;
  sfile_header_set_length(&h, 0x120);
  sfile_header_set_checks(&h);
  // Low length byte plus 0x41: 0x20 + 0x41 = 0x61.
  EXPECT_EQ(h.bytes[14], 0x61);
  EXPECT_EQ(h.bytes[20], 0xD8);
  // Adds both low length bytes, byte 8 and 0xE9. The sum 0x13B is cut to one byte, 0x3B.
  EXPECT_EQ(h.bytes[28], static_cast<uint8_t>(0x20 + 0x01 + 0x31 + 0xE9));
  EXPECT_EQ(h.bytes[29], 0x9B);
  EXPECT_EQ(sfile_header_bad_check(&h), 0);
  EXPECT_EQ(sfile_header_size_ok(&h, 0x120), 1);
  // Works on a copy because the test writes its findings over the check bytes. Here 28 and 29 end
  // as 1, although the same header passed sfile_header_bad_check above.
  StorageFileHeader t = h;
  sfile_header_test_checks(&t);
  EXPECT_EQ(t.bytes[28], 1);
  EXPECT_EQ(t.bytes[29], 1);
  // A picture: bytes 28 and 29 at 0 before, so all four in their first form.
  StorageFileHeader p;
  sfile_header_init(&p);
  p.bytes[8] = 0x7D;
  p.bytes[28] = p.bytes[29] = 0;
  sfile_header_set_length(&p, 0x1234);
  sfile_header_set_checks(&p);
  EXPECT_EQ(p.bytes[28], 0x3E);
  EXPECT_EQ(p.bytes[29], 0x1D);
  sfile_header_test_checks(&p);
  // The OR is 0 only if all four findings are 0.
  EXPECT_EQ(p.bytes[14] | p.bytes[20] | p.bytes[28] | p.bytes[29], 0);
  // An all-zero header has no bad check, yet its size is not accepted, even for length 0. The two
  // questions have to be asked separately.
  StorageFileHeader none{};
  EXPECT_EQ(sfile_header_bad_check(&none), 0);
  EXPECT_EQ(sfile_header_size_ok(&none, 0), 0);
}

using StorageFileCheck = StorageRoot;

TEST_F(StorageFileCheck, OpenFileCheck) {
  StorageFileHeader h;
  sfile_header_init(&h);
  h.bytes[8] = 0x7D;
  sfile_header_set_length(&h, 40);
  sfile_header_set_checks(&h);
  // Files hold the header with its bytes inverted, so this must follow the length and the checks,
  // which work on the plain form.
  sfile_header_invert(&h);
  std::string good(reinterpret_cast<char*>(h.bytes), 32);
  // The 32 header bytes and these 8 make up the declared length of 40.
  good += std::string(8, 'x');
  std::string bad_check = good;
  // One flipped bit in a check byte is enough for the refusal.
  bad_check[14] = static_cast<char>(bad_check[14] ^ 1);
  struct Case {
    const char* name;
    std::string bytes;
    uint32_t length;
    int result;
  } cases[] = {{"good.g3p", good, 40, 0},          {"len.g3p", good, 41, FLS_HEADER_SIZE},
               {"chk.g3p", bad_check, 40, FLS_HEADER_CHECK}, {"plain.txt", std::string(40, 'p'), 7, 0},
               {"short.g3p", good.substr(0, 20), 40, 0}};
  // Length 41 contradicts the header's 40. A plain text file and a file shorter than a header both
  // give 0, so 0 also covers files that have no header to check.
  for (const auto& c : cases) {
    put(c.name, c.bytes);
    StorageHandle fh = fls_open(P(std::string("\\\\fls0\\") + c.name).data(), 1);
    ASSERT_GE(fh, 0);
    // Starts the check from a position other than 0, so that it cannot rely on a freshly opened
    // handle.
    fls_seek(fh, 5);
    EXPECT_EQ(sfile_check_open_file(fh, c.length), c.result) << c.name;
    EXPECT_EQ(fls_seek(fh, 0) , 0);
    char first;
    EXPECT_EQ(fls_read(fh, -1, &first, 1), 1);
    EXPECT_EQ(first, c.bytes[0]) << "position left at 0: " << c.name;
    fls_close(fh);
  }
  EXPECT_EQ(sfile_check_open_file(-1, 0), FLS_BAD_HANDLE);
  // A handle without a known device is refused after the read.
  StorageHandle fh = fls_open(P("\\\\fls0\\good.g3p").data(), 1);
  ASSERT_GE(fh, 0);
  // Clearing the top byte takes the device out of the handle. The length is the right one, so the
  // device alone causes the refusal.
  EXPECT_EQ(sfile_check_open_file(fh & 0x00FFFFFF, 40), FLS_WRONG_DEVICE);
  fls_close(fh);
}

TEST(StorageNames, HostFileNames) {
  // Result 0 means unchanged, 2 means characters were written as _x_ codes, and 1 marks a reserved
  // name, in capitals only. A dot is coded at either end and a space at the start, but neither
  // inside. 0xCD alone becomes _r_, while as the second byte of a pair it stays.
  struct Case {
    std::string name;
    int result;
    std::string out;
  } cases[] = {{".A B.", 2, "_p_A B_p_"}, {"A.B", 0, "A.B"},   {"\xCD" "1", 2, "_r_1"}, {"PRN", 1, "PRN"},
               {"prn", 0, "prn"},         {" X", 2, "_s_X"},   {"\"\x89\x99\xA9\xB9\xCE", 2, "_q__+__-__x__d__t_"},
               {"\xE5\xCD", 0, "\xE5\xCD"}};
  for (const auto& c : cases) {
    uint8_t out[64] = {};
    EXPECT_EQ(fls_host_file_name(reinterpret_cast<const uint8_t*>(c.name.c_str()), out), c.result) << c.name;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out)), c.out) << c.name;
  }
}

namespace {
// A calculator name made from a file name, with the screens it may show
// taken into a sink and an EXIT queued to close a refusal's error box.
struct CalcNameRun {
  TextSink sink;
  CalcNameRun() {
    plat_clock_set_mode(ClockMode::Virtual);
    EXPECT_TRUE(calc_memory_create());
    popup_stack_reset();
    // The tests look for the English text of the error box, so the language is fixed here.
    msg_set_language(0);
    host_set_sink(&sink);
  }
  ~CalcNameRun() {
    key_flush();
    // The host keeps a pointer to the sink, which must be withdrawn before the member is
    // destroyed.
    host_set_sink(nullptr);
  }
  int operator()(const std::string& file, uint8_t* out) {
    sink.clear();
    key_flush();
    // A refusal's box uses up this key. With no box it stays in the queue, which is how the tests
    // tell the two apart; the flush before it removes what an earlier call left.
    key_push_code(KEY_EXIT, 2);
    return fls_calc_name_from_file(reinterpret_cast<const uint8_t*>(file.c_str()), out);
  }
};
}  // namespace

// Names read back from files; a refused name shows the error box 44, which
// an EXIT queued beforehand closes.
TEST(StorageNames, CalcNamesFromFiles) {
  CalcNameRun run;
  // Only 4 bytes long, but 1 + 3 * 4 columns wide. It is refused while the 8 letters of "ABCDEFGH"
  // pass, so the limit is on the displayed width.
  const std::string sin3 = "A\x81\x81\x81";  // "A" and three "sin " tokens: 13 columns
  struct Case {
    std::string file;
    int result;
    std::string out;
    bool box;
  } cases[] = {{"_s_AB", 0, " AB", false},     {"abc", 0, "ABC", false},      {"_r_1", 0, "\xCD" "1", false},
               {"AB_p_", 0, "AB.", false},     {"A_s_B", 1, "A_s_B", true},   {"A,B", 1, "A,B", true},
               {"x@y", 1, "x@y", true},        {"_x1", 1, "_x1", true},       {"_PRN_", 1, "_PRN_", false},
               {"ABCDEFGHI", 1, "ABCDEFGHI", true}, {"ABCDEFGH", 0, "ABCDEFGH", false},
               {sin3, 1, sin3, true},          {"A\x81", 0, "A\x81", false}};
  // A refused name comes back exactly as in the file, without capitals or decoding. "_PRN_" gives
  // 1 too, but shows no box and so leaves the EXIT queued.
  for (const auto& c : cases) {
    uint8_t out[64] = {};
    EXPECT_EQ(run(c.file, out), c.result) << c.file;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out)), c.out) << c.file;
    EXPECT_EQ(run.sink.saw_part("Invalid file name"), c.box) << c.file;
    EXPECT_EQ(key_queue_count() == 0, c.box) << c.file;
  }
}

// A two-byte character read back from a file name is taken whole: the
// second byte of 0xE5 0x40 is no forbidden "@", that of 0xE5 0x61 no "a" to
// capitalise.
TEST(StorageNames, CalcNamesKeepTwoByteCharacters) {
  CalcNameRun run;
  struct Case {
    std::string file, out;
  } cases[] = {{"\xE5\x40Z", "\xE5\x40Z"}, {"b\xE5\x61", "B\xE5\x61"}, {"\xE6\x40\xE6\x7Ax", "\xE6\x40\xE6\x7AX"}};
  // In the last name the 0x7A is a second byte and stays, while the single "x" behind it is
  // capitalised.
  for (const auto& c : cases) {
    uint8_t out[64] = {};
    EXPECT_EQ(run(c.file, out), 0) << c.file;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out)), c.out) << c.file;
    EXPECT_FALSE(run.sink.saw_part("Invalid file name")) << c.file;
  }
}

// Optimising the storage memory only shows the progress popup run through.
TEST(StorageNames, OptimizeShowsTheProgressPopup) {
  ASSERT_TRUE(calc_memory_create());
  popup_stack_reset();
  msg_set_language(0);
  TextSink sink;
  host_set_sink(&sink);
  std::vector<StorageUnit> flash = fls_path_from_text("\\\\fls0\\"), card = fls_path_from_text("\\\\crd0\\");
  EXPECT_EQ(fls_optimize(flash.data()), 0);
  EXPECT_TRUE(sink.saw_part("One Moment Please"));
  // Depth -1 means that no popup is left open.
  EXPECT_EQ(popup_depth(), -1);
  // Cleared so that the next check speaks only of the card, which is refused before anything is
  // shown.
  sink.clear();
  EXPECT_EQ(fls_optimize(card.data()), -5);
  EXPECT_TRUE(sink.texts.empty());
  host_set_sink(nullptr);
}

TEST(StorageZlib, Buffers) {
  std::string data;
  // The numbers repeat after 113 lines, so the data pack well below their own size, which is all
  // the room given.
  for (int i = 0; i < 5000; ++i) data += "line " + std::to_string(i * 7 % 113) + "\n";
  std::vector<uint8_t> packed(data.size());
  uint32_t size = static_cast<uint32_t>(packed.size());
  ASSERT_EQ(sfile_compress_buffer(packed.data(), &size, data.data(), static_cast<uint32_t>(data.size())), 0);
  EXPECT_EQ(packed[0], 0x38);  // window 2^11
  uint32_t exact = size;
  // One byte too few gives zlib's buffer error, -5, and leaves the size variable as it was.
  uint32_t small = exact - 1;
  EXPECT_EQ(sfile_compress_buffer(packed.data(), &small, data.data(), static_cast<uint32_t>(data.size())), -5);
  EXPECT_EQ(small, exact - 1);
  // Packs again because the failed call may have spoilt the buffer. `size` now holds the exact
  // packed length, so this also shows that a buffer without a spare byte is enough.
  ASSERT_EQ(sfile_compress_buffer(packed.data(), &size, data.data(), static_cast<uint32_t>(data.size())), 0);
  std::vector<uint8_t> back(data.size());
  uint32_t got = static_cast<uint32_t>(back.size());
  ASSERT_EQ(sfile_uncompress_buffer(back.data(), &got, packed.data(), exact), 0);
  EXPECT_EQ(std::string(back.begin(), back.begin() + got), data);
  got = static_cast<uint32_t>(back.size());
  // Half a stream is reported as damaged data, -3; a target that is too small gives -5 and a null
  // target -2.
  EXPECT_EQ(sfile_uncompress_buffer(back.data(), &got, packed.data(), exact / 2), -3);
  got = 100;
  EXPECT_EQ(sfile_uncompress_buffer(back.data(), &got, packed.data(), exact), -5);
  EXPECT_EQ(sfile_uncompress_buffer(nullptr, &got, packed.data(), exact), -2);
  // 10 lies above zlib's highest level, 9, and yields size 0; 6 yields the same size as
  // sfile_compress_buffer.
  EXPECT_EQ(sfile_deflate_buffer(data.data(), static_cast<uint32_t>(data.size()), 10), 0u);
  EXPECT_EQ(sfile_deflate_buffer(data.data(), static_cast<uint32_t>(data.size()), 6), exact);
  // zlib's memory comes from the firmware heap; a refusal is -4. The heap
  // is taken to its last small gap: what tests before left free in pieces
  // would otherwise still hold zlib's state.
  std::vector<void*> hog;
  // Takes the largest pieces first and halves the size at each refusal, down to 16 bytes.
  for (uint32_t piece = 64 * 1024; piece >= 16; piece /= 2) {
    while (void* b = host_heap_alloc(piece)) hog.push_back(b);
  }
  // The size is restored to the full buffer, so the -4 can only come from the missing memory.
  size = static_cast<uint32_t>(packed.size());
  EXPECT_EQ(sfile_compress_buffer(packed.data(), &size, data.data(), static_cast<uint32_t>(data.size())), -4);
  for (void* b : hog) host_heap_free(b);
}

using StorageZlibFiles = StorageRoot;

namespace {
// The callback gets only a position and a size, so what it records has to lie outside the test.
std::vector<std::pair<int64_t, uint32_t>> g_blocks;
void note_block(int64_t pos, uint32_t size) { g_blocks.emplace_back(pos, size); }
}  // namespace

TEST_F(StorageZlibFiles, BlocksOnTheFile) {
  // A fixed seed gives the same data in each run. Sixteen equally likely letters carry 4 bits
  // each, so 20000 of them pack to about 10000 bytes, enough for several blocks.
  std::mt19937 rng(7);
  std::string data(20000, '\0');
  for (auto& c : data) c = static_cast<char>(rng() % 16 + 'a');
  int32_t none = 0;
  auto path = P("\\\\fls0\\z.bin");
  ASSERT_EQ(fls_create(path.data(), 0, &none), 0);
  StorageHandle h = fls_open(path.data(), 3);
  ASSERT_GE(h, 0);
  // Starts 96 bytes before the 4096 boundary. The first block may only fill that gap, and each
  // later one must begin on a multiple of 4096.
  ASSERT_EQ(fls_seek(h, 4000), 4000);
  g_blocks.clear();
  sfile_block_written = note_block;
  uint32_t total = 0;
  EXPECT_EQ(sfile_deflate_to_file(h, data.data(), static_cast<uint32_t>(data.size()), &total, 0), 0);
  // Removes the hook so that the later writes are not recorded.
  sfile_block_written = nullptr;
  ASSERT_GE(g_blocks.size(), 3u);
  EXPECT_EQ(g_blocks[0].first, 4000);
  EXPECT_LE(g_blocks[0].second, 96u);
  for (size_t i = 1; i < g_blocks.size(); ++i) EXPECT_EQ(g_blocks[i].first % 4096, 0) << i;
  std::vector<uint8_t> back(data.size());
  int32_t pos = 4000;
  EXPECT_EQ(sfile_inflate_from_file(h, &pos, back.data(), static_cast<uint32_t>(back.size()), 0), 0);
  EXPECT_EQ(std::string(back.begin(), back.end()), data);
  std::vector<uint8_t> small(100);
  // The read takes the position by address, so it is set anew before each call.
  pos = 4000;
  EXPECT_EQ(sfile_inflate_from_file(h, &pos, small.data(), 100, 0), -5);
  fls_close(h);
  // Scrambled: only the unscrambling read gets it back.
  ASSERT_EQ(fls_create(P("\\\\fls0\\s.bin").data(), 0, &none), 0);
  h = fls_open(P("\\\\fls0\\s.bin").data(), 3);
  EXPECT_EQ(sfile_deflate_to_file(h, data.data(), static_cast<uint32_t>(data.size()), &total, 1), 0);
  pos = 0;
  // Without unscrambling, the bytes are no valid stream and zlib's data error comes back.
  EXPECT_EQ(sfile_inflate_from_file(h, &pos, back.data(), static_cast<uint32_t>(back.size()), 0), -3);
  pos = 0;
  EXPECT_EQ(sfile_inflate_from_file(h, &pos, back.data(), static_cast<uint32_t>(back.size()), 1), 0);
  EXPECT_EQ(std::string(back.begin(), back.end()), data);
  fls_close(h);
  // A stream cut short.
  std::string whole = get("s.bin");
  put("cut.bin", whole.substr(0, whole.size() / 2));
  h = fls_open(P("\\\\fls0\\cut.bin").data(), 1);
  pos = 0;
  EXPECT_EQ(sfile_inflate_from_file(h, &pos, back.data(), static_cast<uint32_t>(back.size()), 1), -3);
  fls_close(h);
  EXPECT_EQ(sfile_deflate_to_file(h & 0x00FFFFFF, data.data(), 10, &total, 0), -5);
  // Tries all 256 values, so no two bytes can scramble to the same one.
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(sfile_unscramble_byte(sfile_scramble_byte(static_cast<uint8_t>(b))), b);
}
