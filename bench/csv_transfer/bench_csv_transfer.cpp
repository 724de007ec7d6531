// bench_csv_transfer: exports a 200 x 20 matrix (about 90 KB of text) with
// csv_export_matrix, counting the host's writes, then imports the file
// again with csv_import_matrix and reads it with a plain fread + strtod
// loop, eight times each. Prints
//   import R        best import time over the best plain read
//   writes W blocks B   host writes of the export and ceil(size / 4096)
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "firmware/sheet/csv/csv.h"
#include "firmware/sheet/textfile/progress_meter.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"
#include "host/core/host_storage_paths.h"
#include "platform/fault.h"
#include "platform/paths.h"

namespace {
constexpr uint32_t kRows = 200, kColumns = 20;
constexpr int kRounds = 8;

int g_writes = 0;
int count_writes(const char* step) {
  if (std::strcmp(step, "write") == 0) ++g_writes;
  return 0;
}

double thread_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The plain reader: the whole file, then every field through strtod.
double plain_read(const std::string& file, double* sum) {
  double start = thread_seconds();
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return 0;
  std::vector<char> bytes(1 << 20);
  size_t n = std::fread(bytes.data(), 1, bytes.size() - 1, f);
  std::fclose(f);
  bytes[n] = 0;
  for (char* p = bytes.data(); *p;) {
    char* end = nullptr;
    *sum += std::strtod(p, &end);
    p = end == p ? p + 1 : end;
    while (*p == ',' || *p == '\r' || *p == '\n') ++p;
  }
  return thread_seconds() - start;
}
}  // namespace

int main() {
  char folder[] = "/tmp/orv-bench-csv-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  plat_set_documents_dir(folder);
  host_documents_path(1);
  host_make_storage_folders();
  if (!calc_memory_create() || var_reset_all() != 0) return 1;
  progress_set_box(nullptr);  // the transfer alone, no box drawn
  if (var_mat_create(1, kRows, kColumns, 1) != 0) return 1;
  for (uint32_t r = 1; r <= kRows; ++r) {
    for (uint32_t c = 1; c <= kColumns; ++c) {
      char text[40];
      const double v = std::pow(-1.0, r + c) * (r * kColumns + c) * 1.234567890123457e-7;
      int n = std::snprintf(text, sizeof text, "%.14E", v);
      BcdReal real;
      CalcValue value{};
      csv_parse_number(text, static_cast<uint32_t>(n), &real);
      std::memcpy(value.b, real.bytes, 12);
      var_mat_store_element(1, r, c, &value, 1);
    }
  }
  auto path = fls_path_from_text("\\\\fls0\\bench.csv");
  const std::string host = std::string(folder) + "/Brenu/Sample Tavrox/bench.csv";

  plat_fault_hook = count_writes;
  int result = csv_export_matrix(1, path.data());
  plat_fault_hook = nullptr;
  const auto size = std::filesystem::file_size(host);
  if (result != CSV_OK) {
    std::fprintf(stderr, "export: result %d\n", result);
    return 1;
  }

  double best_import = 1e9, best_plain = 1e9, sum = 0;
  for (int k = 0; k < kRounds; ++k) {
    double start = thread_seconds();
    result = csv_import_matrix(path.data(), 1);
    double t = thread_seconds() - start;
    if (result != CSV_OK) {
      std::fprintf(stderr, "import: result %d\n", result);
      return 1;
    }
    if (t < best_import) best_import = t;
    t = plain_read(host, &sum);
    if (t < best_plain) best_plain = t;
  }
  std::printf("size %ju bytes, import %.3f ms, plain read %.3f ms\n", static_cast<uintmax_t>(size), best_import * 1e3,
              best_plain * 1e3);
  std::printf("import %.2f\n", best_import / best_plain);
  std::printf("writes %d blocks %ju\n", g_writes, static_cast<uintmax_t>((size + 4095) / 4096));
  std::filesystem::remove_all(folder);
  return sum == 12345.0 ? 1 : 0;  // keeps the plain loop from being optimised away
}
