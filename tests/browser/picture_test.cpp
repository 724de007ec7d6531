// Picture files: block readers, probes, drawing and the built-in images.
#include <zlib.h>

#include "firmware/kernel/sysstate/state_table.h"
#include "firmware/picture/builtin_images.h"
#include "firmware/picture/pict.h"
#include "firmware/storage/sfile/sfile_header.h"
#include "tests/browser/browser_fixture.h"

namespace {
// Each cast to char keeps only the low eight bits of its shift, so the bytes come out high byte
// first: 132 becomes 00 00 00 84 in hex. The block and file helpers below write their lengths with
// it.
std::string be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
std::string be16(uint16_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

std::string deflated(const std::string& raw) {
  z_stream z{};
  // A window of 11 bits limits back references to 2048 bytes, and a positive value keeps the zlib
  // header and the Adler-32 trailer around the data.
  deflateInit2(&z, 6, Z_DEFLATED, 11, 5, Z_DEFAULT_STRATEGY);
  // The single deflate call with Z_FINISH has to fit the whole stream, so the buffer is sized up
  // front and cut to total_out afterwards.
  std::string out(compressBound(raw.size()) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Block header + data; `w8, w10, w12` as the block kind lays them out.
std::string block(uint16_t w8, uint16_t w10, uint16_t w12, uint16_t depth, const std::string& raw, bool compressed) {
  // Compressed data carries its own deflated length in front, so the length in the block header
  // counts four bytes more than the stream: a stream of 100 bytes is stored as 104.
  std::string data = compressed ? be32(static_cast<uint32_t>(deflated(raw).size())) + deflated(raw) : raw;
  // The header comes to 20 bytes: version text 4, length 4, four words 8, compression flag 1 and
  // padding 3. The stored length covers only what follows it.
  return "0100" + be32(static_cast<uint32_t>(data.size())) + be16(w8) + be16(w10) + be16(w12) + be16(depth) +
         std::string(1, compressed ? 1 : 0) + std::string(3, '\0') + data;
}

// A whole file with blocks by flag bit; `lie` overrides the stored lengths.
std::string file(uint16_t flags, const std::vector<std::string>& blocks) {
  std::string body = "CP0100KV318" + std::string(5, '\0');
  // 152 is the fixed part before the first block: text and padding 16, total 4, two words 4, five
  // lengths 20 and 108 zero bytes. With the 32-byte storage header in front, the first block
  // starts at file offset 184.
  uint32_t total = 152;
  for (const auto& b : blocks) total += static_cast<uint32_t>(b.size());
  body += be32(total) + be16(0) + be16(flags);
  // The position in the vector is the slot in the length table, so an absent block needs an empty
  // string to keep later ones in place. The flags are not derived from the blocks; the caller has
  // to pass matching bits.
  for (int k = 0; k < 5; ++k) body += be32(k < static_cast<int>(blocks.size()) ? static_cast<uint32_t>(blocks[k].size()) : 0);
  body += std::string(108, '\0');
  for (const auto& b : blocks) body += b;
  uint8_t h[32];
  pict_make_storage_header(32 + static_cast<uint32_t>(body.size()), h);
  StorageFileHeader sh;
  std::memcpy(sh.bytes, h, 32);
  // The checks are set while the header is still plain, and the inversion then gives it the form
  // it has on disk. A test that patches one of the first 32 bytes of the result therefore edits an
  // inverted value.
  sfile_header_set_checks(&sh);
  sfile_header_invert(&sh);
  return std::string(reinterpret_cast<char*>(sh.bytes), 32) + body;
}

// Files are written straight to the host folder, so a test can store any damage it likes, and are
// read back through the storage calls. The screen buffer starts as 0xAB in each test, which makes
// bytes that a reader never touched recognisable. Handles from open are the test's to close.
class Pictures : public BrowserTest {
 protected:
  void store(const std::string& name, const std::string& bytes) {
    std::ofstream(host(name), std::ios::binary) << bytes;
  }
  StorageHandle open(const std::string& name) {
    auto p = P("\\\\fls0\\" + name);
    return fls_open(p.data(), 1);
  }
  std::vector<uint8_t> screen_ = std::vector<uint8_t>(kPictScreenBytes, 0xAB);
};

std::string pattern(size_t n) {
  std::string s(n, '\0');
  // The i / 7 term breaks the 256-byte period of i * 13: byte 256 is 36, not 0 like byte 0. Data
  // copied from a wrong offset is thus less likely to compare equal.
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 13 + i / 7);
  return s;
}

TEST_F(Pictures, ViewBlockFollowsTheImageBlockWhenFlagsAreNine) {
  std::string raw = pattern(16 * 4 * 2);
  std::string view = "0100" + be32(132);
  // Value 0 is a list-kind value whose words change order in the file.
  std::string v0(12, '\0');
  v0[0] = 0x20;
  v0[2] = 1;
  v0[3] = 2;
  view += v0 + std::string(120, '\0');
  // Flags 9 are bits 0 and 3, so the blocks sit in slots 0 and 3 while the empty strings hold
  // slots 1 and 2. The image block takes 20 + 128 bytes from offset 184, which puts the view block
  // at 332.
  store("v.g3p", file(9, {block(1, 16, 4, 16, raw, false), "", "", view}));
  StorageHandle h = open("v.g3p");
  ASSERT_GE(h, 0);
  EXPECT_EQ(pict_read_pixels_1(h, screen_.data()), 0);
  EXPECT_EQ(std::string(screen_.begin(), screen_.begin() + raw.size()), raw);
  PictViewBlock vb{};
  EXPECT_EQ(pict_read_view_8(h, &vb), 0);
  EXPECT_EQ(vb.length, 132u);
  EXPECT_EQ(vb.values[2], 2);
  EXPECT_EQ(vb.values[3], 1);
  // Bit 4 is not set in 9, so this view counts as absent, which is answered with 1 and not with an
  // error.
  EXPECT_EQ(pict_read_view_16(h, &vb), 1);
  fls_close(h);
}

// An absent block answers 1 and a damaged one -2. The damage is a zero third word in the second
// block kind, a changed first letter after the 32-byte storage header, and a height of 217, one
// row more than the 216 of a full screen.
TEST_F(Pictures, AbsentAndDamagedBlocks) {
  std::string raw = pattern(8 * 2 * 2);
  store("noimg.g3p", file(2, {"", block(8, 2, 1, 16, raw, false)}));
  store("series0.g3p", file(2, {"", block(8, 2, 0, 16, raw, false)}));
  store("badcp.g3p", [&] {
    std::string f = file(1, {block(1, 8, 2, 16, raw, false)});
    f[32] = 'X';
    return f;
  }());
  store("tall.g3p", file(1, {block(1, 10, 217, 16, "", false)}));
  StorageHandle h = open("noimg.g3p");
  PictBlockHeader b{};
  screen_[0] = 0x5A;
  EXPECT_EQ(pict_read_block_1(h, &b), 1);
  EXPECT_EQ(pict_read_pixels_1(h, screen_.data()), 1);
  EXPECT_EQ(screen_[0], 0x5A) << "an absent block leaves the buffer alone";
  EXPECT_EQ(pict_read_pixels_2(h, screen_.data()), 0);
  fls_close(h);
  h = open("series0.g3p");
  EXPECT_EQ(pict_read_pixels_2(h, screen_.data()), -2);
  fls_close(h);
  h = open("badcp.g3p");
  EXPECT_EQ(pict_read_pixels_1(h, screen_.data()), -2);
  fls_close(h);
  h = open("tall.g3p");
  EXPECT_EQ(pict_read_pixels_1(h, screen_.data()), -2);
  fls_close(h);
}

// The image has 256 bytes and the cut removes 100, so bytes 0 to 155 come from the file, 156 to
// 255 are filled with white and byte 256 stays 0xAB. The same cut in the block of bit 1 is
// refused.
TEST_F(Pictures, CutPlainImageReadsForBitZeroOnly) {
  std::string raw = pattern(32 * 4 * 2);
  std::string whole0 = file(1, {block(1, 32, 4, 16, raw, false)});
  store("cut0.g3p", whole0.substr(0, whole0.size() - 100));
  std::string whole1 = file(2, {"", block(32, 4, 1, 16, raw, false)});
  store("cut1.g3p", whole1.substr(0, whole1.size() - 100));
  StorageHandle h = open("cut0.g3p");
  EXPECT_EQ(pict_read_pixels_1(h, screen_.data()), 0);
  EXPECT_EQ(screen_[raw.size() - 101], static_cast<uint8_t>(raw[raw.size() - 101]));
  EXPECT_EQ(screen_[raw.size() - 100], 0xFF) << "the unread rest is white";
  EXPECT_EQ(screen_[raw.size() - 1], 0xFF);
  EXPECT_EQ(screen_[raw.size()], 0xAB) << "nothing beyond the image";
  fls_close(h);
  h = open("cut1.g3p");
  EXPECT_EQ(pict_read_pixels_2(h, screen_.data()), -2);
  fls_close(h);
}

TEST_F(Pictures, WriteThenReadEveryDepth) {
  struct Case {
    uint16_t w, h, depth;
  } cases[] = {{384, 216, 16}, {384, 216, 3}, {128, 64, 1}, {1, 1, 16}};
  // Each case after the first writes over the w.g3p of the case before, so replacing an existing
  // file is covered as well as creating one.
  for (const Case& c : cases) {
    std::string raw = pattern(pict_raw_size(c.w, c.h, c.depth));
    auto p = P("\\\\fls0\\w.g3p");
    ASSERT_EQ(pict_write_image_file(p.data(), c.w, c.h, c.depth, 1, 1, reinterpret_cast<const uint8_t*>(raw.data())), 0);
    StorageHandle h = fls_open(p.data(), 1);
    EXPECT_EQ(pict_read_pixels_1(h, screen_.data()), 0) << c.depth;
    EXPECT_EQ(std::string(screen_.begin(), screen_.begin() + raw.size()), raw) << c.depth;
    EXPECT_EQ(pict_stream_transform_flag(h), 0);
    fls_close(h);
  }
  EXPECT_FALSE(std::filesystem::exists(host("w.g3p~"))) << "no temporary left behind";
}

// The extension is judged first, in either case of letters: both .bmp paths give -2, whether the
// file exists or not, while a missing .g3p gets as far as the open and gives -1.
TEST_F(Pictures, ProbePath) {
  std::string raw = pattern(4);
  store("a.G3P", file(1, {block(1, 2, 1, 16, raw, false)}));
  store("b.g3p", file(1, {block(1, 2, 1, 16, raw, false)}));
  store("pic.bmp", "BM");
  std::string ff = file(1, {block(1, 2, 1, 16, raw, false)});
  ff[28] = 0;  // inverted on disk: 0xFF decoded
  ff[29] = 0;
  store("ff.g3b", ff);
  EXPECT_EQ(pict_probe_path(P("\\\\fls0\\a.G3P").data()), 2);
  EXPECT_EQ(pict_probe_path(P("\\\\fls0\\b.g3p").data()), 2);
  EXPECT_EQ(pict_probe_path(P("\\\\fls0\\ff.g3b").data()), 0);
  EXPECT_EQ(pict_probe_path(P("\\\\fls0\\pic.bmp").data()), -2);
  EXPECT_EQ(pict_probe_path(P("\\\\fls0\\nothere.bmp").data()), -2) << "refused before anything is opened";
  EXPECT_EQ(pict_probe_path(P("\\\\fls0\\nothere.g3p").data()), -1);
}

TEST_F(Pictures, OpenCheckedKeepsThePositionAndTellsTheTransform) {
  std::string f = file(1, {block(1, 2, 1, 16, pattern(4), false)});
  store("t.g3p", f);
  // The other form of check byte C marks transformed streams.
  std::string t = f;
  // Inversion and XOR can be swapped, so flipping bits of the stored byte flips the same bits of
  // the decoded check byte.
  t[28] = static_cast<char>(t[28] ^ 0x55);
  store("x.g3p", t);
  // Twenty bytes end inside the 32-byte storage header, so there is nothing complete to check.
  store("short.g3p", f.substr(0, 20));
  StorageHandle h = open("t.g3p");
  fls_seek(h, 77);
  EXPECT_EQ(pict_open_checked(h, 0), 0);
  EXPECT_EQ(fls_seek(h, 77), 77);
  fls_close(h);
  h = open("x.g3p");
  EXPECT_EQ(pict_stream_transform_flag(h), 1);
  fls_close(h);
  h = open("short.g3p");
  EXPECT_EQ(pict_open_checked(h, 0), -1);
  fls_close(h);
}

TEST(PictDraw, Cases) {
  std::vector<uint8_t> raw(384 * 168 * 2);
  for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<uint8_t>(i * 3);
  std::string z = deflated(std::string(raw.begin(), raw.end()));
  std::vector<uint8_t> dst(kPictDrawBytes, 0x11);
  PictImage img{384, 168, 16, 1, static_cast<uint32_t>(z.size()), reinterpret_cast<const uint8_t*>(z.data())};
  EXPECT_EQ(pict_draw(&img, dst.data(), 1), 0);
  EXPECT_TRUE(std::equal(raw.begin(), raw.end(), dst.begin()));
  // Row 168 is the first below the image. It held 0x11 before, so the white comes from this draw.
  EXPECT_EQ(dst[168 * 768], 0xFF);
  EXPECT_EQ(dst.back(), 0xFF);

  std::fill(dst.begin(), dst.end(), 0x11);
  // The stream unpacks to 384 * 168 * 2 = 129024 bytes, but a width of 320 calls for 107520. The
  // mismatch fails the draw and leaves the whole destination white.
  PictImage narrow{320, 168, 16, 1, static_cast<uint32_t>(z.size()), reinterpret_cast<const uint8_t*>(z.data())};
  EXPECT_EQ(pict_draw(&narrow, dst.data(), 0), 43);
  EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](uint8_t b) { return b == 0xFF; }));

