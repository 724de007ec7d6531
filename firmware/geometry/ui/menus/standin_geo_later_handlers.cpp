// Stand-ins for the handlers of the Geometry screens and dialogs (the
// animation settings, Add Table, the translation and text dialogs, Fade I/O
// and Store Picture) until GU4's screens and dialogs land; that change
// deletes the ones it builds. Each does nothing and answers 1.
#include "firmware/geometry/ui/menus/geo_menu_handlers.h"

int32_t geo_anim_edit_screen() { return 1; }
int32_t geo_cmd_add_table() { return 1; }
int32_t geo_translation_dialog() { return 1; }
int32_t geo_text_dialog() { return 1; }
int32_t geo_fade_dialog() { return 1; }
int32_t geo_store_picture() { return 1; }
