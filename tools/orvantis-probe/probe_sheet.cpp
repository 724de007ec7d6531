// orvantis-probe sheet-shift TEXT DCOL DROW [COL ROW] [--load IMG]: rewrites
// the cell references of TEXT (program text as `expr` reads it) by the
// offsets, as a condition applied over a range does, and prints
// `<result> "<text>"`. COL ROW name the cell whose syntax-error value keeps
// the text as it is (in the current sheet of the image given with --load,
// else of a reset main memory).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "firmware/sheet/names/cell_names.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/probe.h"

namespace {
bool parse_int(const std::string& s, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (*end || v < -100000 || v > 100000) return false;
  out = static_cast<int>(v);
  return true;
}

int sheet_shift(const ProbeArgs& args) {
  std::vector<std::string> words;
  std::string load;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--load" && i + 1 < args.size())
      load = args[++i];
    else
      words.push_back(args[i]);
  }
  int dcol = 0, drow = 0, column = 0, row = 0;
  if ((words.size() != 3 && words.size() != 5) || !parse_int(words[1], dcol) || !parse_int(words[2], drow) ||
      (words.size() == 5 && (!parse_int(words[3], column) || !parse_int(words[4], row))))
    return probe_usage("sheet-shift");
  std::vector<uint8_t> tokens;
  if (!expr_line_tokens(words[0], false, &tokens)) return probe_usage("sheet-shift");
  if (!calc_memory_create() || var_reset_all() != 0) return 1;
  if (!load.empty()) {
    std::ifstream in(load, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() != kMmSize) {
      std::fprintf(stderr, "sheet-shift: %s is not a %u-byte image\n", load.c_str(), kMmSize);
      return 2;
    }
    std::copy(bytes.begin(), bytes.end(), mm_area());
    mm_image_written();
  }
  char out[kSheetTextMax + 1] = {};
  const SheetCellRef whole_first = {1, 1}, whole_last = {kSheetColumns, kSheetRows};
  int result = sheet_shift_references(out, reinterpret_cast<const char*>(tokens.data()), whole_first, whole_last,
                                      kSheetShiftRange, dcol, drow, column, row);
  std::printf("%d %s\n", result, call_quote_string(out).c_str());
  return 0;
}
ProbeCommand reg("sheet-shift", sheet_shift, "TEXT DCOL DROW [COL ROW] [--load IMG]");
}  // namespace
