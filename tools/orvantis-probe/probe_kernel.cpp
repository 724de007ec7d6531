// orvantis-probe flash-scan, state-pack and workfile: the flash driver's
// start-up scan, the packed calculator state and the Noterra work file.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/kernel/sysstate/state_table.h"
#include "firmware/storage/flash/flash_driver.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/storage/workfile/work_file.h"
#include "host/core/calc_ram.h"
#include "host/core/host_settings.h"
#include "host/core/host_storage_paths.h"
#include "platform/paths.h"
#include "tools/orvantis-probe/probe.h"
#include "tools/orvantis-probe/probe_calc_lines.h"

namespace {
// flash-scan [IMAGE]: without an image (or one that cannot be opened) the
// driver has no open file, as in the running system.
int flash_scan(const ProbeArgs& args) {
  if (args.size() > 1) return probe_usage("flash-scan");
  flash_close_image();
  if (!args.empty()) flash_open_image(args[0].c_str());
  flash_reset_open_files();
  int r = flash_scan_records();
  std::printf("scan %d count %u\n", r, g_flash.record_count);
  flash_close_image();
  return 0;
}
ProbeCommand reg_flash("flash-scan", flash_scan, "[IMAGE]");

bool hex_bytes(const std::string& hex, uint8_t* out, size_t n) {
  if (hex.size() != 2 * n) return false;
  for (size_t i = 0; i < n; ++i) {
    unsigned v = 0;
    if (std::sscanf(hex.c_str() + 2 * i, "%2x", &v) != 1 || !std::isxdigit(static_cast<unsigned char>(hex[2 * i])) ||
        !std::isxdigit(static_cast<unsigned char>(hex[2 * i + 1])))
      return false;
    out[i] = static_cast<uint8_t>(v);
  }
  return true;
}

// state-pack [--letter SLOT HEX48]...: the packed calculator state (mask
// 0x8000, region 2, default SETUP) in lower-case hex.
int state_pack(const ProbeArgs& args) {
  host_region = 2;
  setup_reset();
  std::memset(g_letter_vars, 0, sizeof g_letter_vars);
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--letter" || i + 2 >= args.size()) return probe_usage("state-pack");
    char* end = nullptr;
    long slot = std::strtol(args[i + 1].c_str(), &end, 10);
    if (!end || *end || slot < 0 || slot >= kLetterCount) return probe_usage("state-pack");
    if (!hex_bytes(args[i + 2], g_letter_vars[slot], 24)) return probe_usage("state-pack");
    i += 2;
  }
  uint8_t stream[kStateCalcMax] = {};
  uint32_t n = sfile_state_packed_size(0x8000);
  sfile_state_table_copy(0x8000, stream, 0, 1, 1);
  for (uint32_t k = 0; k < n; ++k) std::printf("%02x", stream[k]);
  std::printf("\n");
  return 0;
}
ProbeCommand reg_state("state-pack", state_pack, "[--letter SLOT HEX48]...");

// A graph function to put in main memory before the work file is written.
struct GraphFuncArg {
  int n;
  std::vector<uint8_t> tokens;
  uint8_t flags;
};

bool graph_func_arg(const std::string& n, const std::string& text, const std::string& flags, GraphFuncArg* out) {
  char* end = nullptr;
  const long number = std::strtol(n.c_str(), &end, 10);
  if (n.empty() || *end || number < 1 || number > 20) return false;
  const long bits = std::strtol(flags.c_str(), &end, 0);
  if (flags.empty() || *end || bits < 0 || bits > 255) return false;
  out->n = static_cast<int>(number);
  out->flags = static_cast<uint8_t>(bits);
  return probe_line_tokens(text, &out->tokens);
}

// workfile --documents DIR [--graph-func N TEXT FLAGS]...: formats main
// memory, gives graph function N the tokens of TEXT and the flag byte
// FLAGS, and writes the work file as entering Noterra does.
int workfile(const ProbeArgs& args) {
  if (args.size() < 2 || args[0] != "--documents") return probe_usage("workfile");
  std::vector<GraphFuncArg> funcs;
  for (size_t i = 2; i < args.size(); i += 4) {
    GraphFuncArg f;
    if (args[i] != "--graph-func" || i + 3 >= args.size() || !graph_func_arg(args[i + 1], args[i + 2], args[i + 3], &f))
      return probe_usage("workfile");
    funcs.push_back(f);
  }
  std::error_code ec;
  std::filesystem::create_directories(args[1], ec);
  if (!std::filesystem::is_directory(args[1], ec)) {
    std::fprintf(stderr, "workfile: cannot create %s\n", args[1].c_str());
    return 1;
  }
  plat_set_documents_dir(std::filesystem::absolute(args[1]).string());
  if (!calc_memory_create()) return 1;
  host_documents_path(0);
  host_documents_path(1);
  host_make_storage_folders();
  host_region = 2;
  mm_format();
  setup_reset();
  for (const GraphFuncArg& f : funcs) {
    if (graph_func_set_text_n(f.tokens.data(), f.tokens.size(), f.n) != 0) return 1;
    graph_func_change_flags(f.n, 0, 0xFF);
    if (f.flags) graph_func_change_flags(f.n, 1, f.flags);
  }
  uint32_t r = sfile_save_work_state();
  std::printf("workfile -> %u\n", r);
  return r == 0 ? 0 : 1;
}
ProbeCommand reg_workfile("workfile", workfile, "--documents DIR [--graph-func N TEXT FLAGS]...");
}  // namespace
