// The screens the parameter form opens: the SET UP screen's background
// setting and the matrix editor.
#include "firmware/statapp/form/form_services.h"

#include "firmware/system_screens/setupscreen/setup_screen.h"

void (*g_stat_matrix_editor)(int mode, int toggle) = nullptr;

int stat_form_background_setting() {
  int32_t changed = 0;
  app_setup_screen("@STAT", &changed);
  return changed == 1 ? 1 : 0;
}

void stat_form_matrix_editor(int) {
  // The editor opens on its list of matrices without M<->V: the form needs
  // a matrix.
  constexpr int kMatrices = 1, kNoToggle = 0;
  if (g_stat_matrix_editor) g_stat_matrix_editor(kMatrices, kNoToggle);
}
