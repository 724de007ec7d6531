// Choosing a colour for a range of 2-D text: the colour list, then the
// function-key menu whose F1 applies it to the selection made in clip mode.
#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/expr/mathio/edit/mathio_edit.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "registry/key_codes.h"
#include "registry/label_ids.h"

namespace {
// F1 delivers the apply command as a control code; the other keys are blank.
const FkeyMenu kColourMenu = {
    {{LABEL_APPLY, FKEY_CTRL, MATH_CMD_APPLY}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};

// The colour of the character before the cursor: its background bits for a
// background choice, its ink for a character colour (the default at the
// start of the line).
uint8_t preset_colour(bool background) {
  const MathEditState& e = g_math_edit;
  if (!background && e.cursor == 0) return kMathDefaultColour;
  const bool stored = e.attributes && e.attributes_in_use && e.cursor > 0;
  const uint8_t attribute = stored ? e.attributes[e.cursor - 1] : kMathPlainAttribute;
  return background ? static_cast<uint8_t>((attribute >> 4) & 7) : static_cast<uint8_t>(attribute & 15);
}
}  // namespace

uint8_t (*g_mathio_pick_colour)(uint32_t list, uint8_t preset) = popup_colour_pick_auto;

namespace {
void open_colour_menu() {
  // An editor that keeps its own menu under this id shows that one.
  const FkeyMenu* own = fkey_menu_record(kMathColourMenu);
  if (!own || own->entry[0].action == FKEY_END) fkey_set_menu(kMathColourMenu, &kColourMenu);
  fkey_open_level(kMathColourMenu);
}
}  // namespace

int mathio_choose_colour(uint16_t command) {
  MathEditState& e = g_math_edit;
  const bool background = command == MATH_CMD_BACKGROUND;
  const uint8_t chosen =
      g_mathio_pick_colour(background ? kMathBackgroundColours : kMathInkColours, preset_colour(background));
  if (chosen == kMathNoColour) return MATH_EDIT_DONE;
  e.chosen_colour = chosen;
  open_colour_menu();
  e.colour_mode = background ? 1 : 2;
  return mathio_clip_key(KEY_CLIP);
}
