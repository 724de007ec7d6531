// The loop's strip commands beyond the table: converting a strip between
// text and calculation, starting an app strip's application, and the
// hooks the kernel's strip switches use.
#include <cstring>

#include "firmware/kernel/contexts/fiber.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/main_menu/app_table.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/noterra/app/notr_app.h"
#include "firmware/noterra/notrswitch/notrswitch.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"

namespace {
// Two jobs share this code: rewriting the current strip as another kind, and running the
// application behind an app strip. For the second, describe turns the strip's stored header into
// the StripDescriptor the kernel takes, both for a launch and for the kernel's own query.
// g_launcher links notr_start_app_strip with notr_strip_return: it names the waiting fiber for
// just as long as the launch lasts.
constexpr uint32_t kFolderBytes = 8, kKindAt = 12, kVariantAt = 14;
constexpr uint32_t kStatusBusyWord = 891;
constexpr uint8_t kCyan = 3, kWhite = 7;

// The descriptor points into this buffer, so it must outlive describe, and the next call
// overwrites it. The ninth byte ends a folder name that fills all eight.
char g_folder[kFolderBytes + 1];
// The fiber that launched the last strip application, -1 for none.
int g_launcher = -1;

// Low byte first: 0x34 0x12 gives 0x1234.
uint16_t get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The strip's descriptor from its app header.
bool describe(int32_t n, StripDescriptor* out) {
  // On either failure out is left untouched.
  if ((notr_strip_kind(n) & ~kNotrMemoBit) != kNotrKindApp) return false;
  const uint8_t* data = notr_strip_address(n);
  if (!data) return false;
  std::memset(g_folder, 0, sizeof g_folder);
  std::memcpy(g_folder, data, kFolderBytes);
  *out = {get16(data + kKindAt), get16(data + kVariantAt), g_folder, 0, nullptr, nullptr};
  return true;
}

// The status indicator's word and its two background colours.
void status_state(uint32_t word, uint8_t first, uint8_t second) {
  kglue_status_state(3, word, &first, &second);
  sbar_mark_dirty();
}
}  // namespace

int notr_convert_strip(NotrLoop& loop) {
  NotrState& s = g_notr_state;
  s.modified = 1;
  const int32_t n = s.cur_strip;
  NotrStripDesc desc = {};
  notr_get_strip_extent(1, &desc, n);
  notr_load_strip_for_edit(n, &loop.line, &desc, &loop.memo, kNotrLoadExtent | kNotrLoadText | kNotrLoadMemo);
  const uint8_t kind = notr_desc_kind(desc);
  const uint8_t base = kind & ~kNotrMemoBit;
  const char* text = reinterpret_cast<const char*>(loop.line.text);
  uint8_t next = 0;
  if (base == kNotrKindCalc) {
    // A value strip right below belongs to the calculation and goes with it, since text has no
    // result.
    if (n + 1 < s.strip_count && (notr_strip_kind(n + 1) & ~kNotrMemoBit) == kNotrKindValue) {
      notr_delete_strip(n + 1);
      if (s.app_strip >= n) --s.app_strip;
    }
    // The masks keep the two top bits of the kind and clear old low bits before the new kind is
    // merged in.
    next = notr_text_is_linear(text) ? static_cast<uint8_t>((kind & 0xC1) | kNotrKindLine)
                                     : static_cast<uint8_t>((kind & 0xC2) | kNotrKind2D);
  } else if (base & 0x80) {
    // From text only the memo bit is carried over.
    next = static_cast<uint8_t>((kind & kNotrMemoBit) | kNotrKindCalc);
    notr_cursor_normal();
  } else {
    return 0;
  }
  // The kind sits in the top byte, so 0x81 becomes 0x81000000. It must be set before measuring,
  // which works from this descriptor and the loaded text.
  desc.kind_word = static_cast<uint32_t>(next) << 24;
  notr_measure_strip(&desc, text);
  notr_set_strip_extent(n, desc);
  return 1;
}

void notr_start_app_strip() {
  NotrState& s = g_notr_state;
  s.modified = 1;
  s.app_strip = s.cur_strip;
  StripDescriptor strip = {};
  if (!describe(s.cur_strip, &strip)) return;
  status_state(kStatusBusyWord, kCyan, kWhite);
  // Recorded before the launch, because notr_strip_return may be called from another fiber while
  // kern_launch_strip has not yet come back.
  g_launcher = fiber_current();
  kern_launch_strip(&strip, 1);
  g_launcher = -1;
  status_state(kglue_status_state(2, 0, nullptr, nullptr), kWhite, kWhite);
}

uint32_t notr_current_strip(StripDescriptor* out) {
  if (!describe(g_notr_state.cur_strip, out)) return 0;
  strip_kind_find(out);
  return 1;
}

// The jump needs a recorded launcher that is suspended and is not the calling fiber. Otherwise the
// call simply returns.
void notr_strip_return(uint32_t code) {
  if (g_launcher >= 0 && g_launcher != fiber_current() && fiber_suspended(g_launcher))
    fiber_jump_resume(g_launcher, code);
}
