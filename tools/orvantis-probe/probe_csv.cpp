// orvantis-probe csv --documents D [--load F] [--image F] [--settings 1|2|3]
// OP ARGS: one CSV transfer on the storage root D/Brenu/Sample Tavrox/ and
// the main memory of image F (else a reset one), written to --image after.
//   prescan PATH                 result <r> rows <n> columns <m> bad <row> <col>
//   import-lists FILE FIRST PATH, import-matrix ID PATH,
//   export-lists FILE PATH, export-matrix ID PATH          result <r>
//   measure KIND ID              result <r> size <n> (kind 3: the current sheet)
//   parse TEXT...                code <c> value=<24 hex>: each TEXT as the only
//                                field of a one-line file, read and parsed
//   format HEX...                "<field text>" of each 12-byte real
// Everything after OP is its arguments, also a text beginning with "-"; a
// sole "-" after parse or format reads one input a line from standard input.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "firmware/sheet/csv/csv.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"
#include "platform/fs.h"
#include "tools/orvantis-probe/probe.h"
#include "tools/orvantis-probe/probe_storage.h"

namespace {
constexpr char kUsage[] =
    "--documents D [--load F] [--image F] [--settings 1|2|3] (prescan PATH | import-lists FILE FIRST PATH |"
    " import-matrix ID PATH | export-lists FILE PATH | export-matrix ID PATH | measure KIND ID | parse TEXT... |"
    " format HEX...)";

bool number_of(const std::string& s, unsigned max, unsigned* out) {
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 6) return false;
  *out = static_cast<unsigned>(std::strtoul(s.c_str(), nullptr, 10));
  return *out <= max;
}

std::string hex_upper(const uint8_t* bytes, size_t n) {
  std::string out;
  char b[4];
  for (size_t k = 0; k < n; ++k) {
    std::snprintf(b, sizeof b, "%02X", bytes[k]);
    out += b;
  }
  return out;
}

// TEXT and CR LF as a file of its own, its first field read and parsed.
int parse_field(const std::string& text) {
  auto path = fls_path_from_text("\\\\fls0\\.csv-probe-field.csv");
  const std::string line = text + "\r\n";
  fls_delete(path.data());
  StorageHandle out = fls_create(path.data(), 0, nullptr) == 0 ? fls_open(path.data(), 2) : -1;
  if (out < 0) return 1;
  const int wrote = fls_write(out, line.data(), static_cast<int32_t>(line.size()));
  fls_close(out);
  if (wrote != static_cast<int>(line.size())) return 1;
  BufferedFile file;
  file.handle = fls_open(path.data(), 1);
  if (file.handle < 0) return 1;
  char field[kCsvFieldMax + 1];
  uint32_t length = 0;
  int separated = 0;
  int code = csv_read_field(&file, field, &length, &separated);
  BcdReal value;
  csv_set_unusable(&value);
  if (code == CSV_FIELD_TEXT && !csv_parse_number(field, length, &value)) code = CSV_FIELD_UNUSABLE;
  bfile_close(&file);
  fls_delete(path.data());
  std::printf("code %d value=%s\n", code, hex_upper(value.bytes, sizeof value.bytes).c_str());
  return 0;
}

int format_record(const std::string& hex) {
  std::string bytes;
  if (!probe_parse_hex(hex, bytes) || bytes.size() != 12) return probe_usage("csv");
  CalcValue v{};
  for (size_t k = 0; k < 12; ++k) v.b[k] = static_cast<uint8_t>(bytes[k]);
  char text[kCsvFieldMax + 1];
  csv_format_cell(&v, text);
  std::printf("\"%s\"\n", text);
  return 0;
}

int run_op(const std::vector<std::string>& w) {
  const std::string& op = w[0];
  unsigned a = 0, b = 0;
  auto path = [&](size_t i) { return fls_path_from_text(w[i]); };
  int r = 0;
  if (op == "prescan" && w.size() == 2) {
    static CsvScan scan;
    r = csv_prescan(path(1).data(), &scan);
    std::printf("result %d rows %u columns %u bad %u %u\n", r, scan.rows, scan.columns, scan.bad_row, scan.bad_column);
    return 0;
  }
  if (op == "import-lists" && w.size() == 4 && number_of(w[1], 255, &a) && number_of(w[2], 255, &b)) {
    CsvRequest request;
    request.kind = CSV_KIND_LISTS;
    request.id = static_cast<uint8_t>(a);
    request.first_column = static_cast<uint8_t>(b);
    r = csv_import(&request, path(3).data());
  } else if (op == "import-matrix" && w.size() == 3 && number_of(w[1], 255, &a)) {
    r = csv_import_matrix(path(2).data(), static_cast<uint8_t>(a));
  } else if (op == "export-lists" && w.size() == 3 && number_of(w[1], 255, &a)) {
    r = csv_export_lists(static_cast<uint8_t>(a), path(2).data());
  } else if (op == "export-matrix" && w.size() == 3 && number_of(w[1], 255, &a)) {
    r = csv_export_matrix(static_cast<uint8_t>(a), path(2).data());
  } else if (op == "measure" && w.size() == 3 && number_of(w[1], 3, &a) && number_of(w[2], 255, &b)) {
    uint32_t size = 0;
    r = csv_measure_source(a, static_cast<uint8_t>(b), "", &size);
    std::printf("result %d size %u\n", r, size);
    return 0;
  } else if ((op == "parse" || op == "format") && w.size() >= 2) {
    for (const std::string& input : probe_inputs(ProbeArgs(w.begin() + 1, w.end())))
      if (int status = op == "parse" ? parse_field(input) : format_record(input)) return status;
    return 0;
  } else {
    return probe_usage("csv");
  }
  std::printf("result %d\n", r);
  return 0;
}

int csv_probe(const ProbeArgs& in) {
  ProbeArgs args = in;
  // The options stand before OP; from OP on every word is an argument.
  size_t first_op = 0;
  std::string load, image;
  unsigned settings = 1;
  ProbeArgs options;
  for (; first_op < args.size() && args[first_op].rfind("--", 0) == 0; first_op += 2) {
    if (first_op + 1 >= args.size()) return probe_usage("csv");
    const std::string& name = args[first_op];
    const std::string& value = args[first_op + 1];
    if (name == "--documents")
      options = {name, value};
    else if (name == "--load")
      load = value;
    else if (name == "--image")
      image = value;
    else if (name != "--settings" || !number_of(value, 3, &settings) || settings < 1)
      return probe_usage("csv");
  }
  std::vector<std::string> words(args.begin() + static_cast<long>(first_op), args.end());
  if (words.empty() || !probe_storage_documents(options)) return probe_usage("csv");
  csv_settings_choose(static_cast<int>(settings));
  if (!calc_memory_create() || var_reset_all() != 0) return 1;
  if (!load.empty()) {
    std::ifstream file(load, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() != kMmSize) {
      std::fprintf(stderr, "csv: %s is not a %u-byte image\n", load.c_str(), kMmSize);
      return 2;
    }
    std::copy(bytes.begin(), bytes.end(), mm_area());
    mm_image_written();
  }
  if (int status = run_op(words)) return status;
  if (!image.empty() && probe_write_image(image) != 0) {
    std::fprintf(stderr, "csv: cannot write %s\n", image.c_str());
    return 1;
  }
  return 0;
}

ProbeCommand reg("csv", csv_probe, kUsage);
}  // namespace
