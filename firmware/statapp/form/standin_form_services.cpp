// STAND-IN for the screens the statistics form opens that are not built yet:
// the background-picture setting and the list editor's matrix editor. None
// of them changes anything here. Delete this file when they are provided,
// and call those instead.
#include "firmware/statapp/form/form_services.h"

int stat_form_background_setting() { return 0; }
void stat_form_matrix_editor(int) {}
