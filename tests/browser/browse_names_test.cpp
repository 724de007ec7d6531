// What a row shows: packed sizes, row text, short names and their order.
#include "tests/browser/browser_fixture.h"

namespace {
// A zeroed entry counts as a file. Its row is the name padded to 12 characters, a colon and a
// blank, then five columns for the size.
std::string row_of(const char* name, uint32_t size) {
  BrowseEntry e{};
  std::snprintf(e.short_name, sizeof e.short_name, "%s", name);
  e.packed = browse_pack_size(size);
  char text[kBrowseRowText];
  browse_row_text(&e, text);
  return text;
}

// Up to 9999 the bytes are shown as they are; from 10000 on, the size is divided by 1024 until it
// fits and the remainder is dropped. So 10239 is still 9K, 1048575 is 1023K, and the largest
// 32-bit size, a byte short of 4G, reads 3G.
TEST(PackedSize, BytesThenUnitsTruncating) {
  struct Case {
    uint32_t bytes;
    const char* shown;
  } cases[] = {
      {0, "    0"},         {10, "   10"},       {9999, " 9999"},       {10000, "   9K"},
      {10239, "   9K"},     {10240, "  10K"},    {1048575, "1023K"},    {1048576, "   1M"},
      {16801792, "  16M"},  {1073741823, "1023M"}, {1073741824, "   1G"}, {4294967295u, "   3G"},
  };
  for (const Case& c : cases) EXPECT_EQ(row_of("A.py", c.bytes), std::string("A.py        : ") + c.shown) << c.bytes;
}

// Digits are packed four bits each, with 15 marking a blank place. For 5 the group at bits 20 to
// 23 is unused and holds 15, and the top byte stays clear.
TEST(PackedSize, BitsAboveTheDigitsAreBlankMarks) {
  EXPECT_EQ((browse_pack_size(5) >> 20) & 15, 15u);
  EXPECT_EQ(browse_pack_size(5) & 0xFF000000u, 0u);
}

TEST(RowText, FolderIsItsShortNameAlone) {
  BrowseEntry e{};
  std::snprintf(e.short_name, sizeof e.short_name, "sub");
  // The low 24 bits are all set to show that a folder's size field has no effect on the row.
  e.packed = BROWSE_FOLDER | 0xFFFFFF;
  char text[kBrowseRowText];
  browse_row_text(&e, text);
  EXPECT_STREQ(text, "sub");
}

std::vector<BrowseEntry> named(std::initializer_list<const char*> names) {
  std::vector<BrowseEntry> v(names.size());
  size_t i = 0;
  for (const char* n : names) std::snprintf(v[i++].full_name, kBrowseNameBytes, "%s", n);
  return v;
}

// The stem may have eight characters and the extension three. A longer stem keeps six and gets ~1,
// ~2 and so on; a long extension is only cut, so a.b.longext becomes a.b.lon with no number.
// Entries are shortened in index order, which decides who gets the lower number.
TEST(ShortNames, CollisionsCountUpAndKeepFewerCharacters) {
  auto v = named({"PROGRAMME1.py", "PROGRAMME2.py", "short.py", "noext_longname", "a.b.longext"});
  for (int i = 0; i < static_cast<int>(v.size()); ++i) browse_short_name(v.data(), static_cast<int>(v.size()), i);
  EXPECT_STREQ(v[0].short_name, "PROGRA~1.py");
  EXPECT_STREQ(v[1].short_name, "PROGRA~2.py");
  EXPECT_STREQ(v[2].short_name, "short.py");
  EXPECT_STREQ(v[3].short_name, "noext_~1");
  EXPECT_STREQ(v[4].short_name, "a.b.lon");
}

// The number counts towards the eight characters: ~9 leaves room for six of the name, ~10 for
// five.
TEST(ShortNames, TenthCollisionKeepsFiveCharacters) {
  std::vector<BrowseEntry> v(12);
  for (int i = 0; i < 12; ++i) std::snprintf(v[i].full_name, kBrowseNameBytes, "LONGSCRIPT%02d.py", i);
  for (int i = 0; i < 12; ++i) browse_short_name(v.data(), 12, i);
  EXPECT_STREQ(v[8].short_name, "LONGSC~9.py");
  EXPECT_STREQ(v[9].short_name, "LONGS~10.py");
  EXPECT_STREQ(v[11].short_name, "LONGS~12.py");
}

// The first entry fits as it stands and already owns PROGRA~1.py, so the long name has to move on
// to ~2.
TEST(ShortNames, AFullNameThatLooksLikeACandidateIsSkipped) {
  auto v = named({"PROGRA~1.py", "PROGRAMME1.py"});
  for (int i = 0; i < 2; ++i) browse_short_name(v.data(), 2, i);
  EXPECT_STREQ(v[0].short_name, "PROGRA~1.py");
  EXPECT_STREQ(v[1].short_name, "PROGRA~2.py");
}

// Ř is E5 2E in the calculator's text: its partner byte is no dot.
TEST(ShortNames, APartnerByteOfDotIsNoExtension) {
  const std::string r_caron = "\xE5\x2E", s_caron = "\xE5\x30";
  const struct {
    std::string full, short_name;
  } cases[] = {
      // Bytes are counted, characters kept whole (Š is E5 30); the
      // extension keeps whole characters too.
      {r_caron + "eka_one", r_caron + "eka_~1"},
      {r_caron + "eka_two", r_caron + "eka_~2"},
      {r_caron + "eka_long_folder", r_caron + "eka_~3"},
      {"Reka_one", "Reka_one"},
      {s_caron + "a_long_folder", s_caron + "a_lo~1"},
      {"x" + r_caron + "txt", "x" + r_caron + "txt"},
      {r_caron + ".py", r_caron + ".py"},
      {"a." + r_caron + r_caron, "a." + r_caron},
  };
  std::vector<BrowseEntry> v(std::size(cases));
  const int n = static_cast<int>(v.size());
  for (int i = 0; i < n; ++i) std::snprintf(v[i].full_name, kBrowseNameBytes, "%s", cases[i].full.c_str());
  // All cases share one array, which is why the three long names numbered together run from ~1 to
  // ~3. The limits are in bytes: the two-byte letter plus "eka_" makes six, and with ~1 eight. In
  // the last case two such letters need four bytes, so the three-byte extension keeps one of them
  // and leaves a byte unused.
  for (int i = 0; i < n; ++i) browse_short_name(v.data(), n, i);
  for (int i = 0; i < n; ++i) EXPECT_EQ(v[i].short_name, cases[i].short_name) << i;
  const std::string name = "a.b" + r_caron + "c";
  // The search has to walk by whole characters. The byte 2E inside the two-byte letter is passed
  // over, so the dot at index 1 is the last one, and a name whose only 2E is such a partner byte
  // has none.
  EXPECT_EQ(browse_last_dot(name.c_str()), name.c_str() + 1);
  EXPECT_EQ(browse_last_dot(cases[5].full.c_str()), nullptr);
  // Sorted by their stems, the rows keep their numbers' order.
  EXPECT_LT(fls_compare_entry_stems(&v[0], &v[1]), 0);
  EXPECT_GT(fls_compare_entry_stems(&v[2], &v[1]), 0);
}

// Only the first twelve characters count, so names that differ later compare as equal. Upper case
// matters for "_", 5F, which lies after Z, 5A, but before a, 61.
TEST(NameCompare, CaseBlindOverTwelveCharacters) {
  EXPECT_EQ(fls_name_compare("abc", "ABC"), 0);
  EXPECT_LT(fls_name_compare("abc", "abd"), 0);
  EXPECT_LT(fls_name_compare("ab", "abc"), 0);
  EXPECT_EQ(fls_name_compare("abcdefghijklX", "abcdefghijklY"), 0);
  EXPECT_GT(fls_name_compare("_x", "a"), 0) << "compared as upper case, so '_' follows the letters";
}
}  // namespace
