// The function-key menus of the statistics graph: the TEST graphs' two keys
// (the statistic and P), the other graphs' menus taken from the SHIFT
// records of their context kind, the SHIFT family of kind 6 and the OPTN
// family of the background setting.
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/menu_families/menus.h"
#include "firmware/statapp/graph/stat_dgraph.h"
#include "firmware/statapp/graph/stat_dgraph_menus.h"
#include "registry/label_ids.h"

namespace {
constexpr uint16_t kFamiliesOff = 198;
constexpr int16_t kKindCd = 6, kKindAnova = 19, kKindPd = 20;
constexpr int16_t kOptnPlain = 23, kOptnBackground = 25;

// The statistic key's label and value by graph number.
FkeyEntry statistic_key(int number) {
  if (number <= SGN_TWO_PROP_Z) return {LABEL_Z, FKEY_CTRL, 1};
  if (number <= SGN_TWO_SAMPLE_T) return {LABEL_T, FKEY_CTRL, 2};
  if (number == SGN_TWO_SAMPLE_F) return {LABEL_F, FKEY_CTRL, 4};
  return {LABEL_CHI, FKEY_CTRL, 3};
}

int16_t kind_of(int number) {
  if (number == SGN_ANOVA) return kKindAnova;
  return number >= SGN_NORMAL_PD && number <= SGN_F_PD ? kKindPd : kKindCd;
}

// Sub-menu references among the SHIFT records become application ids.
FkeyMenu as_application(FkeyMenu m) {
  for (FkeyEntry& e : m.entry) {
    const bool menu_ref = e.action == FKEY_SUBMENU || e.action == FKEY_REPLACE;
    if (menu_ref && e.value >= FKEY_SHIFT_FIRST && e.value <= FKEY_SHIFT_LAST) e.value -= FKEY_SHIFT_FIRST;
  }
  return m;
}
}  // namespace

void stat_dgraph_menus_open(StatDgraphMenus* m, int number) {
  stat_screen_save(&m->saved, kFamiliesOff);
  fkey_build_optn_menus(g_setup_record[SETUP_BACKGROUND] == 0 ? kOptnPlain : kOptnBackground);
  if (stat_graph_is_test(number)) {
    m->menus[0] = FkeyMenu{};
    m->menus[0].entry[0] = statistic_key(number);
    m->menus[0].entry[1] = {LABEL_P, FKEY_CTRL, DGK_P};
    fkey_set_menu(0, &m->menus[0]);
  } else {
    // The SHIFT records of the kind, filled into the work records first.
    const int n = fkey_fill_shift_menus(kind_of(number));
    for (int k = 0; k < n; ++k) {
      m->menus[k] = as_application(g_fkey_shift_work[k]);
      fkey_set_menu(k, &m->menus[k]);
    }
  }
  fkey_build_shift_menus(kKindCd);
  fkey_open_level(0);
}

void stat_dgraph_menus_close(const StatDgraphMenus* m) { stat_screen_restore(&m->saved); }

void stat_dgraph_optn_rebuild() {
  fkey_build_optn_menus(g_setup_record[SETUP_BACKGROUND] == 0 ? kOptnPlain : kOptnBackground);
}
