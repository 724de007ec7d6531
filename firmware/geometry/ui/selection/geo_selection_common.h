#pragma once
// What every selection class shares: writing numbers, pairs, names and
// "Yes"/"No" into a selection text, reading a typed value (its box shown
// when it is refused), and the tolerance of the relation tests.
#include <cstddef>
#include <cstdint>

#include "firmware/geometry/model/document/geo_selection.h"
#include "firmware/geometry/numerics/kernel/geo_point.h"

class gobject;

// Where the measurement box puts its cursor after a refused text: the byte
// at which the text went wrong.
extern int32_t geo_selection_error_pos;

// The archive error of a damaged selection record.
constexpr int32_t kGeoReadDamaged = 25;

// Code page of texts built from numbers, names and fixed strings.
constexpr uint16_t kSelectionPlainCodePage = 0xFFFF;

// The number as measured values show (geo_num_to_text).
void sel_text_number(SelectionText* out, const BcdWork& v);
// x and y joined by ",", each in the short fixed field.
void sel_text_pair(SelectionText* out, const GeoPoint& p);
// A fixed text, an equation or a typed text (calculator text) read within
// its own buffer of `size` bytes, cut to the record's room at a whole
// character.
void sel_text_plain(SelectionText* out, const char* text, size_t size);
// Geometry message 279 "Yes" or 280 "No", with its code page.
void sel_text_yes_no(SelectionText* out, bool yes);
// The object's name.
void sel_text_name(SelectionText* out, const gobject* o);
// Empty, code page 0xFFFF.
void sel_text_empty(SelectionText* out);

// Sets the selection's `stored` and answers the store result.
inline int32_t sel_result(GeometrySelection* s, uint8_t stored, int32_t result) {
  s->stored = stored;
  return result;
}

// |v| < 1E-5: the relation tests' zero.
bool sel_within_tolerance(const BcdWork& v);

// A typed value: `text` evaluated; an error value is noted and its box shown
// (when its code is not 0), a value the selection does not accept shows
// error 16. *error (when given) becomes 1 on refusal. Without a text *v is
// 0 and the answer true.
bool sel_read_value(GeometrySelection* s, const char* text, BcdWork* v, uint8_t* error);
// Shows error `code` and sets *error (when given); answers false.
bool sel_refuse(uint16_t code, uint8_t* error);
// Renames the object (kind 25) with the typed text; with show the name is
// also drawn beside the object.
void sel_rename(gobject* o, const char* text, bool show);
// The object is defined (an absent object is not).
bool sel_defined(const gobject* o);
// The class families pairs are ordered and measured by: circles and arcs,
// and the line family (lines, segments, rays, vectors).
inline bool sel_is_circle_tag(int32_t t) { return t == 1 || t == 4 || t == 5; }
inline bool sel_is_line_tag(int32_t t) { return t == 6 || t == 10 || t == 11 || t == 13; }

// The kind a new selection of the class of a menu code opens on (a spare
// cell for codes without one).
uint16_t& geo_remembered_kind(int32_t menu_code);
// Every class opens on its first kind again.
void geo_selection_reset_remembered();
