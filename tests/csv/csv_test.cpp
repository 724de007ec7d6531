// CSV files of lists, matrices and sheets: the field reader and the number
// texts, the pre-scan, the import into prepared targets, the export's bytes,
// and an export that fails or is broken off part way.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "firmware/sheet/csv/csv.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/key_queue.h"
#include "platform/fault.h"
#include "tests/support/temp_storage.h"

namespace {

// Writes two uppercase digits a byte, high nibble first, so 12 bytes become 24 characters that can
// be compared with the literals in the tests.
std::string hex(const uint8_t* b, size_t n) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (size_t k = 0; k < n; ++k) s += {digits[b[k] >> 4], digits[b[k] & 15]};
  return s;
}

// The inverse of hex for a 12-byte real. The text needs 24 hex digits: with fewer, substr or stoul
// throws.
BcdReal real_of(const std::string& hex24) {
  BcdReal r{};
  for (size_t k = 0; k < 12; ++k) r.bytes[k] = static_cast<uint8_t>(std::stoul(hex24.substr(2 * k, 2), nullptr, 16));
  return r;
}

// Fills the first 12 bytes only and leaves the rest zero. Tests that want a complex value then set
// the flag in byte 0 and the imaginary part from byte 12 on.
CalcValue value_of(const std::string& hex24) {
  CalcValue v{};
  BcdReal r = real_of(hex24);
  std::memcpy(v.b, r.bytes, 12);
  return v;
}

// Counts the host's write steps and fails the one numbered `fail_at`; sets
// the break request when the export's new file is made, if asked.
int g_writes = 0, g_fail_at = 0;
bool g_break_on_create = false;
int fault_hook(const char* step) {
  // The name is compared first, so other steps don't move the count. The count is raised before it
  // is compared, so its first value is 1 and a g_fail_at of 0 fails nothing. With g_fail_at 2 the
  // first write passes, the second gives 5 and the third passes again.
  if (std::strcmp(step, "write") == 0 && ++g_writes == g_fail_at) return 5;  // EIO
  // Returns 0 afterwards, so the creation itself goes on and the export meets the break request
  // only after its file has been started.
  if (std::strcmp(step, "create") == 0 && g_break_on_create) g_break_request = 1;
  return 0;
}

// Gives each test its own storage directory and puts the process-wide state (variables, CSV
// settings, fault counters, break flags) back to known values, so no test depends on the one
// before it.
class Csv : public ::testing::Test {
 protected:
  void SetUp() override {
    make_temp_storage("csv", &docs_, &root_);
    var_reset_all();
    csv_settings_choose(1);
    g_writes = g_fail_at = 0;
    g_break_on_create = false;
    g_breaks_armed = 0;
    g_break_request = 0;
  }
  void TearDown() override {
    // The hook is a global pointer, so it is taken out here, where it also happens after a test
    // that stopped at a failed ASSERT.
    plat_fault_hook = nullptr;
    g_breaks_armed = 0;
    g_break_request = 0;
    csv_settings_choose(1);
    std::filesystem::remove_all(docs_);
  }

