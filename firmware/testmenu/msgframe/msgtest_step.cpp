// The one-message step of the message-screen test, its range table, the
// status reset and the group tests.
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "firmware/testmenu/messages/message_tests.h"
#include "firmware/testmenu/msgframe/msgframe.h"
#include "firmware/testmenu/msgscreens/msgscreens.h"

// Both ends of a range are inclusive and the ranges must not overlap, because msgtest_show_id does
// not stop at the first match. The numbers 2401 to 3130 belong to no range, so a step to one of
// them leaves the screen blank and returns 0.
const MsgRangeEntry msgtest_screen_table[kMsgRangeCount] = {
    {0, 200, msgtest_screens_0},          {201, 401, msgtest_screens_201},    {402, 600, msgtest_screens_402},
    {601, 804, msgtest_screens_601},      {805, 999, msgtest_screens_805},    {1000, 1202, msgtest_screens_1000},
    {1203, 1400, msgtest_screens_1203},   {1401, 1592, msgtest_screens_1401}, {1593, 1800, msgtest_screens_1593},
    {1801, 2004, msgtest_screens_1801},   {2005, 2198, msgtest_screens_2005}, {2199, 2400, msgtest_screens_2199},
    {3131, 3149, msgtest_python_screens},
};

// The number of the latest step, kept even when its builder drew nothing. Builders receive it as
// the previous number for their group tests.
int32_t msgtest_last_id = 0;

namespace {
constexpr uint16_t kWhite565 = 0xFFFF;
constexpr uint32_t kDefaultIndicators = 0x303;

// The title and its application icons cleared, the bar marked for redrawing.
void clear_title() { sbar_clear_title(1); }
}  // namespace

void msgtest_status_reset() {
  clear_title();
  disp_status_state(1, kDefaultIndicators, nullptr, nullptr);
  sbar_mark_dirty();
}

void msgtest_wait_key() {
  uint32_t code = 0;
  key_read(&code, 0, nullptr);
}

// Returns the builder's result, or 0 when id equals the last number or lies in no range.
int msgtest_show_id(int id) {
  // An empty function-key bar unless the screen installs its own.
  fkey_reset_all();
  // Static storage keeps the address given to fkey_set_menu valid after this function returns.
  static const FkeyMenu kEmpty{};
  fkey_set_menu(0, &kEmpty);
  fkey_open_level(2);
  fkey_push_level_menu(1);
  msgtest_status_reset();
  int result = 0;
  if (id != msgtest_last_id) {
    disp_fill_rows(0, kWhite565);
    for (const MsgRangeEntry& r : msgtest_screen_table)
      if (r.first <= id && id <= r.last) result = r.builder(id, msgtest_last_id);
  }
  // Set only after the builder, which still needs the old number. In the group 33-35, 33 draws, 34
  // then sees 33 and 35 sees 34, so both of these return 0.
  msgtest_last_id = id;
  clear_title();
  fkey_reset_all();
  return result;
}

// Returns 1 when prev lies in first..last, both included: for 3..4 a prev of 3 gives 1 and a prev
// of 2 gives 0. The status bar is reset in either case.
int msgtest_seen_range(int first, int last, int prev) {
  msgtest_status_reset();
  return first <= prev && prev <= last ? 1 : 0;
}

// The group test for numbers that do not follow each other. A count of 0 or less reads nothing
// from ids and returns 0.
int msgtest_seen_list(const int32_t* ids, int prev, int count) {
  msgtest_status_reset();
  for (int i = 0; i < count; ++i)
    if (ids[i] == prev) return 1;
  return 0;
}

int msgtest_seen_pair(int a, int b, int prev) {
  const int32_t ids[2] = {a, b};
  return msgtest_seen_list(ids, prev, 2);
}

int msgtest_seen_triple(int a, int b, int c, int prev) {
  const int32_t ids[3] = {a, b, c};
  return msgtest_seen_list(ids, prev, 3);
}

// Returns 1 like a drawn screen, so the caller cannot tell a number without a case from a shown
// one.
int msgtest_no_case() {
  constexpr int kRed = 4;
  disp_set_cursor(0, 0);
  disp_print_field("***************", kRed, 21);
  uint32_t code = 0;
  key_read_plain(&code);
  return 1;
}
