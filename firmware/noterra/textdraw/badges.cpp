// The status bar's badges while the notebook runs: the memo note of the
// current strip, or the number base of a base-n calculation.
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/noterra/textdraw/notr_art.h"
#include "firmware/noterra/textdraw/notr_textdraw.h"

namespace {
constexpr int16_t kFromRight = 2;
constexpr int16_t kRightGap = 1;  // x = 384 - 1 - 36 = 347

// Fills only the first icon record, so clear_all has to run before it to empty the rest. The
// record keeps the pointer, not a copy, so the picture must outlive it.
void show(const uint8_t* art) {
  SbarAppIcon& icon = g_sbar_app_icons[0];
  icon.width = kNotrBadgeWidth;
  icon.height = kNotrBadgeHeight;
  icon.bitmap = art;
  icon.placement = kFromRight;
  icon.offset = kRightGap;
}

void clear_all() {
  sbar_clear_title(0);
  notr_status_icons_clear();
}
}  // namespace

void notr_status_icons_clear() {
  for (SbarAppIcon& icon : g_sbar_app_icons) {
    // Width, height and bitmap go together, so no record is left with a size but no picture.
    icon.width = 0;
    icon.height = 0;
    icon.bitmap = nullptr;
    icon.placement = 0;
    icon.offset = 0;
  }
}

void notr_status_memo_badge(int memo_colour) {
  // Clearing comes before the choice, so a colour without a badge also removes the one shown
  // before.
  clear_all();
  switch (memo_colour) {
    // The colours have a gap at 4, so they are mapped one by one: 5 takes picture 2, and 4 shows
    // nothing.
    case 2:
      show(kNotrMemoBadgeArt[0]);
      break;
    case 3:
      show(kNotrMemoBadgeArt[1]);
      break;
    case 5:
      show(kNotrMemoBadgeArt[2]);
      break;
    case 6:
      show(kNotrMemoBadgeArt[3]);
      break;
    default:
      break;
  }
}

int notr_status_base_badge() {
  clear_all();
  // The result tells whether a badge is up: 15 shows picture 3 and returns 15, while 2 leaves the
  // bar cleared and returns 0.
  const int base = g_setup_record[SETUP_BASE_MODE];
  switch (base) {
    case 1:
      show(kNotrBaseBadgeArt[0]);
      return base;
    case 7:
      show(kNotrBaseBadgeArt[1]);
      return base;
    case 9:
      show(kNotrBaseBadgeArt[2]);
      return base;
    case 15:
      show(kNotrBaseBadgeArt[3]);
      return base;
    default:
      return 0;
  }
}
