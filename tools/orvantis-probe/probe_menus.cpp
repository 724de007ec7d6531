// orvantis-probe menu-family FAMILY KIND [--exam] [--feature 0|1]: builds one
// family of function-key menus for a context kind and prints every id the
// build installed, one line `<id> <label>,<action>,<value> x6` (decimal).
// FAMILY: optn, vars, shift, prgm, clip or alpha. --feature sets the
// unit-conversion byte (default 1, as at an application start).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/menu_families/menus.h"
#include "host/core/host_settings.h"
#include "tools/orvantis-probe/probe.h"

namespace {
struct Family {
  const char* name;
  void (*build)(int16_t);
  int32_t first, last;
};
const Family kFamilies[] = {
    {"optn", fkey_build_optn_menus, FKEY_OPTN_FIRST, FKEY_OPTN_LAST},
    {"vars", fkey_build_vars_menus, FKEY_VARS_FIRST, FKEY_VARS_LAST},
    {"shift", fkey_build_shift_menus, FKEY_SHIFT_FIRST, FKEY_SHIFT_LAST},
    {"prgm", fkey_build_prgm_menus, FKEY_PRGM_FIRST, FKEY_PRGM_LAST},
    {"clip", fkey_build_clip_menus, FKEY_CLIP_FIRST, FKEY_CLIP_LAST},
    {"alpha", fkey_build_alpha_menus, FKEY_ALPHA_FIRST, FKEY_ALPHA_LAST},
};

bool parse_int(const std::string& s, long lo, long hi, long& out) {
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 10);
  return !s.empty() && *end == 0 && out >= lo && out <= hi;
}

int menu_family(const ProbeArgs& args) {
  if (args.size() < 2) return probe_usage("menu-family");
  const Family* fam = nullptr;
  for (const auto& f : kFamilies)
    if (args[0] == f.name) fam = &f;
  long kind = 0, feature = 1;
  if (!fam || !parse_int(args[1], -32768, 32767, kind)) return probe_usage("menu-family");
  bool exam = false;
  for (size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--exam") {
      exam = true;
    } else if (args[i] == "--feature" && i + 1 < args.size() && parse_int(args[i + 1], 0, 1, feature)) {
      ++i;
    } else {
      return probe_usage("menu-family");
    }
  }
  host_exam_state = exam ? EXAM_ON : EXAM_NORMAL;
  g_kern_feature_byte = static_cast<uint8_t>(feature);
  // A mark in every id shows which ones the build installed.
  static const FkeyMenu mark = {};
  for (int32_t id = fam->first; id <= fam->last; ++id) fkey_set_menu(id, &mark);
  fam->build(static_cast<int16_t>(kind));
  for (int32_t id = fam->first; id <= fam->last; ++id) {
    const FkeyMenu* m = fkey_menu_record(id);
    if (!m || m == &mark) continue;
    std::printf("%d", id);
    for (const auto& e : m->entry) std::printf(" %d,%d,%u", e.label, e.action, e.value);
    std::printf("\n");
  }
  return 0;
}
ProbeCommand reg("menu-family", menu_family, "FAMILY KIND [--exam] [--feature 0|1]");
}  // namespace