  std::fill(dst.begin(), dst.end(), 0x11);
  PictImage wide{385, 10, 16, 1, 0, nullptr};
  EXPECT_EQ(pict_draw(&wide, dst.data(), 1), 28);
  EXPECT_EQ(dst[0], 0x11) << "refused images draw nothing";

  // For a plain image the stored data size decides: two bytes over the destination is refused, the
  // exact size is copied to the last byte.
  std::vector<uint8_t> big(kPictDrawBytes + 2, 0x22);
  PictImage plain{384, 192, 16, 0, static_cast<uint32_t>(big.size()), big.data()};
  EXPECT_EQ(pict_draw(&plain, dst.data(), 0), 43) << "a plain image larger than the destination";
  plain.data_size = kPictDrawBytes;
  EXPECT_EQ(pict_draw(&plain, dst.data(), 0), 0);
  EXPECT_EQ(dst.back(), 0x22);

  PictImage three{384, 168, 3, 1, static_cast<uint32_t>(z.size()), reinterpret_cast<const uint8_t*>(z.data())};
  EXPECT_EQ(pict_draw(&three, dst.data(), 0), 43);

  std::string broken = z.substr(0, z.size() / 2);
  PictImage cut{384, 168, 16, 1, static_cast<uint32_t>(broken.size()), reinterpret_cast<const uint8_t*>(broken.data())};
  EXPECT_EQ(pict_draw(&cut, dst.data(), 0), 43);
  // The destination held 0x22 and the first image byte is 0, so 0xFF shows a white page and
  // neither old nor half-unpacked pixels.
  EXPECT_EQ(dst[0], 0xFF);
}

