// A CSV file as anyone may put it in the storage memory: the first byte
// picks the settings, the rest is the file. It is pre-scanned and imported
// into a matrix, the lists of a list file and a sheet; every target must
// keep its size (and the sheet stay sound). The file's start is also read
// as one number, and a number read must come back unchanged through its
// field text.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/sheet/csv/csv.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/sheet/textfile/progress_meter.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
constexpr uint32_t kRows = 4, kColumns = 5;
const uint32_t kListLengths[] = {3, 0, 6};

// The file's bytes, written in place through one descriptor: the path is
// worked out once (fuzz_put builds paths and folders for every call).
void put_file(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    fuzz_put("f.csv", nullptr, 0);
    return fuzz_storage_root() + "/f.csv";
  }();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) std::abort();
  for (size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

// The meter still reports every step; only the box's drawing (a window
// saved, framed and restored for each import) is left out.
void no_box(uint32_t, uint32_t) {}

void make_targets() {
  var_mat_create(1, kRows, kColumns, 1);
  for (uint8_t n = 1; n <= 3; ++n)
    if (kListLengths[n - 1]) var_list_create(1, n, kListLengths[n - 1]);
  char name[9] = "SHEET";
  sheet_create(name);
  sheet_set_current_name("SHEET");
  uint8_t one[12] = {0x10, 0x01};
  sheet_store_cell("", 1, 3, one);
  sheet_store_cell("", 2, 2, one);
}

// Every input finds the same targets: they are made once, and main memory
// goes back to those bytes (and the current item to that one) after the
// reset of every input.
void prepare_targets() {
  static std::vector<uint8_t> image;
  static CurrentItem current;
  var_reset_all();
  if (image.empty()) {
    make_targets();
    image.assign(mm_area(), mm_area() + kMmSize);
    current = g_var_current;
    return;
  }
  std::memcpy(mm_area(), image.data(), kMmSize);
  mm_image_written();
  g_var_current = current;
}

void check_targets() {
  uint32_t rows = 0, columns = 0;
  if (var_mat_dims(1, &rows, &columns, 1) != 0 || rows != kRows || columns != kColumns) std::abort();
  for (uint8_t n = 1; n <= 3; ++n)
    if (var_list_dim(1, n) != kListLengths[n - 1]) std::abort();
  if (sheet_check_item("SHEET") != 0) std::abort();
}

void round_trip(const uint8_t* data, size_t size) {
  const uint32_t length = static_cast<uint32_t>(size < kCsvFieldMax ? size : kCsvFieldMax);
  BcdReal value, again;
  if (!csv_parse_number(reinterpret_cast<const char*>(data), length, &value)) return;
  CalcValue v{};
  std::memcpy(v.b, value.bytes, 12);
  char text[kCsvFieldMax + 1];
  const uint32_t n = csv_format_cell(&v, text);
  if (n == 0 || !csv_parse_number(text, n, &again) || std::memcmp(value.bytes, again.bytes, 12) != 0) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = calc_memory_create() && var_reset_all() == 0;
  if (!ready || size < 1) return 0;
  fuzz_storage_root();
  progress_set_box(no_box);
  csv_settings_choose(data[0] % 3 + 1);
  ++data;
  --size;
  round_trip(data, size);
  put_file(data, size);
  auto path = fuzz_path("\\\\fls0\\f.csv");
  prepare_targets();
  static CsvScan scan;
  csv_prescan(path.data(), &scan);
  if (scan.rows > size + 1 || scan.columns > size + 1) std::abort();
  csv_import_matrix(path.data(), 1);
  CsvRequest lists;
  lists.kind = CSV_KIND_LISTS;
  lists.id = 1;
  lists.first_column = 2;
  csv_import(&lists, path.data());
  CsvRequest sheet;
  sheet.kind = CSV_KIND_SHEET;
  csv_import(&sheet, path.data());
  check_targets();
  return 0;
}
