#pragma once
// Function-key menus: the records behind F1..F6, their id ranges, the stack
// of levels and the stack of shown menus, the lock mask, the family state and
// the bar of six labels at the bottom of the screen. Firmware thread only.
#include <cstdint>

struct FkeyEntry {
  int16_t label;   // 0 none; >0 label image; -n-1 user bitmap / label n; 16384 stops the bar
  int16_t action;  // 0 sub-menu, 1 character, 2 control code, 3 replace, -1 end of bar
  uint32_t value;  // menu id (0, 3) or key code (1, 2)
};
struct FkeyMenu {
  FkeyEntry entry[6];
};
static_assert(sizeof(FkeyMenu) == 48, "FkeyMenu is 48 bytes");

// FkeyMenuId ranges.
enum FkeyMenuId : int32_t {
  FKEY_APP_FIRST = 0, FKEY_APP_LAST = 128,
  FKEY_OPTN_FIRST = 129, FKEY_OPTN_LAST = 194,
  FKEY_VARS_FIRST = 195, FKEY_VARS_LAST = 245,
  FKEY_SHIFT_FIRST = 246, FKEY_SHIFT_LAST = 266,
  FKEY_PRGM_FIRST = 267, FKEY_PRGM_LAST = 287,
  FKEY_CLIP_FIRST = 288, FKEY_CLIP_LAST = 290,
  FKEY_ALPHA_FIRST = 291, FKEY_ALPHA_LAST = 293,
  FKEY_ID_COUNT = 294,
};
enum FkeyActions : int16_t { FKEY_SUBMENU = 0, FKEY_CHAR = 1, FKEY_CTRL = 2, FKEY_REPLACE = 3, FKEY_END = -1 };

constexpr int16_t kFkeyStopLabel = 16384;
constexpr int32_t kFkeyMarker = -2;
constexpr int32_t kFkeyEnd = -1;
constexpr int kFkeyLevelMax = 20;
constexpr int kFkeyShownPlaces = 32;

// Family order of the kinds: PRGM, VARS, OPTN, ALPHA, SHIFT, CLIP.
enum FkeyFamily : int { FAM_PRGM, FAM_VARS, FAM_OPTN, FAM_ALPHA, FAM_SHIFT, FAM_CLIP, FAM_COUNT };
// Bits of the family-disable word.
enum FkeyFamilyBits : uint16_t {
  FKEY_OFF_OPTN = 0x01, FKEY_OFF_VARS = 0x02, FKEY_OFF_PRGM = 0x04, FKEY_OFF_CLIP = 0x10,
  FKEY_OFF_SHIFT = 0x20, FKEY_OFF_ALPHA = 0x40, FKEY_OFF_CATALOG = 0x80,
};

// A family builder installs the records of its family for a context kind
// and records the kind; the menu tables fill these in.
using FkeyFamilyBuilder = void (*)(int16_t kind);
extern FkeyFamilyBuilder g_fkey_family_builders[FAM_COUNT];

extern uint16_t g_fkey_family_disable;
extern int16_t g_fkey_family_kind[FAM_COUNT];
// The six published label ids and the last function key's label.
extern int32_t g_fkey_published[6];
extern int32_t g_fkey_last_label;
// User label bitmaps of application menus (192 bytes each; none installed).
extern const uint8_t* g_fkey_user_labels[16];

// Menus.
void fkey_set_menu(int32_t id, const FkeyMenu* record);
uint32_t fkey_get_menu(int32_t id, FkeyMenu* out);
const FkeyMenu* fkey_menu_record(int32_t id);  // null when unset or unknown
void fkey_save_menus(int32_t first, int32_t last, const FkeyMenu** array);
void fkey_restore_menus(int32_t first, int32_t last, const FkeyMenu* const* array);
void fkey_get_contexts(int16_t* kinds);
void fkey_set_contexts(const int16_t* kinds);
// The family (FkeyFamily) of a family id, or -1 for application ids and unknown ones.
int fkey_family_of(int32_t id);
// 1 when a family is on (kind nonzero) and its menu `id` has entries.
uint32_t fkey_family_has_entries(int family, int32_t id);

// Levels and the shown stack.
void fkey_open_level(int32_t id);
void fkey_push_level_menu(int32_t id);
void fkey_close_level();
void fkey_push_menu(int32_t id);
void fkey_push_marker();
int32_t fkey_pop_menu();
int32_t fkey_pop_sub_menu();
int32_t fkey_top_menu();
void fkey_pop_range(int32_t first, int32_t last);
void fkey_pop_alpha();
void fkey_level_up();
int32_t fkey_level_base();
void fkey_replace_level(int32_t id);
void fkey_set_level_base(int32_t id, uint32_t flag);
void fkey_set_level_base_top(int32_t id);
void fkey_clear_level();
void fkey_show_level_base();
void fkey_reset_to_base();
void fkey_clear_all();
void fkey_reset_all();
void fkey_levels_clear();
void fkey_shown_clear();
// The menu whose labels show: the top, or the level base when the top is
// negative or the stack empty.
int32_t fkey_current_menu();
// For tools and tests: the shown stack up to its end mark, and the depth.
int fkey_shown_ids(int32_t* out);  // returns the count
int fkey_depth();

// Lock mask.
void fkey_lock_set(uint16_t bits);
void fkey_lock_clear(uint16_t bits);
void fkey_lock_reset();
uint16_t fkey_lock_get();
uint32_t fkey_lock_any();

// The whole state behind the bar: the level and shown stacks, the published
// labels and the shown flag. A popup that takes over the keys saves it and
// puts it back, so the sub-menu under it comes back as it was.
struct FkeyBarRecord {
  int32_t levels[21];
  int32_t depth;
  int32_t shown[34];
  int32_t published[6];
  int32_t last_label;
  uint32_t hidden;
};
void fkey_bar_save(FkeyBarRecord* r);
void fkey_bar_restore(const FkeyBarRecord* r);

// The bar.
void fkey_bar_hide(uint32_t hide);
uint32_t fkey_bar_hidden();
uint8_t fkey_icon_colour(int op, uint8_t colour);
void fkey_draw_bar();
void fkey_draw_icon(int place, const uint8_t* image);
