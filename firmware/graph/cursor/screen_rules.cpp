// The graph screens' rules: whether a loop shows guide lines, a hint, a
// title or the value label, and whether EXE stores the point, by the
// running application, the screen arrangement, the command and GRPMODE.
#include "firmware/graph/cursor/gscr_cursor.h"

#include "firmware/graph/state/gscr_state.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "registry/key_codes.h"
#include "registry/label_ids.h"

namespace {
bool app(const char* folder) { return kern_is_current_app(folder) != 0; }
bool program_like() { return app("@ROVUV") || app("@PROG"); }
bool split(const GraphScreen* s) { return (s->flags & GSCR_HALF_WIDTH) != 0; }
// The GRPMODE codes for which a program's graph has no guides and no label.
bool quiet_mode(uint8_t g) { return g == 8 || g == 9 || g == 10 || g == 13 || g == 14 || (g >= 25 && g <= 62); }
bool is_trace(uint32_t c) { return c == KEY_TRACE; }
// A tangent counts both as the key that starts it and as its later phase code; is_normal pairs its
// two codes the same way.
bool is_tangent(uint32_t c) { return c == KEY_SKETCH_TANGENT || c == GCMD_TANGENT_PHASE; }
bool is_normal(uint32_t c) { return c == KEY_SKETCH_NORMAL || c == GCMD_NORMAL_PHASE; }
bool is_gsolv(uint32_t c) { return c >= KEY_GSOLVE_ROOT && c <= KEY_GSOLVE_X_CAL; }
bool is_sketch_title(uint32_t c) {
  return c == 301 || (c >= 355 && c <= 357) || (c >= KEY_SKETCH_TANGENT && c <= KEY_SKETCH_FLINE);
}
}  // namespace

// A nonzero force overrides the guide switch alone. The application, arrangement 2 and, for
// program-like applications, the quiet GRPMODE codes can still refuse.
int gscr_guides_allowed(int force, const GraphScreen* screen) {
  const uint8_t g = gscr_grpmode_read();
  if (!force && !g_gscr_guides_on) return 0;
  if (!app("@GRAPH") && !app("@TABLE") && !program_like() && !app("@CONICS")) return 0;
  if (gscr_arrangement(screen) == 2) return 0;
  if (!program_like()) return 1;
  return quiet_mode(g) ? 0 : 1;
}

// The refusals run before the arrangement is looked at, so an early 0 leaves *result_flag
// untouched. In a program-like application a G-Solve command is refused this way even in
// arrangement 2.
int gscr_hint_allowed(uint32_t command, int* result_flag, int integral_flag, const GraphScreen* screen) {
  if (is_trace(command) && (app("@RECUR") || program_like())) return 0;
  // The zoom commands are the ones that keep their hint in a program-like application.
  const bool zoom = command == KEY_ZOOM_BOX || command == 300 || command == KEY_ZOOM_IN || command == KEY_ZOOM_OUT ||
                    command == KEY_ZOOM_INTEGER;
  if (!zoom && program_like()) return 0;
  if (command >= KEY_INTEGRAL_ROOT && command <= KEY_INTEGRAL_MIXED && integral_flag) return 0;
  switch (gscr_arrangement(screen)) {
    case 1:
      return is_trace(command) || is_gsolv(command) ? 0 : 1;
    case 2:
      // The flag is set here and cleared nowhere in this function, so the caller has to initialise
      // it. A null pointer is accepted.
      if (is_gsolv(command) && result_flag) *result_flag = 1;
      return 1;
    case 3:
      return is_trace(command) ? 0 : 1;
    default:
      return 1;
  }
}

// Commands outside the sketch set always get their title. For the others arrangements 0 and 1
// allow it: an arrangement byte of 0x08 gives (8 >> 2) & 3 = 2, so the answer is 0.
int gscr_title_allowed(uint32_t command, const GraphScreen* screen) {
  if (!is_sketch_title(command)) return 1;
  return gscr_arrangement(screen) <= 1 ? 1 : 0;
}

// Trace, tangent and normal points are refused at half width in @GRAPH and @TABLE, but other
// applications do not look at the width. The three applications named last refuse every command.
int gscr_coord_store_allowed(uint32_t command, const GraphScreen* screen) {
  const bool traced = is_trace(command) || is_tangent(command) || is_normal(command);
  if (app("@GRAPH")) {
    if (traced && split(screen)) return 0;
    if (command == 302 || command == 346) return 0;
  }
  if (app("@TABLE") && traced && split(screen)) return 0;
  if (app("@PICTPLT") || app("@SSHEET") || app("@STAT")) return 0;
  return 1;
}

int gscr_coord_toggle_allowed(uint32_t command, const GraphScreen* screen) {
  if (is_tangent(command) || is_normal(command)) return 0;
  // Arrangement 2 blocks the toggle for every command in @GRAPH, whereas @TABLE tests only a trace
  // at half width.
  if (app("@GRAPH") && ((is_trace(command) && split(screen)) || gscr_arrangement(screen) == 2)) return 0;
  if (app("@TABLE") && is_trace(command) && split(screen)) return 0;
  return 1;
}

int gscr_coord_label_allowed(uint32_t command, const GraphScreen* screen) {
  if (!is_trace(command)) return 0;
  if (!app("@GRAPH") && !app("@TABLE") && !program_like() && !app("@CONICS")) return 0;
  // At least one of the two low readout bits must be set, and the graph must have the full width.
  if (split(screen) || !(screen->readout & 3)) return 0;
  if (program_like() && quiet_mode(gscr_grpmode_read())) return 0;
  return 1;
}

int gscr_is_tangent_normal(uint32_t command) { return is_tangent(command) || is_normal(command) ? 1 : 0; }

int gscr_shift_menu_on_top() {
  // The id range is tested before the record is fetched, and a null record counts as no SHIFT
  // menu.
  const int32_t top = fkey_top_menu();
  if (top < FKEY_SHIFT_FIRST || top > FKEY_SHIFT_LAST) return 0;
  const FkeyMenu* menu = fkey_menu_record(top);
  return menu && menu->entry[0].label == LABEL_CLS ? 1 : 0;
}
