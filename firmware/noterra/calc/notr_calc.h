#pragma once
// Calculation strips and their results: the run that EXE starts on a
// calculation line, the layout and formatting of a result into its value
// strip's answer display record, the display-format keys (F<>D and the
// engineering steps), the answer viewers and the three services through
// which a line's Ans, List Ans and Mat Ans read the document.
#include <cstdint>

#include "firmware/noterra/state/notr_state.h"
#include "firmware/number/value/calc_value.h"

// Room for a result's text.
constexpr int kNotrAnswerTextSize = kAnswerTextSize;
// Texts from this length on are shown by a label (lists, matrices) or fail.
constexpr int kNotrAnswerTextLimit = 256;
// "RUN2D1" keeps at most this many strips after a run.
constexpr int32_t kNotrRun2DMaxStrips = 61;

// Packed settings (byte 19) of an answer display record, by mask.
enum AnswerPackedMask : uint8_t {
  ANSWER_BITS_ANGLE = 0x03,     // SETUP byte 19
  ANSWER_BITS_FACTOR = 0x04,    // the Simp factor is kept in fields 10 and 14
  ANSWER_BITS_COMPLEX = 0x18,   // SETUP byte 42
  ANSWER_BITS_POLAR = 0x20,     // the text holds the angle character
  ANSWER_BITS_FRACTION = 0x40,  // SETUP byte 87
  ANSWER_BITS_FORCED = 0x80,    // the line asked for a complex form itself
};

// EXE on a calculation strip: runs it and every calculation line below it
// up to a separator or the end. *next_key becomes 30099, or 30004 when the
// last result is to be shown in a viewer; returns the character index for
// the line editor's cursor (the error position after a failure, else 0).
int notr_run_calculations(uint32_t* next_key);

// Lays a result out by its record: width, height, scroll flag and exact-form
// kind go into the record, the text into text (kNotrAnswerTextSize bytes).
// 1 for a 2-D layout or a failed one (value then error 4), 0 otherwise. The
// SETUP bytes it changes are put back on every path.
int notr_layout_answer(CalcValue* value, AnswerDisplayRecord* record, char* text);
// The one-line text of a number under the settings of the record held by
// the last layout (text: kNotrAnswerTextSize bytes).
void notr_format_value(const CalcValue* value, char* text);
// The 2-D text a value strip draws under its record's settings: true when
// the drawer built one shorter than 256 bytes.
bool notr_answer_2d_text(const CalcValue* value, const AnswerDisplayRecord& record, char* text);
// Makes `record` the one notr_format_value formats with.
void notr_set_layout_record(const AnswerDisplayRecord* record);

// A value strip whose small list or matrix has a text of 256 bytes or more
// gets its label's extent: 1 when strip n's extent changed so.
int notr_fit_value_strip(int32_t n);
// EXE on a value strip: its result as Ans and, for a list or matrix, the
// viewer; the key the viewer was left with (0 for EXIT and otherwise).
uint32_t notr_show_value();
// 1 when the current value strip's display changed for the key.
int notr_change_answer_format(uint32_t key);

// The document's answers for a line run from it: the nearest results above
// the current strip. notr_ans_from_document always finds one (0 when none).
int notr_ans_from_document(CalcValue* out);
int notr_list_ans_from_document(CalcValue* out);
int notr_mat_ans_from_document(CalcValue* out, int any);
// The command line's notebook answers (the start-up list fills its table
// with them): the document's while a calculation line runs, none (0)
// otherwise. ans_matrix asks for the Ans matrix (vector 0) or vector (1).
int notr_run_last_result(CalcValue* out);
int notr_run_list0(CalcValue* out);
int notr_run_ans_matrix(CalcValue* out, int vector);

// Where the cursor goes after a line failed: the offset of the error
// position in text for a stop point `stop` bytes into it (may be <= 0).
int notr_error_offset(const uint8_t* text, int stop);
// A record's u16 fields.
uint16_t notr_answer_get16(const AnswerDisplayRecord& record, uint32_t field);
void notr_answer_put16(AnswerDisplayRecord* record, uint32_t field, uint32_t value);
