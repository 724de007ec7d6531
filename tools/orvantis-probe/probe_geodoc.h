#pragma once
// What the lines of `scene geodoc` share: object handles (#1, #2, ... in
// order of first mention), the `show` line of an object, and the
// document operations (open, addpoint, undo, save, doc, ...).
#include <cstdint>
#include <string>
#include <vector>

class gobject;
struct GeoMsgLine;

// The object of "#n" or of a name; null for neither.
gobject* geodoc_object(const std::string& word);
// The handle of an object (a new one on first mention).
int32_t geodoc_handle(gobject* o);
// "#n tag=T name="N" fw=A,B,C state=S def=D [p=...]".
std::string geodoc_show(gobject* o);
// Handles that stand for objects about to be freed are forgotten.
void geodoc_forget_all();
// After the whole firmware heap was released: no handles, and a new name
// generator of the scene's own.
void geodoc_heap_released();

// Whether the current document owns the object.
bool geodoc_owned(gobject* o);

// A document operation: true with the result in *out (and extra lines in
// *more), false for bad arguments; *handled false when the word is not one.
bool geodoc_document_op(const std::vector<std::string>& w, std::string* out, std::vector<std::string>* more,
                        bool* handled);

// A relation operation (rel, relu, derived, congruence, cascade, ...):
// true with the result in *out, false for bad arguments; *handled false
// when the word is not one.
bool geodoc_relation_op(const std::vector<std::string>& w, std::string* out, bool* handled);
// A figure operation (line, segment, vector, ray, circle, gcircle, setpos,
// setline, setradius, nearest, pointat, hit): as geodoc_relation_op.
bool geodoc_figure_op(const std::vector<std::string>& w, std::string* out, bool* handled);
// An arc or polygon operation (arc, arcinfo, polygon, and area, perimeter,
// centre, selfx of a polygon): as geodoc_relation_op.
bool geodoc_arc_op(const std::vector<std::string>& w, std::string* out, bool* handled);
// The fields `show` appends for relations, congruences and segments.
std::string geodoc_relation_fields(gobject* o);
// For a polygon: " vertices=#a,#b,... arcs=#c,... ring=R"; else empty.
std::string geodoc_polygon_fields(gobject* o);
// A `cmd NAME [ARGS]` line: a Geometry menu command on the current
// document; as geodoc_relation_op.
bool geodoc_command_op(const std::vector<std::string>& w, std::string* out, bool* handled);
// An animation line (anim ..., waitkey): as geodoc_relation_op.
bool geodoc_anim_op(const std::vector<std::string>& w, std::string* out, bool* handled);
// An annotation line (text, expression, measure, setexpr, format, pin,
// label, reflabel, labeldrag, anchorpx): as geodoc_relation_op.
bool geodoc_annotation_op(const std::vector<std::string>& w, std::string* out, bool* handled);
// Whether the word starts an annotation line.
bool geodoc_annotation_word(const std::string& word);
// The fields `show` appends for texts, expressions and measurements.
std::string geodoc_annotation_fields(gobject* o);
// A line on the current selection (value, valuetext, setkind, store,
// remove, exists, selwrite, selread, pick, parsept): as geodoc_relation_op.
bool geodoc_selection_op(const std::vector<std::string>& w, std::string* out, bool* handled);
// A screen or dialog line (screen, table, list, dialog, storepicture,
// fade, reload, cmd addtable): as geodoc_relation_op.
bool geodoc_screens_op(const std::vector<std::string>& w, std::string* out, bool* handled);
// Whether a line's first word is one of geodoc_screens_op's.
bool geodoc_screens_word(const std::string& word);
// Prints `error-box CODE` for an error box, `msg-box G<n>,F<n>,...` for a
// message box (Geometry's and the firmware's numbers): a geo_box_watch.
void geodoc_print_box(uint16_t code, const GeoMsgLine* lines, int32_t count);
// The workspace and menu lines (close, handler, menu, menudump, get, del,
// cut, keyfill, keycount): as geodoc_document_op.
bool geodoc_workspace_op(const std::vector<std::string>& w, std::string* out, std::vector<std::string>* more,
                         bool* handled);
// Whether the word names one of those lines.
bool geodoc_workspace_word(const std::string& word);
// The screen-frame lines (vw, vwset, checkwin, suffix, setbar, bar,
// get status_title): as geodoc_relation_op.
bool geodoc_frame_op(const std::vector<std::string>& w, std::string* out, bool* handled);
// Whether the word names one of those lines (`get` is shared).
bool geodoc_frame_word(const std::string& word);
