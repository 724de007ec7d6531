#pragma once
// Two-dimensional text: an ordinary token string whose templates (fractions,
// roots, powers, integrals, lists, matrices ...) are marked by structure bytes
// around their boxes. A byte is a structure byte only by its position (the
// same bytes are hex digits and base suffixes in Base-N mode), so every walk
// asks mathio_position_class. Positions point into the buffer recorded in
// g_math_edit: backward scans stop at its start, forward scans at the
// terminator or after its 256 bytes. Firmware thread only.
#include <cstdint>

#include "firmware/expr/mathio/edit/math_edit_state.h"

// ---- structure bytes --------------------------------------------------------
constexpr uint8_t kMathBoxOpen = 0x1A;
constexpr uint8_t kMathBoxClose = 0x1B;
constexpr uint8_t kMathDivider = 0x1C;
constexpr uint8_t kMathStackOpen = 0x1D;
constexpr uint8_t kMathStackClose = 0x1E;
constexpr uint8_t kMathMixedMark = 0x1F;
constexpr uint8_t kMathListOpen = 0x84;
constexpr uint8_t kMathListClose = 0x94;
constexpr uint8_t kMathMatrixOpen = 0xA4;
constexpr uint8_t kMathMatrixClose = 0xB4;
constexpr uint8_t kMathPlaceholder = 0xD8;

// ---- token classes ------------------------------------------------------------
enum MathTokenClass : uint8_t {
  MC_NONE = 0,
  MC_TEMPLATE = 1,
  MC_BOX_OPEN = 2,
  MC_BOX_CLOSE = 3,
  MC_BOX_STEP = 4,
  MC_DIVIDER = 5,
  MC_STACK_OPEN = 6,
  MC_STACK_CLOSE = 7,
  MC_PAREN_OPEN = 8,
  MC_PAREN_CLOSE = 9,
  MC_CALL = 10,
  MC_BRACE_OPEN = 11,
  MC_BRACE_CLOSE = 12,
  MC_SQUARE_OPEN = 13,
  MC_SQUARE_CLOSE = 14,
  MC_LIST_OPEN = 15,
  MC_LIST_CLOSE = 16,
  MC_MATRIX_OPEN = 17,
  MC_MATRIX_CLOSE = 18,
  MC_END = 19,
  MC_EXPR_END = 20,
  MC_BINARY = 21,
  MC_PREFIX = 22,
};

// ---- templates ------------------------------------------------------------------
enum MathTemplateKind : uint8_t {
  MK_SQRT,
  MK_INTEGRAL,
  MK_ABS,
  MK_EXP,
  MK_POWER,
  MK_TEN_POWER,
  MK_ROOT,
  MK_FRACTION,
  MK_DERIV,
  MK_DERIV2,
  MK_SIGMA,
  MK_LIST,
  MK_MATRIX,
  MK_MIXED,
  MK_LOGAB,
  MK_COUNT,
  MK_NONE = 255,
};
constexpr uint8_t kMathNoGroup = 8;
// Per kind: the head token, the group.
extern const uint16_t kMathTemplateHead[MK_COUNT];
extern const uint8_t kMathTemplateGroup[MK_COUNT];
// Per group 0..5: the estimated growth of the buffer on insertion (the sigma
// sum 3 more).
extern const uint8_t kMathTemplateGrowth[6];

// ---- stepping ---------------------------------------------------------------------
// One past the last byte that forward scans may read (the buffer's 256th byte).
const uint8_t* mathio_scan_end();
// Whether p is at the text's end: the terminator, the scan end, or a lead
// byte whose second byte would be the buffer's last (no token: its code is 0).
bool mathio_at_end(const uint8_t* p);
// The token code at p (one byte, or lead << 8 | second); 0 at the end.
uint16_t mathio_code(const uint8_t* p);
// The next token (never past the scan end) / the token before (never before
// the buffer start; p itself there).
const uint8_t* mathio_next(const uint8_t* p);
const uint8_t* mathio_prev(const uint8_t* p);

// ---- classes ----------------------------------------------------------------------
uint8_t mathio_token_class(const uint8_t* p);
// The class at a position: a template head without its separator takes its
// linear class, 0x1B before 0x1A is the step between stacked boxes.
uint8_t mathio_position_class(const uint8_t* p);
uint8_t mathio_template_kind(const uint8_t* p);   // MK_*, MK_NONE
uint8_t mathio_template_group(const uint8_t* p);  // 0..7, kMathNoGroup
bool mathio_is_stop_class(uint8_t c);
bool mathio_is_number_char(const uint8_t* p);
// Whether p holds a template head with its separator.
bool mathio_is_template_at(const uint8_t* p);

// ---- walking templates -------------------------------------------------------------
// Bytes from p (a box's first byte) up to the divider or closer that ends it.
uint16_t mathio_box_length(const uint8_t* p);
// Offset of box n (0..3) from the template head; 0 when there is none.
uint16_t mathio_box_offset(int n, const uint8_t* head);
uint16_t mathio_list_element_offset(const uint8_t* list, int n);
uint16_t mathio_matrix_element_offset(const uint8_t* matrix, int row, int column);
uint16_t mathio_element_offset(const uint8_t* head, int n, int row, int column);
// From the head to past the template's own closing separator.
uint16_t mathio_template_length(const uint8_t* head);
// From an opener to its matching closer (the closer's offset); found says
// whether the closer was met before the end.
uint16_t mathio_bracket_length(const uint8_t* p, bool* found);
// From a closer back to its opener; p when there is none.
const uint8_t* mathio_bracket_start(const uint8_t* p, bool* found);
// The head of the template one of whose boxes holds p, or null at the top
// level; index1 the box, element or row, index2 the matrix column.
const uint8_t* mathio_enclosing_template(const uint8_t* p, int* index1, int* index2);

// ---- operands ------------------------------------------------------------------------
bool mathio_at_operand_start(const uint8_t* p);
// Start of the operand that ends just before p.
const uint8_t* mathio_number_before(const uint8_t* p);
// Length of the operand at p (0 none; a placeholder that ends a box is 0).
uint16_t mathio_operand_at(const uint8_t* p, bool allow_sign);
// Whether the token before p ends an operand.
bool mathio_ends_operand(const uint8_t* p);
bool mathio_is_placeholder_at_end(const uint8_t* p);
bool mathio_is_placeholder_power(const uint8_t* p);
bool mathio_is_reciprocal_power(const uint8_t* p);
