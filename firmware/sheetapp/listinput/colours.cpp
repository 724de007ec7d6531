// Element colours: the colour chosen for one element or a whole list, and
// the companion the statistical graphs need.
#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/sheetapp/listedit/ledit_internal.h"
#include "firmware/sheetapp/listinput/list_input.h"
#include "firmware/storage/lists/lists.h"
#include "registry/error_codes.h"

namespace {
// Gives list elements their colours through a companion that is made only when it is first needed.
// ledit_choose_colour asks for a colour and writes it to one element, or to the whole list when
// the row is 0. ledit_ensure_companion asks nothing and fills a missing companion with colour 0.
// Both return 0 when there is nothing to do.
constexpr uint8_t kCancelled = 255;

int create_companion(uint8_t number, uint32_t count) {
  const int c = var_list_companion_create(0, number, count);
  if (c == 0) return 0;
  return c == LIST_NO_ROOM_FILL ? ERR_MEMORY : ERR_APPLICATION;
}

bool has_companion(uint8_t number) {
  int found = 0;
  return var_list_companion_find(0, number, &found) == 0 && found;
}
}  // namespace

int ledit_choose_colour(int32_t list, int32_t row) {
  const uint8_t number = static_cast<uint8_t>(list);
  const uint32_t count = var_list_dim(0, number);
  // Nothing to colour on the SUB row, in an empty list or past its end: with 3 elements, row 4
  // returns before the popup opens.
  if (row == kLeditSubRow || count == 0 || (row > 0 && static_cast<uint32_t>(row) > count)) return 0;
  const bool companion = has_companion(number);
  uint8_t colour = 0;
  // On the header cell the picker starts from 0, as no single element's colour stands for the
  // list.
  if (companion && row > 0) var_list_companion_get(0, number, static_cast<uint32_t>(row), &colour);
  colour = popup_colour_pick(colour);
  if (colour == kCancelled) return 0;
  if (!companion) {
    if (colour == 0) return 0;  // the default colour needs no companion
    if (const int c = create_companion(number, count)) return c;
  }
  const int c = row > 0 ? var_list_companion_set(0, number, static_cast<uint32_t>(row), colour)
                        : var_list_companion_fill(number, colour);
  return c == 0 ? 0 : ERR_APPLICATION;
}

int ledit_ensure_companion(int32_t list) {
  const uint8_t number = static_cast<uint8_t>(list);
  const uint32_t count = var_list_dim(0, number);
  if (count == 0 || has_companion(number)) return 0;
  if (const int c = create_companion(number, count)) return c;
  return var_list_companion_fill(number, 0) == 0 ? 0 : ERR_APPLICATION;
}
