// The level stack and the shown stack of function-key menus.
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/fkey_bar/fkey_internal.h"
#include "firmware/kernel/kern_screen_services.h"

// The stacks keep the word counts of the packed application context (21 and
// 34 words); the operations use kFkeyLevelMax and kFkeyShownPlaces of them.
int32_t g_fkey_levels[kFkeyLevelWords];
int32_t g_fkey_depth = 0;
int32_t g_fkey_shown[kFkeyShownWords] = {kFkeyEnd};

namespace {
int32_t* const g_levels = g_fkey_levels;
int32_t& g_depth = g_fkey_depth;
int32_t* const g_shown = g_fkey_shown;

// Places in use: up to the first end mark.
int shown_len() {
  for (int i = 0; i < kFkeyShownPlaces; ++i)
    if (g_shown[i] == kFkeyEnd) return i;
  return kFkeyShownPlaces;
}

// Ends the stack at place `p` (everything from p on is dropped).
void cut_at(int p) {
  if (p >= 0 && p < kFkeyShownPlaces) g_shown[p] = kFkeyEnd;
}

// The highest marker below the end, or -1.
int last_marker(int len) {
  for (int i = len - 1; i >= 0; --i)
    if (g_shown[i] == kFkeyMarker) return i;
  return -1;
}

// Appends when there is room for the id and the end mark.
bool append(int32_t id) {
  int len = shown_len();
  if (len + 2 > kFkeyShownPlaces) return false;
  g_shown[len] = id;
  g_shown[len + 1] = kFkeyEnd;
  return true;
}

// Writes `id` at place p, keeping an end mark behind it.
void write_at(int p, int32_t id) {
  int len = shown_len();
  if (p >= kFkeyShownPlaces - 1) return;
  g_shown[p] = id;
  if (p >= len) g_shown[p + 1] = kFkeyEnd;
}

void set_current_base(int32_t id) {
  if (g_depth > 0) g_levels[g_depth - 1] = id;
}
}  // namespace

void fkey_push_menu(int32_t id) {
  if (!append(id)) kglue_overflow_popup("Function Menu");
}

void fkey_push_marker() { append(kFkeyMarker); }

void fkey_push_level_menu(int32_t id) {
  if (g_depth >= kFkeyLevelMax) {
    kglue_overflow_popup("BaseFunc Menu");
    return;
  }
  g_levels[g_depth++] = id;
  fkey_push_menu(id);
}

void fkey_open_level(int32_t id) {
  fkey_push_marker();
  fkey_push_level_menu(id);
}

void fkey_close_level() {
  int m = last_marker(shown_len());
  if (m <= 0) return;  // no marker, or only the one at place 0
  cut_at(m);
  if (g_depth > 1) --g_depth;
}

int32_t fkey_top_menu() {
  int len = shown_len();
  return len == 0 ? kFkeyEnd : g_shown[len - 1];
}

void fkey_level_up() {
  if (g_depth > 1) --g_depth;
  int m = last_marker(shown_len());
  if (m >= 0) cut_at(m + 1);
}

int32_t fkey_pop_menu() {
  int len = shown_len();
  if (len == 0) return kFkeyEnd;
  int32_t top = g_shown[len - 1];
  cut_at(len - 1);
  if (top == kFkeyMarker) fkey_level_up();
  return top;
}

int32_t fkey_pop_sub_menu() {
  int len = shown_len();
  if (len == 0) return kFkeyEnd;
  int32_t top = g_shown[len - 1];
  int base = last_marker(len) + 1;  // place 0 when there is no marker
  if (top == kFkeyMarker || len - 1 == base) return kFkeyMarker;
  cut_at(len - 1);
  return top;
}

void fkey_pop_range(int32_t first, int32_t last) {
  for (;;) {
    int len = shown_len();
    if (len == 0) return;
    int32_t top = g_shown[len - 1];
    if (top < first || top > last) return;
    cut_at(len - 1);
  }
}

void fkey_pop_alpha() { fkey_pop_range(FKEY_ALPHA_FIRST, FKEY_ALPHA_LAST); }

int32_t fkey_level_base() { return g_depth > 0 ? g_levels[g_depth - 1] : 0; }

void fkey_replace_level(int32_t id) {
  cut_at(last_marker(shown_len()) + 1);
  fkey_push_menu(id);
  set_current_base(id);
}

void fkey_set_level_base(int32_t id, uint32_t flag) {
  int len = shown_len();
  int m = last_marker(len);
  int place = m + 1;
  if (len == 0 || (flag && m == 0)) place = 0;
  write_at(place, id);
  set_current_base(id);
}

void fkey_set_level_base_top(int32_t id) { fkey_set_level_base(id, 1); }

void fkey_clear_level() {
  int len = shown_len();
  int p = last_marker(len) + 1;
  if (p < len) cut_at(p + 1);
}

void fkey_show_level_base() {
  int len = shown_len();
  if (len == 0) return;
  int m = last_marker(len);
  if (g_depth == 0) {
    cut_at(m + 1);
    return;
  }
  write_at(m + 1, fkey_level_base());
  cut_at(m + 2);
}

void fkey_reset_to_base() {
  if (g_depth == 0) {
    fkey_clear_all();
    return;
  }
  g_shown[0] = g_levels[0];
  g_shown[1] = kFkeyEnd;
  g_depth = 1;
}

void fkey_levels_clear() { g_depth = 0; }
void fkey_shown_clear() { g_shown[0] = kFkeyEnd; }

void fkey_clear_all() {
  fkey_clear_app_menus();
  g_depth = 0;
  fkey_lock_reset();
  fkey_bar_reset();
  g_fkey_family_disable = 0;
  for (auto& k : g_fkey_family_kind) k = 0;
}

void fkey_reset_all() {
  fkey_clear_all();
  g_fkey_family_kind[FAM_CLIP] = 1;
  g_depth = 0;
  fkey_shown_clear();
  g_fkey_family_builders[FAM_OPTN](0);
  g_fkey_family_builders[FAM_VARS](0);
  g_fkey_family_builders[FAM_SHIFT](0);
  g_fkey_family_builders[FAM_PRGM](0);
  g_fkey_family_builders[FAM_ALPHA](0);
}

int32_t fkey_current_menu() {
  int32_t top = fkey_top_menu();
  return top < 0 ? fkey_level_base() : top;
}

int fkey_shown_ids(int32_t* out) {
  int len = shown_len();
  if (out)
    for (int i = 0; i < len; ++i) out[i] = g_shown[i];
  return len;
}

int fkey_depth() { return g_depth; }
