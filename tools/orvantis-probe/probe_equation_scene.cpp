// orvantis-probe scene equation [--lang L] [--set N=V]... [--coef R,C,V,...]
// [--load IMG] [--image OUT] [CALL...] [headless options]: the simultaneous
// equations' entry screen as the running application "@EQUA", on a reset
// main memory (or --load) with the SETUP record after a reset and the --set
// bytes over it, messages in language L (default 0), an optional stored
// "SIMLCOEF" of R rows and C columns (the elements row by row, decimals),
// then the calls in order. When the screen returns it prints
//   SIMLCOEF <value>   SIMLRSLT <value>   CLIP <hex>
// each value in `calc`'s syntax (`M <r>x<c> e...`) or `-`, the clipboard's
// text bytes in hex or `-`; then the image for --image and keys for ever.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "firmware/calc/matrix/mat_work.h"
#include "firmware/equation/equation.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/matrices/matrices.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/probe.h"
#include "tools/orvantis-probe/probe_calc_values.h"

namespace {
struct EquationRun {
  ProbeSceneSetup setup;
  std::string coefficients;  // "M RxC e..." or empty
  ProbeArgs calls;
};
EquationRun& run() {
  static EquationRun r;
  return r;
}

// The clipboard's text bytes (after its kind byte), or "-".
std::string clip_text() {
  MmItemInfo info;
  if (mm_find_item("@REV2", "CLIP", &info) != MM_OK || info.size < 1) return "-";
  const uint8_t* p = mm_area() + info.data;
  size_t n = 1;
  while (n < info.size && p[n]) ++n;
  return expr_hex(p + 1, n - 1);
}

void equation_entry() {
  probe_scene_start(true);
  const EquationRun& r = run();
  r.setup.apply();
  if (!r.coefficients.empty()) {
    CalcValue m;
    if (!calc_matrix_of(r.coefficients, &m)) {
      probe_scene_bad_arguments();
      probe_scene_finish();
    }
    calc_store_matrix_item(kMatSimlCoef, m);
    mat_release(&m);
  }
  for (const auto& c : r.calls)
    if (call_run(c) != 0) {
      probe_scene_bad_arguments();
      probe_scene_finish();
    }
  std::memset(g_kern_app_folder, 0, sizeof g_kern_app_folder);
  std::strncpy(g_kern_app_folder, "@EQUA", 8);
  // Running as an application, not as system code: the shared screens keep
  // what they cover and give it back themselves.
  g_kern_context = 1;
  eq_simul_entry();
  std::printf("SIMLCOEF %s\n", calc_matrix_item_text(kMatSimlCoef).c_str());
  std::printf("SIMLRSLT %s\n", calc_matrix_item_text(kMatSimlResult).c_str());
  std::printf("CLIP %s\n", clip_text().c_str());
  probe_scene_finish();
}

// "R,C,V,V,..." as `M RxC V V ...`; empty unless R x C decimals follow.
std::string coefficients_of(const std::string& word) {
  std::vector<std::string> parts;
  size_t at = 0;
  for (size_t comma; (comma = word.find(',', at)) != std::string::npos; at = comma + 1)
    parts.push_back(word.substr(at, comma - at));
  parts.push_back(word.substr(at));
  if (parts.size() < 3) return "";
  char* end = nullptr;
  const unsigned long rows = std::strtoul(parts[0].c_str(), &end, 10),
                      columns = std::strtoul(parts[1].c_str(), &end, 10);
  if (rows == 0 || columns == 0 || rows > 99 || columns > 99 || parts.size() != 2 + rows * columns) return "";
  std::string text = "M " + parts[0] + "x" + parts[1];
  for (size_t i = 2; i < parts.size(); ++i) {
    std::strtod(parts[i].c_str(), &end);
    if (parts[i].empty() || *end) return "";
    text += " " + parts[i];
  }
  return text;
}

FirmwareEntryFn prepare_equation(const ProbeArgs& own) {
  run() = {};
  for (size_t i = 0; i < own.size(); ++i) {
    const bool has_value = i + 1 < own.size();
    if (const int taken = run().setup.take(own, &i)) {
      if (taken < 0) return nullptr;
    } else if (own[i] == "--coef" && has_value) {
      run().coefficients = coefficients_of(own[++i]);
      if (run().coefficients.empty()) return nullptr;
    } else if (call_known(own[i])) {
      run().calls.push_back(own[i]);
    } else {
      std::fprintf(stderr, "unknown call: %s\n", own[i].c_str());
      return nullptr;
    }
  }
  return equation_entry;
}
ProbeScene reg_scene("equation", prepare_equation, "[--lang L] [--set N=V]... [--coef R,C,V,...] [headless options]");
ProbeSceneOptions reg_options("equation", {"--lang", "--set", "--coef"});
}  // namespace
