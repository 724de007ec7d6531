// orvantis-probe units: the unit conversion tables, one line a tab in table
// order: TAB <category> <tab> <title message> <unit>... (units as 4 hex digits).
#include <cstdio>

#include "firmware/dialogs/unit_popup/unit_tables.h"
#include "tools/orvantis-probe/probe.h"

namespace {
int units(const ProbeArgs& args) {
  if (!args.empty()) return probe_usage("units");
  for (const UnitCategory& c : kUnitCategories) {
    for (int t : {static_cast<int>(c.first_tab), static_cast<int>(c.other_tab)}) {
      if (t == 0) continue;
      const UnitTab& tab = kUnitTabs[t];
      std::printf("TAB %u %d %u", c.code, t, tab.title);
      for (uint32_t i = 0; i < tab.count; ++i) std::printf(" %04X", tab.units[i]);
      std::printf("\n");
    }
  }
  return 0;
}
ProbeCommand reg("units", units, "");
}  // namespace