  void put(const std::string& name, const std::string& bytes) {
    // The stream is a temporary that is destroyed at the end of the statement, so the bytes are
    // flushed and the file closed before the code under test opens it. An older file of that name
    // is replaced.
    std::ofstream(root_ / name, std::ios::binary) << bytes;
  }
  std::string get(const std::string& name) {
    std::ifstream in(root_ / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::vector<StorageUnit> path(const std::string& name) { return fls_path_from_text("\\\\fls0\\" + name); }
  // The names in the storage root (temporary files of a save included).
  std::vector<std::string> names() {
    std::vector<std::string> out;
    // Directory order is unspecified, so the result compares reliably with a fixed list only when
    // one name is expected.
    for (const auto& e : std::filesystem::directory_iterator(root_)) out.push_back(e.path().filename().string());
    return out;
  }

  // Every field of `bytes` in one text: "T<text>" a field, "U" unusable, "_"
  // empty, "/" line end, "." the end; "," after a field ended by a separator.
  std::string fields(const std::string& bytes) {
    put("f.csv", bytes);
    BufferedFile file;
    file.handle = fls_open(path("f.csv").data(), 1);
    std::string out;
    // The bound turns a reader that never reports the end into a failed comparison instead of a
    // hang.
    for (int guard = 0; guard < 1000; ++guard) {
      char text[kCsvFieldMax + 1];
      uint32_t length = 0;
      int separated = 0;
      int code = csv_read_field(&file, text, &length, &separated);
      EXPECT_LE(length, kCsvFieldMax);
      // Built from the returned length, not up to a terminator, so a wrong length shows in the
      // text.
      if (code == CSV_FIELD_TEXT) out += "T" + std::string(text, length);
      if (code == CSV_FIELD_UNUSABLE) out += "U";
      if (code == CSV_FIELD_EMPTY) out += "_";
      if (code == CSV_FIELD_LINE_END) out += "/";
      // The separator after an empty field is not written out, so ",,7" gives "__T7." while "1,2"
      // gives "T1,T2.". A line end comes from a call of its own and adds its "/" separately.
      if (separated && code != CSV_FIELD_EMPTY) out += ",";
      // A read error stops the loop just as the file end does, and both leave the same final "."
      // in the text.
      if (code == CSV_FIELD_FILE_END || code == CSV_FIELD_READ_ERROR) break;
    }
    bfile_close(&file);
    return out + ".";
  }

  std::string parse(const std::string& text) {
    BcdReal r;
    int ok = csv_parse_number(text.data(), static_cast<uint32_t>(text.size()), &r);
    return ok ? hex(r.bytes, 12) : "bad";
  }

  // A matrix of `rows` x `columns` elements, element (r, c) = value(r, c).
  void make_matrix(uint8_t id, uint32_t rows, uint32_t columns, const char* value) {
    // An ASSERT leaves only this helper, not the test that called it; the failure is still
    // recorded.
    ASSERT_EQ(var_mat_create(id, rows, columns, 1), 0);
    CalcValue v = value_of(value);
    for (uint32_t r = 1; r <= rows; ++r)
      for (uint32_t c = 1; c <= columns; ++c) ASSERT_EQ(var_mat_store_element(id, r, c, &v, 1), 0);
  }
  std::string element(uint8_t id, uint32_t r, uint32_t c) {
    CalcValue v{};
    // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void. The
    // value starts zeroed, so a failed fetch doesn't read uninitialised bytes.
    EXPECT_EQ(var_mat_get(id, &v, r, c, 1), 0);
    return hex(v.b, 12);
  }

  std::filesystem::path docs_, root_;
};

// The first three digits hold the exponent plus 100, and the digits of the number follow: 1 is 100
// then 1, 1E62 is 162 then 1, 1E-99 is 001 then 1. A negative number adds 500 more, so -12.5e-3,
// which is -1.25E-2, starts with 598 and goes on with 125.
constexpr char kOne[] = "100100000000000000000000";
constexpr char kSeven[] = "100700000000000000000000";

// CR, LF and CR LF each count as one line end, so "\r\r\n\n" gives three. A field of 63 characters
// is still text and one of 64 is unusable, but the reader stays in step: the separator or line end
// after the long field is found and the next field reads normally.
TEST_F(Csv, FieldsEndAtSeparatorsAndEveryLineEnd) {
  const std::string s63(63, '1'), s64(64, '1');
  const struct {
    std::string bytes, want;
  } cases[] = {
      {"1,2\r\n", "T1,T2/."},
      {"1\n2\r3", "T1/T2/T3."},
      {"\r\r\n\n", "///."},
      {",,7", "__T7."},
      {"\"1,2\",3\r\n", "T\"1,2\",T3/."},
      {"'a,b\r\nc", "T'a,b/Tc."},  // a line end closes even an open quote
      {"x;y", "Tx;y."},            // the semicolon is no separator by default
      {s63 + ",2", "T" + s63 + ",T2."},
      {s64 + ",2", "U,T2."},
      {s64 + "\r\n2", "U/T2."},
      {std::string(5000, 'a') + "\n", "U/."},
  };
  for (const auto& c : cases) EXPECT_EQ(fields(c.bytes), c.want) << c.bytes.substr(0, 20);
  // Choice 2 makes the semicolon the separator, so the comma in "2,5" becomes part of the field.
  csv_settings_choose(2);
  EXPECT_EQ(fields("1;2,5"), "T1,T2,5.");
}

// Numbers are rounded to 15 digits before the range is checked: 9.9999999999999999E98 becomes 1E99
// and fits, while the same digits with E99 become 1E100 and are refused. A fraction is reduced and
// written with A between its parts, after a nibble holding the count of the nibbles that follow
// less one: 6/4 becomes 1+1/2, five nibbles 1A1A2, so the nibble is 4. A fraction that comes out
// whole, such as 3/3, is stored as a plain real.
TEST_F(Csv, NumberTextsAsStoredReals) {
  const std::string s63 = "1" + std::string(62, '0');
  const struct {
    const char* text;
    const char* want;
  } cases[] = {
      {"1", kOne},
      {"+001.500", "100150000000000000000000"},
      {"-12.5e-3", "598125000000000000000000"},
      {"-0.0", "000000000000000000000000"},
      {"-", "000000000000000000000000"},
      {"1.2345678901234567", "100123456789012346000000"},
      {"9.9999999999999999", "101100000000000000000000"},
      {"1E99", "199100000000000000000000"},
      {"1E0099", "199100000000000000000000"},
      {"9.9999999999999999E98", "199100000000000000000000"},
      {"1E-99", "001100000000000000000000"},
      {"1E100", "bad"},
      {"0.1E-99", "bad"},
      {"9.9999999999999999E99", "bad"},
      {"1E", "bad"},
      {"1.5x", "bad"},
      {"1,5", "bad"},
      {"\"1\"", "bad"},
      {"=6/4", "1A41A1A20000000000000000"},
      {"=-1-1/2", "6A41A1A20000000000000000"},
      {"=2/4", "1A21A2000000000000000000"},
      {"=3/3", kOne},
      {"=-6/3", "600200000000000000000000"},
      {"=0/5", "000000000000000000000000"},
      {"=00001/0003", "1A21A3000000000000000000"},
      {"=-1+1/2", "bad"},
      {"=1+1/2x", "bad"},
      {"=1/0", "bad"},
      {"=/2", "bad"},
      {"=12345678901/2", "bad"},
      {"=1/9999999999", "bad"},  // 12 nibbles: no room in the form
      {"=9999999999/9999999998", "bad"},
  };
  for (const auto& c : cases) EXPECT_EQ(parse(c.text), c.want) << c.text;
  // A 1 and 62 zeros fill the longest usable field. The value is 1E62, so the exponent digits are
  // 100 + 62 = 162.
  EXPECT_EQ(parse(s63), "162100000000000000000000");
  // Choice 3 makes the comma the decimal mark, and the point is then refused, not accepted as a
  // second form.
  csv_settings_choose(3);
  EXPECT_EQ(parse("1,5"), "100150000000000000000000");
  EXPECT_EQ(parse("1.5"), "bad");
}

// A fraction is written out with a leading "=", the form csv_parse_number reads back. A value with
// no valid text, be it a malformed fraction or an error value, gives an empty field.
TEST_F(Csv, FieldTextsOfValues) {
  const struct {
    const char* value;
    const char* want;
  } cases[] = {
      {"100150000000000000000000", "1.5"},     {"1A41A1A20000000000000000", "=1+1/2"},
      {"6A41A1A20000000000000000", "=-1-1/2"}, {"6A21A2000000000000000000", "=-1/2"},
      {"1A1A10000000000000000000", ""},  // a separator with no digits before it
      {"1AA1A1A1A1A0000000000000", ""},  // length nibble above 9
      {"F00100000000000000000000", ""},  // an error value
      {"000000000000000000000000", "0"},
  };
  for (const auto& c : cases) {
    CalcValue v = value_of(c.value);
    char out[kCsvFieldMax + 1];
    csv_format_cell(&v, out);
    EXPECT_STREQ(out, c.want) << c.value;
  }
  CalcValue complex = value_of("100200000000000000000000");
  // Bit 0x80 of byte 0 marks the value as complex, and bytes 10 03 from byte 12 on are the real 3,
  // so this is 2+3i. Only the real part is written: the text is "2" and the returned length 1.
  complex.b[0] |= 0x80;
  complex.b[12] = 0x10, complex.b[13] = 0x03;
  char out[kCsvFieldMax + 1];
  EXPECT_EQ(csv_format_cell(&complex, out), 1u);
  EXPECT_STREQ(out, "2");
  csv_settings_choose(3);
  CalcValue half = value_of("100150000000000000000000");
  csv_format_cell(&half, out);
  EXPECT_STREQ(out, "1,5");
}

// A first line made up of text alone counts as a heading and not as a row, but the same line
// further down is a bad field. Once the first line holds a number it is data, so a text next to
// that number is reported at row 1, column 2. The bad position counts from 1 and is 0, 0 when no
// single field is to blame, as for an empty file. A trailing separator adds an empty column.
TEST_F(Csv, PrescanMeasuresAndFindsTheFirstBadField) {
  const struct {
    std::string bytes;
    uint32_t result, rows, columns, bad_row, bad_column;
  } cases[] = {
      {"1,2,3\r\n4,5\r\n", 0, 2, 3, 0, 0},
      {"1,2,3\n4,5\n", 0, 2, 3, 0, 0},
      {"1,2,3\r4,5", 0, 2, 3, 0, 0},
      {"\"x\",\"y\"\r\n1,2\r\n", 0, 1, 2, 0, 0},
      {"1,2\r\n\"x\",\"y\"\r\n", 5, 2, 2, 2, 1},
      {"1,\"1,2\"\r\n", 5, 1, 2, 1, 2},
      {"", 5, 0, 0, 0, 0},
      {"\r\n\r\n", 5, 0, 1, 0, 0},
      {"1,2,\r\n", 0, 1, 3, 0, 0},
      {std::string("1,\x01\x02", 4), 5, 1, 2, 1, 2},
  };
  // One scan record serves all the cases, so each pre-scan has to clear what the last one left:
  // the empty file comes right after a case with a bad field and must report 0, 0.
  static CsvScan scan;
  for (const auto& c : cases) {
    put("s.csv", c.bytes);
    EXPECT_EQ(csv_prescan(path("s.csv").data(), &scan), static_cast<int>(c.result)) << c.bytes;
    EXPECT_EQ(scan.result, c.result);
    EXPECT_EQ(scan.rows, c.rows) << c.bytes;
    EXPECT_EQ(scan.columns, c.columns) << c.bytes;
    EXPECT_EQ(scan.bad_row, c.bad_row) << c.bytes;
    EXPECT_EQ(scan.bad_column, c.bad_column) << c.bytes;
  }
  put("s.csv", "1,2\r\n,5\r\n");
  csv_prescan(path("s.csv").data(), &scan);
  // The arrays are indexed from 0 for column 1, while last_row holds row numbers from 1. Column 1
  // has one number, as its second field is empty; column 2 has two, the last of them in row 2.
  EXPECT_EQ(scan.numbers[0], 1u);
  EXPECT_EQ(scan.numbers[1], 2u);
  EXPECT_EQ(scan.last_row[1], 2u);
  EXPECT_EQ(csv_prescan(path("missing.csv").data(), &scan), CSV_CANNOT_OPEN);
  EXPECT_EQ(csv_prescan(nullptr, &scan), CSV_BAD_REQUEST);
}

TEST_F(Csv, ImportFillsOnlyThePreparedTarget) {
  // The sevens are a marker: an element that still holds 7 after the import was not written.
  // Element (2, 3) stays 7 because the second line has two fields, and the third line falls
  // outside the two rows.
  make_matrix(1, 2, 3, kSeven);
  put("m.csv", "1,2,3\r\n4,5\r\n6,6,6\r\n");
  EXPECT_EQ(csv_import_matrix(path("m.csv").data(), 1), CSV_OK);
  const char* want[2][3] = {{"100100000000000000000000", "100200000000000000000000", "100300000000000000000000"},
                            {"100400000000000000000000", "100500000000000000000000", kSeven}};
  for (uint32_t r = 1; r <= 2; ++r)
    for (uint32_t c = 1; c <= 3; ++c) EXPECT_EQ(element(1, r, c), want[r - 1][c - 1]) << r << "," << c;
  uint32_t rows = 0, columns = 0;
  EXPECT_EQ(var_mat_dims(1, &rows, &columns, 1), 0);
  // Packs both sizes into one number, so 23 stands for 2 rows and 3 columns.
  EXPECT_EQ(rows * 10 + columns, 23u) << "the target keeps its size";

  // A field that is not a number leaves its element; a missing target is refused.
  put("bad.csv", "x,=1/2\r\n");
  EXPECT_EQ(csv_import_matrix(path("bad.csv").data(), 1), CSV_OK);
  // The 1 is left from the import of m.csv above, so these checks depend on that import having run
  // first.
  EXPECT_EQ(element(1, 1, 1), "100100000000000000000000");
  EXPECT_EQ(element(1, 1, 2), "1A21A2000000000000000000");
  EXPECT_EQ(csv_import_matrix(path("m.csv").data(), 2), CSV_NO_SOURCE);
  EXPECT_EQ(csv_import_matrix(path("none.csv").data(), 1), CSV_CANNOT_OPEN);

  // Lists from a first column of the caller's choice.
  ASSERT_EQ(var_list_create(1, 2, 2), 0);
  ASSERT_EQ(var_list_create(1, 3, 1), 0);
  put("l.csv", "5,6,7\r\n8,9\r\n");
  CsvRequest lists;
  lists.kind = CSV_KIND_LISTS;
  lists.id = 1;
  // Column 1 of the file goes to list 2, column 2 to list 3 and column 3 to list 4. List 2 takes 5
  // and 8; list 3 has one element and takes 6, so the 9 is dropped; list 4 doesn't exist and its
  // column is skipped.
  lists.first_column = 2;
  EXPECT_EQ(csv_import(&lists, path("l.csv").data()), CSV_OK);
  CalcValue v{};
  EXPECT_EQ(var_list_get(1, 2, 2, &v), 0);
  EXPECT_EQ(hex(v.b, 12), "100800000000000000000000");
  EXPECT_EQ(var_list_dim(1, 3), 1u) << "list 3 keeps its one element";
  EXPECT_EQ(var_list_dim(1, 4), 0u) << "no list is made for the third column";
}

TEST_F(Csv, ExportWritesEveryLineWithTheSameFields) {
  ASSERT_EQ(var_list_create(1, 1, 2), 0);
  // List 2 is left out on purpose: the gap between lists 1 and 3 must still give an empty field,
  // and so must list 1 once its two elements are used up.
  ASSERT_EQ(var_list_create(1, 3, 4), 0);
  const char* values[] = {"100100000000000000000000",
                          "100200000000000000000000",
                          "100500000000000000000000",
                          "100600000000000000000000",
                          kSeven,
                          "100800000000000000000000"};
  for (uint32_t k = 0; k < 2; ++k) {
    CalcValue v = value_of(values[k]);
    ASSERT_EQ(var_list_store_element(1, 1, k + 1, &v), 0);
  }
  for (uint32_t k = 0; k < 4; ++k) {
    CalcValue v = value_of(values[2 + k]);
    ASSERT_EQ(var_list_store_element(1, 3, k + 1, &v), 0);
  }
  EXPECT_EQ(csv_export_lists(1, path("L.csv").data()), CSV_OK);
  EXPECT_EQ(get("L.csv"), "1,,5\r\n2,,6\r\n,,7\r\n,,8\r\n");
  uint32_t size = 0;
  EXPECT_EQ(csv_measure_source(CSV_KIND_LISTS, 1, nullptr, &size), CSV_OK);
  // Two lines of 6 bytes and two of 5, with CR LF counted: 12 + 10 = 22, the length of the file
  // just written.
  EXPECT_EQ(size, 22u);

  csv_settings_choose(3);
  make_matrix(1, 1, 2, "100150000000000000000000");
  EXPECT_EQ(csv_export_matrix(1, path("M.csv").data()), CSV_OK);
  EXPECT_EQ(get("M.csv"), "1,5;1,5\r\n");

  // Nothing to write: no file, and no file over an old one.
  EXPECT_EQ(csv_export_lists(2, path("E.csv").data()), CSV_OK);
  EXPECT_FALSE(std::filesystem::exists(root_ / "E.csv"));
  EXPECT_EQ(csv_export_matrix(9, path("E.csv").data()), CSV_NO_SOURCE);
  EXPECT_EQ(csv_measure_source(CSV_KIND_MATRIX, 9, nullptr, &size), CSV_NO_SOURCE);
}

TEST_F(Csv, ExportedValuesReadBackUnchanged) {
  // No value has more than 15 digits, the most that csv_parse_number keeps, so rounding can't
  // change any of them on the way back. The range ends, a mixed fraction, a simple fraction and
  // zero are among them.
  const char* values[] = {"100123456789012345000000", "6A41A1A20000000000000000", "001100000000000000000000",
                          "199999999999999999000000", "597125000000000000000000", "000000000000000000000000",
                          "111512345678901234000000", "1A21A3000000000000000000"};
  ASSERT_EQ(var_mat_create(1, 2, 4, 1), 0);
  ASSERT_EQ(var_mat_create(2, 2, 4, 1), 0);
  for (int settings : {1, 3}) {
    csv_settings_choose(settings);
    for (uint32_t k = 0; k < 8; ++k) {
      CalcValue v = value_of(values[k]);
      // Spreads the eight values over 2 rows of 4, with indices from 1: k = 5 goes to row 2,
      // column 2.
      ASSERT_EQ(var_mat_store_element(1, k / 4 + 1, k % 4 + 1, &v, 1), 0);
    }
    ASSERT_EQ(csv_export_matrix(1, path("r.csv").data()), CSV_OK);
    ASSERT_EQ(csv_import_matrix(path("r.csv").data(), 2), CSV_OK);
    for (uint32_t k = 0; k < 8; ++k) EXPECT_EQ(element(2, k / 4 + 1, k % 4 + 1), values[k]) << get("r.csv");
  }
}

TEST_F(Csv, WholeRowsGoInTogetherAndComplexMatricesCellByCell) {
  // 1,200 cells: more than one held-back block; row 30 short, so the
  // blocks before and after it are stored apart.
  constexpr uint32_t kRows = 60, kColumns = 20;
  ASSERT_EQ(var_mat_create(1, kRows, kColumns, 1), 0);
  std::string file;
  auto cell = [](uint32_t r, uint32_t c) { return (r * 100 + c) * ((r + c) % 2 ? -1 : 1); };
  for (uint32_t r = 1; r <= kRows; ++r) {
    for (uint32_t c = 1; c <= kColumns; ++c) {
      if (r == 30 && c == kColumns) break;
      file += std::to_string(cell(r, c)) + (c < kColumns ? "," : "");
    }
    file += "\r\n";
  }
  put("big.csv", file);
  ASSERT_EQ(csv_import_matrix(path("big.csv").data(), 1), CSV_OK);
  for (uint32_t r = 1; r <= kRows; ++r) {
    for (uint32_t c = 1; c <= kColumns; ++c) {
      // No number was read for this cell, so it keeps the zero that the new matrix started with.
      const std::string text = r == 30 && c == kColumns ? "0" : std::to_string(cell(r, c));
      BcdReal want;
      ASSERT_TRUE(csv_parse_number(text.data(), static_cast<uint32_t>(text.size()), &want));
      ASSERT_EQ(element(1, r, c), hex(want.bytes, 12)) << r << "," << c;
    }
  }

  ASSERT_EQ(var_mat_create(2, 2, 2, 1), 0);
  CalcValue complex = value_of("100200000000000000000000");
  complex.b[0] |= 0x80;
  complex.b[12] = 0x10, complex.b[13] = 0x03;
  // One complex element is enough to make the whole matrix complex, although the file brings only
  // real numbers.
  ASSERT_EQ(var_mat_store_element(2, 2, 2, &complex, 1), 0);
  put("c.csv", "1,2\r\n3,4\r\n");
  ASSERT_EQ(csv_import_matrix(path("c.csv").data(), 2), CSV_OK);
  EXPECT_EQ(element(2, 1, 2), "100200000000000000000000");
  EXPECT_EQ(element(2, 2, 1), "100300000000000000000000");
}

TEST_F(Csv, SheetColumnsTravelAsValuesOnly) {
  char name[9] = "SHEET";
  ASSERT_EQ(sheet_create(name), 1);
  ASSERT_EQ(sheet_set_current_name("SHEET"), 1);
  BcdReal one = real_of(kOne), two = real_of("100200000000000000000000"), three = real_of("100300000000000000000000");
  ASSERT_EQ(sheet_store_cell("", 1, 1, one.bytes), 0);
  // The column comes before the row in these calls: this is the second row of column 1, and the
  // call after it fills the first row of column 3.
  ASSERT_EQ(sheet_store_cell("", 1, 2, two.bytes), 0);
  ASSERT_EQ(sheet_store_cell("", 3, 1, three.bytes), 0);
  ASSERT_EQ(sheet_store_cell_extra(nullptr, "", 3, 1, "A1+2", kSheetFlagFormula), 0);
  CsvRequest sheet;
  sheet.kind = CSV_KIND_SHEET;
  EXPECT_EQ(csv_export(&sheet, path("S.csv").data()), CSV_OK);
  // Column 2 holds nothing but keeps its field, and column 3 ends after one row. The formula cell
  // goes out as its value 3, not as its text.
  EXPECT_EQ(get("S.csv"), "1,,3\r\n2,,\r\n");

  put("in.csv", "7,8,9\r\n");
  EXPECT_EQ(csv_import(&sheet, path("in.csv").data()), CSV_OK);
  CalcValue v{};
  EXPECT_EQ(sheet_fetch_cell_value("", 1, 1, &v), 1);
  EXPECT_EQ(hex(v.b, 12), kSeven);
  EXPECT_EQ(sheet_fetch_cell_value("", 1, 2, &v), 0) << "column B has no rows to fill";
  // An empty column does not shift the fields after it: 9 is the third field and goes to column 3.
  EXPECT_EQ(sheet_fetch_cell_value("", 1, 3, &v), 1);
  EXPECT_EQ(hex(v.b, 12), "100900000000000000000000");
  EXPECT_STREQ(sheet_cell_text(3, "", 1), "A1+2") << "the formula stays";
}

TEST_F(Csv, FailedOrBrokenExportLeavesTheOlderFile) {
  // About 14 KB: three full blocks and a flush.
  make_matrix(1, 40, 20, "100123456789012345000000");
  const std::string old = "older file\r\n";
  plat_fault_hook = fault_hook;
  // Write 2 is a full block in the middle and write 4 the last flush, so the failure is tried both
  // with data still to come and with everything else already written.
  for (int fail_at : {2, 4}) {
    put("x.csv", old);
    g_writes = 0;
    g_fail_at = fail_at;
    // The write failed with EIO: the device failed, said as such.
    EXPECT_EQ(csv_export_matrix(1, path("x.csv").data()), FLS_SAVE_DEVICE) << fail_at;
    EXPECT_EQ(get("x.csv"), old) << fail_at;
    EXPECT_EQ(names(), std::vector<std::string>{"x.csv"}) << "no temporary file stays";
    // The count runs on across exports, so it starts again here to make the same write fail for a
    // name that has no older file.
    g_writes = 0;
    EXPECT_EQ(csv_export_matrix(1, path("new.csv").data()), FLS_SAVE_DEVICE) << fail_at;
    EXPECT_EQ(names(), std::vector<std::string>{"x.csv"}) << "no new file either";
  }
  g_writes = 0;
  g_fail_at = 0;
  EXPECT_EQ(csv_export_matrix(1, path("y.csv").data()), CSV_OK);
  // This also confirms that write 4, failed above, really was the last one.
  EXPECT_EQ(g_writes, 4) << "one host write a block and one for the rest";
  // Each value is 16 characters, 1.23456789012345, so a line is 320 + 19 separators + 2 for CR LF
  // = 341 bytes, and 40 lines make 13,640.
  EXPECT_EQ(get("y.csv").size(), 40u * (20 * 16 + 19 + 2));

  g_break_on_create = true;
  EXPECT_EQ(csv_export_matrix(1, path("z.csv").data()), CSV_BREAK);
  EXPECT_FALSE(std::filesystem::exists(root_ / "z.csv"));
  EXPECT_EQ(csv_export_matrix(1, path("x.csv").data()), CSV_BREAK) << "the request is still pending";
  EXPECT_EQ(get("x.csv"), old);
  uint32_t size = 0;
  // Measuring honours the pending break request too, although it writes no file.
  EXPECT_EQ(csv_measure_source(CSV_KIND_MATRIX, 1, nullptr, &size), CSV_BREAK);
}

}  // namespace
