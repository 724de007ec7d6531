// The `cmd` lines of `orvantis-probe scene geodoc`: the document side of
// the Geometry menu commands on the current document and its selection.
#include "firmware/geometry/model/commands/geo_anim_commands.h"
#include "firmware/geometry/model/commands/geo_doc_commands.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/numerics/number/geo_constants.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "tools/orvantis-probe/geo_calls.h"
#include "tools/orvantis-probe/probe_geodoc.h"

namespace {
using Words = std::vector<std::string>;
using namespace geo_model;

}  // namespace

// Handled depends on the first word alone: an unknown command name or a wrong argument count after
// "cmd" is a failure of this handler and is not passed on.
bool geodoc_command_op(const Words& w, std::string* out, bool* handled) {
  *handled = !w.empty() && w[0] == "cmd";
  if (!*handled) return false;
  GeometryDocument* d = geo_editor ? geo_editor->document : nullptr;
  if (!d || w.size() < 2) return false;
  const std::string& n = w[1];
  // The size check above keeps this unsigned subtraction from wrapping.
  const size_t args = w.size() - 2;
  int made = -1;  // -1: a command without a result
  // Only these four commands store their result in made, which is then printed as a number; the
  // others leave it at -1 and print "-".
  if (args == 0 && (n == "perpbis" || n == "midpoint" || n == "intersection" || n == "anglebis")) {
    if (n == "perpbis") made = geo_cmd_perp_bisector(d);
    if (n == "midpoint") made = geo_cmd_midpoint(d);
    if (n == "intersection") made = geo_cmd_intersection(d);
    if (n == "anglebis") made = geo_cmd_angle_bisector(d);
  } else if (args == 0 && (n == "perpendicular" || n == "parallel")) {
    // Both words share one command and differ only in the angle passed: half pi for perpendicular,
    // zero for parallel.
    geo_cmd_line_at_angle(d, n == "perpendicular" ? kGeoHalfPi : geo_num_zero());
  } else if (args == 0 && n == "attachedangle") {
    geo_cmd_attached_angle(d);
  } else if (n == "addanim" && (args == 0 || (args == 1 && w[2] == "replace"))) {
    // args doubles as the replace flag: 0 for plain "addanim", 1 when the word "replace" follows.
    geo_cmd_add_animation(d, args);
  } else if (args == 0 && n == "trace") {
    geo_cmd_trace(d);
  } else if (args == 0 && n == "clearcons") {
    geo_cmd_clear_constraints(d);
  } else if (args == 0 && n == "hide") {
    geo_cmd_hide(d);
  } else if (args == 0 && (n == "front" || n == "back")) {
    geo_cmd_restack(d, n == "front" ? 1 : 0);
  } else if (args == 0 && n == "alltext") {
    geo_cmd_texts_to_front(d);
  } else if (args == 1 && n == "transform") {
    gobject* t = geodoc_object(w[2]);
    // The object must supply a transformation; a point or any other object without one is refused
    // before the selection is touched.
    if (!t || !t->transformation()) return false;
    geo_doc_transform_selection(d, t);
  } else {
    return false;
  }
  *out = made < 0 ? std::string(1, '-') : std::to_string(made);
  return true;
}
