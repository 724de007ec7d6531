// The two choosers Picture Plot's setup rows open: the colour list and the
// SET UP screen's "Select Number" popup.
#include "firmware/dialogs/colour_style/colour_popups.h"
#include "firmware/statapp/pplot_setup/pplot_setup.h"
#include "firmware/system_screens/setupscreen/setup_screen.h"

#include "registry/message_ids.h"

uint8_t pplot_choose_colour(uint8_t colour) { return popup_colour_pick(colour); }

int pplot_select_digits(int32_t prompt) { return setup_number_prompt(MSG_SELECT_NUMBER, MSG_BLANK_439, prompt, 0, 9); }