TEST(BuiltinImages, AllDrawAt384By168) {
  ASSERT_TRUE(calc_memory_create());
  for (int n = 0; n < kPictBuiltinCount; ++n) {
    const PictImage& img = kPictBuiltinImages[n];
    EXPECT_EQ(img.width, 384);
    EXPECT_EQ(img.height, 168);
    EXPECT_EQ(img.depth, 16);
    EXPECT_EQ(img.compressed, 1);
    // Video memory is cleared to 0 for each image, so the white found below it cannot be left over
    // from the one before.
    std::memset(g_video_memory, 0, kVideoMemorySize);
    EXPECT_EQ(pict_draw_builtin(n), 0) << n;
    EXPECT_EQ(g_video_memory[(24 + 180) * 768], 0xFF) << "rows below the image are white";
  }
  EXPECT_EQ(pict_draw_builtin(27), 43);
  EXPECT_EQ(pict_draw_builtin(-1), 43);
}

TEST(BuiltinImages, BackgroundsOfTextStayLight) {
  std::vector<uint8_t> dst(kPictDrawBytes);
  for (int n : {2, 9, 10, 13, 15, 26}) {
    ASSERT_EQ(pict_draw(&kPictBuiltinImages[n], dst.data(), 1), 0);
    // Below the title band every pixel is light: each channel at least 3/4.
    for (size_t i = 24 * 768; i < 168 * 768; i += 2) {
      uint16_t v = static_cast<uint16_t>(dst[i] << 8 | dst[i + 1]);
      // The pixels are 5-6-5 with the high byte first. Three quarters of 31 is 23.25 and of 63 is
      // 47.25, rounded down to the limits here.
      ASSERT_GE(v >> 11, 23) << n;
      ASSERT_GE((v >> 5) & 63, 47) << n;
      ASSERT_GE(v & 31, 23) << n;
    }
  }
}

TEST(PictListIndex, FirstPictureMemoryName) {
  auto p = [](const char* t) { return fls_path_from_text(t); };
  EXPECT_EQ(pict_list_index(p("\\\\fls0\\Pict\\Pict07.g3p").data()), 7);
  EXPECT_EQ(pict_list_index(p("\\\\fls0\\Pict\\Pict20.g3p").data()), 20);
  EXPECT_EQ(pict_list_index(p("\\\\fls0\\Pict\\Pict21.g3p").data()), 0);
  EXPECT_EQ(pict_list_index(p("\\\\fls0\\Pict\\Pict07").data()), 0);
  // Pict02 is tried before Pict03 and wins although it stands later in the text. The match may lie
  // anywhere in the path, but the number must be followed by a dot, as the case without an
  // extension shows.
  EXPECT_EQ(pict_list_index(p("Pict03.Pict02.x").data()), 2) << "searched in number order";
}
}  // namespace
