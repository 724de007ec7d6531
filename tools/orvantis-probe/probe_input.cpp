// orvantis-probe clip HEX KIND: stores the clipboard in a freshly reset main
// memory; prints `result <code> item <CLIP item hex>`.
// orvantis-probe letter-set TOKEN HEX48: assigns a 24-byte value to a letter
// variable; prints `result <code>`, then `slot <n> <hex>` for the 29 slots.
// orvantis-probe scene line ROW COL MAX <headless options>: runs
// input_read_line on an empty buffer with the keys given; prints
// `input_read_line -> R` and `text = "..."`.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/input/input.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/stored_items/clipboard.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/probe.h"

namespace {
bool parse_hex(const std::string& s, std::vector<uint8_t>& out) {
  if (s.size() % 2) return false;
  for (size_t i = 0; i < s.size(); i += 2) {
    char* end = nullptr;
    std::string pair = s.substr(i, 2);
    long v = std::strtol(pair.c_str(), &end, 16);
    if (*end || !std::isxdigit(static_cast<unsigned char>(pair[0]))) return false;
    out.push_back(static_cast<uint8_t>(v));
  }
  return true;
}

bool parse_number(const std::string& s, long lo, long hi, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 0);
  return !*end && out >= lo && out <= hi;
}

int clip(const ProbeArgs& args) {
  std::vector<uint8_t> text;
  long kind = 0;
  if (args.size() != 2 || !parse_hex(args[0], text) || !parse_number(args[1], 0, 255, kind)) return probe_usage("clip");
  if (!calc_memory_create() || var_reset_all() != 0) return 1;
  text.push_back(0);
  int code = var_clip_store(reinterpret_cast<const char*>(text.data()), static_cast<uint32_t>(text.size() - 1),
                            static_cast<uint8_t>(kind));
  MmItemInfo info;
  std::string item = mm_find_item("@REV2", "CLIP", &info) == MM_OK ? call_hex_bytes(mm_area() + info.data, info.size) : "-";
  std::printf("result %d item %s\n", code, item.c_str());
  return 0;
}
ProbeCommand reg_clip("clip", clip, "HEX KIND");

int letter_set(const ProbeArgs& args) {
  std::vector<uint8_t> value;
  long token = 0;
  if (args.size() != 2 || !parse_number(args[0], 0, 255, token) || !parse_hex(args[1], value) ||
      value.size() != kLetterValueSize)
    return probe_usage("letter-set");
  if (!calc_memory_create()) return 1;
  std::memset(g_letter_vars, 0, sizeof g_letter_vars);
  std::printf("result %d\n", var_set_letter(static_cast<uint8_t>(token), value.data()));
  for (int slot = 0; slot < kLetterCount; ++slot)
    std::printf("slot %d %s\n", slot, call_hex_bytes(g_letter_vars[slot], kLetterValueSize).c_str());
  return 0;
}
ProbeCommand reg_letter("letter-set", letter_set, "TOKEN HEX48");

// The line scene.
int g_row, g_column, g_max;

void line_entry() {
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  // The SETUP record as after a reset (insert mode for typed input).
  for (int16_t i = 0; i < static_cast<int16_t>(kSetupSize); ++i) g_setup_record[i] = setup_default_byte(i);
  char buf[40] = {};
  int r = input_read_line(g_row, buf, g_column, g_max, 0);
  std::printf("input_read_line -> %d\ntext = %s\n", r, call_quote_string(buf).c_str());
  std::fflush(stdout);
  for (;;) {
    uint32_t code = 0;
    key_read(&code, 0, nullptr);
  }
}

FirmwareEntryFn prepare_line(const ProbeArgs& own) {
  long row = 0, column = 0, max = 0;
  if (own.size() != 3 || !parse_number(own[0], 1, 8, row) || !parse_number(own[1], 1, 21, column) ||
      !parse_number(own[2], 1, 30, max))
    return nullptr;
  g_row = static_cast<int>(row);
  g_column = static_cast<int>(column);
  g_max = static_cast<int>(max);
  return line_entry;
}
ProbeScene reg_line("line", prepare_line, "ROW COL MAX [headless options]");
}  // namespace
