// The bar of six function-key labels in work rows 168-191.
#include <cstring>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/fkey_bar/fkey_internal.h"
#include "firmware/kernel/kern_screen_services.h"
#include "host/core/calc_ram.h"

// Holds the bar's hidden flag and ink and paints the six labels. fkey_draw_bar takes the current
// menu's record, turns each entry's label into a 64 x 24 one-bit image and passes it to
// fkey_draw_icon, which paints it in the current ink. Saving and restoring copy the menu stacks,
// labels and flag but paint nothing, so a restored bar shows only at the next draw.
uint32_t g_fkey_bar_hidden = 0;

namespace {
uint32_t& g_bar_hidden = g_fkey_bar_hidden;
uint8_t g_ink = 0;
const uint8_t kBlankLabel[192] = {};

bool ends_bar_family(int family) {
  return family == FAM_SHIFT || family == FAM_PRGM || family == FAM_CLIP || family == FAM_ALPHA;
}
}  // namespace

void fkey_bar_reset() { g_bar_hidden = 0; }
void fkey_bar_hide(uint32_t hide) { g_bar_hidden = hide ? 1 : 0; }
uint32_t fkey_bar_hidden() { return g_bar_hidden; }

void fkey_bar_save(FkeyBarRecord* r) {
  // Both copies take their size from the record, so a stack array of another size would be cut
  // short or overrun.
  static_assert(sizeof r->levels == sizeof g_fkey_levels && sizeof r->shown == sizeof g_fkey_shown);
  std::memcpy(r->levels, g_fkey_levels, sizeof r->levels);
  r->depth = g_fkey_depth;
  std::memcpy(r->shown, g_fkey_shown, sizeof r->shown);
  std::memcpy(r->published, g_fkey_published, sizeof r->published);
  r->last_label = g_fkey_last_label;
  r->hidden = g_bar_hidden;
}

void fkey_bar_restore(const FkeyBarRecord* r) {
  std::memcpy(g_fkey_levels, r->levels, sizeof r->levels);
  g_fkey_depth = r->depth;
  std::memcpy(g_fkey_shown, r->shown, sizeof r->shown);
  std::memcpy(g_fkey_published, r->published, sizeof r->published);
  g_fkey_last_label = r->last_label;
  g_bar_hidden = r->hidden;
}

uint8_t fkey_icon_colour(int op, uint8_t colour) {
  if (op == 0) g_ink = 0;
  else if (op == 2) g_ink = colour;
  return g_ink;
}

void fkey_draw_icon(int place, const uint8_t* image) {
  if (place < 0 || place > 5 || !image || !g_video_memory) return;
  uint16_t ink = kglue_palette(g_ink), paper = kglue_palette(7);
  for (int r = 0; r < 24; ++r)
    for (int c = 0; c < 64; ++c) {
      // Eight bytes a row, leftmost pixel in the high bit: column 10 tests 0x20 of byte 1.
      bool set = image[r * 8 + c / 8] & (0x80 >> (c % 8));
      kglue_write_pixel(64 * place + c, 24 + 168 + r, set ? ink : paper);
    }
}

void fkey_draw_bar() {
  bool drawing = true;
  uint8_t image[192];
  for (int i = 0; i < 6; ++i) {
    int32_t id = fkey_current_menu();
    int family = fkey_family_of(id);
    const FkeyMenu* rec = fkey_menu_record(id);
    int16_t label = 0;
    if (family >= 0) {
      if (!rec) rec = &kFkeyEmptyMenu;
      // A missing record becomes the empty menu, whose first entry is an end: these families then
      // return at place 0, while OPTN and VARS go on with label 0.
      if (ends_bar_family(family) && rec->entry[i].action == FKEY_END) return;
      label = rec->entry[i].label;
    } else if (rec) {
      label = rec->entry[i].label;
    }
    // Nothing sets this back, so one stop label also keeps the places after it from being painted.
    if (label == kFkeyStopLabel) drawing = false;
    const uint8_t* found;
    if (label < 0 && family < 0) {
      // Label -1 picks user bitmap 0 and -16 picks 15; -17 and below, or an empty slot, give the
      // blank label.
      int n = -label - 1;
      found = (n < 16 && g_fkey_user_labels[n]) ? g_fkey_user_labels[n] : kBlankLabel;
    } else {
      kglue_fkey_label(label < 0 ? -label - 1 : label, image);
      found = image;
    }
    if (!g_bar_hidden && drawing) fkey_draw_icon(i, found);
  }
}
