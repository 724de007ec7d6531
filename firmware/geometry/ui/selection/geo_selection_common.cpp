/*
 * Helpers the selection classes call to show values and to accept typed ones. Apart from the empty
 * text, what is shown ends in sel_text_plain, which cuts it to the record and sets the plain code
 * page. Typed numbers pass through sel_read_value, whose refusals go through sel_refuse to show
 * the box and raise the caller's flag. Two pieces of state are shared by all selections: the error
 * position and the table of remembered kinds.
 */
#include "firmware/geometry/ui/selection/geo_selection_common.h"

#include <cstring>

#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/geometry/ui/selection/geo_selection_codes.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "registry/error_codes.h"
#include "registry/geometry_message_ids.h"

int32_t geo_selection_error_pos = 0;

namespace {
// 1E-5: tag 0, digits 1, exponent -5.
// fixed: a relation test shows "Yes" or "No" by it
constexpr BcdWork kTolerance = {{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x95, 0x09}};
}  // namespace

void sel_text_empty(SelectionText* out) {
  out->code_page = kSelectionPlainCodePage;
  out->text[0] = '\0';
}

void sel_text_plain(SelectionText* out, const char* text, size_t size) {
  out->code_page = kSelectionPlainCodePage;
  // Measured within the source's own buffer (a lead byte just before its
  // end has no second byte there), then cut to whole characters that fit.
  const int extent = static_cast<int>(size < kSelectionTextSize ? size : kSelectionTextSize);
  const int n = str_length_n(text, extent);
  const int limit = str_fit_length(text, n, static_cast<int>(kSelectionTextSize) - 1);
  if (limit > 0) std::memcpy(out->text, text, static_cast<size_t>(limit));
  out->text[limit] = '\0';
}

void sel_text_number(SelectionText* out, const BcdWork& v) {
  char buffer[kGeoNumTextSize];
  sel_text_plain(out, geo_num_to_text(buffer, sizeof buffer, v), sizeof buffer);
}

void sel_text_pair(SelectionText* out, const GeoPoint& p) {
  char x[kGeoNumTextSize], y[kGeoNumTextSize];
  geo_num_to_text_fixed(x, sizeof x, p.x);
  geo_num_to_text_fixed(y, sizeof y, p.y);
  // Number texts: calculator text (an infinity is a two-byte character).
  char pair[2 * kGeoNumTextSize] = {};
  // At its fullest x takes size - 1 bytes, the comma one, and y with its terminator size, which
  // fills pair exactly.
  const int n = str_copy_text(pair, static_cast<int>(sizeof x), x);
  pair[n] = ',';
  str_copy_text(pair + n + 1, static_cast<int>(sizeof y), y);
  sel_text_plain(out, pair, sizeof pair);
}

void sel_text_yes_no(SelectionText* out, bool yes) {
  MsgText m;
  geo_msg_text(yes ? GEO_MSG_YES : GEO_MSG_NO, &m);
  sel_text_plain(out, m.text, sizeof m.text);
  // Set last, because sel_text_plain has just put the plain code page there.
  out->code_page = m.code_page;
}

void sel_text_name(SelectionText* out, const gobject* o) {
  if (o) return sel_text_plain(out, o->name, kGeoNameSize);
  sel_text_empty(out);
}

bool sel_within_tolerance(const BcdWork& v) { return geo_num_less(geo_num_abs(v), kTolerance) != 0; }

bool sel_refuse(uint16_t code, uint8_t* error) {
  geo_error_box(code);
  // Raised here but not cleared on success, so a caller must start it at 0.
  if (error) *error = 1;
  return false;
}

bool sel_read_value(GeometrySelection* s, const char* text, BcdWork* v, uint8_t* error) {
  *v = geo_num_zero();
  if (!text) return true;
  const BcdWork typed = geo_eval_input(text);
  const uint16_t code = geo_num_note_error(typed);
  if (code != 0) {
    geo_selection_error_pos = geo_input_error_pos;
    return sel_refuse(code, error);
  }
  // A value that is not finite but has error code 0 ends here too; *v is still zero and the error
  // position is unchanged.
  if (geo_num_kind(typed) != kGeoFinite || !s->value_acceptable(typed)) return sel_refuse(ERR_OUT_OF_DOMAIN, error);
  *v = typed;
  return true;
}

void sel_rename(gobject* o, const char* text, bool show) {
  if (!o) return;
  o->set_name(text ? text : "");
  if (show) o->flags1 |= gflag1::kLabelShown;
}

bool sel_defined(const gobject* o) { return o && o->is_defined(); }

namespace {
uint16_t remembered[kMenuCodeLast + 2];
void set_initial() {
  // Codes without a row, such as kMenuMultiple, and the spare cell go back to 0.
  for (uint16_t& k : remembered) k = 0;
  for (const GeoRememberedKindRow& row : kGeoInitialKinds) remembered[row.menu_code] = row.kind;
}
// Fills the table during static initialisation; a static object in another file may be built
// earlier and find zeros.
const bool initialised = (set_initial(), true);
}  // namespace

uint16_t& geo_remembered_kind(int32_t menu_code) {
  // Codes -1 and 30 both land in cell 26, so a write through an out-of-range code cannot change a
  // class's kind.
  return remembered[menu_code >= 0 && menu_code <= kMenuCodeLast ? menu_code : kMenuCodeLast + 1];
}

void geo_selection_reset_remembered() { set_initial(); }
