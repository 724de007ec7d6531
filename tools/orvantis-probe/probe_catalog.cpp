// orvantis-probe catalog-data: the CATALOG's tables, one line a record:
//   CAT <bit hex> <message> <token hex> <help|->          (category table)
//   ALPHA <token hex> <key> <restricted 0|1> <help|-> <display text hex|->
// orvantis-probe charselect-pages: `PAGE <1-5|A> <code hex>...` per page.
// Calls catalog_run RESTRICTED and catalog_char_select MODE for `scene popup`
// print the chosen code in lower-case hex (0 for none).
#include <cstdio>

#include "firmware/catalog/catalog.h"
#include "firmware/menu_families/menus.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/probe.h"

namespace {
const char* or_dash(const char* s) { return s && s[0] ? s : "-"; }

int catalog_data(const ProbeArgs& args) {
  if (!args.empty()) return probe_usage("catalog-data");
  for (int i = 0; g_catalog_entries[i].token != 0xFFFF; ++i) {
    const CatalogEntry& e = g_catalog_entries[i];
    std::printf("CAT %x %u %x %s\n", e.category, e.message, e.token, or_dash(e.help));
  }
  for (int i = 0; g_catalog_alpha[i].token != 0xFFFF; ++i) {
    const CatalogAlphaEntry& a = g_catalog_alpha[i];
    std::printf("ALPHA %x %s %d %s ", a.token, a.key, (a.flags & kCatalogRestricted) ? 1 : 0, or_dash(a.help));
    if (!a.display[0]) std::printf("-");
    for (const char* p = a.display; *p; ++p) std::printf("%02x", static_cast<uint8_t>(*p));
    std::printf("\n");
  }
  return 0;
}
ProbeCommand reg_data("catalog-data", catalog_data, "");

int charselect_pages(const ProbeArgs& args) {
  if (!args.empty()) return probe_usage("charselect-pages");
  for (int p = 1; p <= 6; ++p) {
    const CharPage page = catalog_char_page(p == 6 ? 0 : p);
    if (p == 6) std::printf("PAGE A");
    else std::printf("PAGE %d", p);
    for (int i = 0; i < page.count; ++i) std::printf(" %x", page.codes[i]);
    std::printf("\n");
  }
  return 0;
}
ProbeCommand reg_pages("charselect-pages", charselect_pages, "");

void code_result(CallArgs& a, uint32_t code) {
  char buf[16];
  std::snprintf(buf, sizeof buf, code ? "0x%x" : "0", code);
  a.result(buf);
}

// The menu families and the CATALOG as the system installs them.
void install() {
  menus_install();
  catalog_install();
}

CallRegister r_run("catalog_run", [](CallArgs& a) {
  uint32_t restricted;
  if (!a.u32(restricted) || !a.end()) return false;
  install();
  code_result(a, catalog_run(restricted));
  return true;
}, "RESTRICTED");

CallRegister r_char("catalog_char_select", [](CallArgs& a) {
  uint32_t mode;
  if (!a.u32(mode) || !a.end()) return false;
  install();
  code_result(a, catalog_char_select(mode));
  return true;
}, "MODE");
}  // namespace
