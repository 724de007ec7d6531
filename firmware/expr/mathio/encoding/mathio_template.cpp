// Walking templates: box offsets and lengths, elements of lists and
// matrices, the length of a template and the template around a position.
#include "firmware/expr/mathio/encoding/mathio_encoding.h"

namespace {
// Measures and locates the parts of a template from its separators, since the text stores no
// lengths. The template's group decides which separators follow the head; from there boxes are
// crossed one after another with a nesting count. Offsets are relative to the head, and 0 can mean
// "none" because a box never starts at the head itself. mathio_enclosing_template goes the other
// way: it scans back to the opener around a position, finds the head before it, then uses the
// forward offsets to tell which box, element or cell holds the position.
uint16_t offset(const uint8_t* from, const uint8_t* to) { return static_cast<uint16_t>(to - from); }

// Nesting change of a structure byte at p: +1 opener, -1 closer.
int nesting(const uint8_t* p) {
  switch (mathio_position_class(p)) {
    case MC_BOX_OPEN:
    case MC_LIST_OPEN:
    case MC_MATRIX_OPEN:
      return 1;
    case MC_BOX_CLOSE:
    // The step between stacked boxes is a closer whose opener follows as a token of its own, so
    // the pair sums to 0. Stack separators count 0 because the boxes within them already carry the
    // nesting.
    case MC_BOX_STEP:
    case MC_LIST_CLOSE:
    case MC_MATRIX_CLOSE:
      return -1;
    default:
      return 0;
  }
}

// The first byte after a template head's token and its fixed separators,
// up to and including the opener of its first box.
const uint8_t* first_box(const uint8_t* head, uint8_t group) {
  const uint8_t* p = mathio_next(head);
  if (group == 4 && !mathio_at_end(p)) ++p;                                // 0x1F
  if ((group == 0 || group == 2 || group == 4) && !mathio_at_end(p)) ++p;  // 0x1D
  if (!mathio_at_end(p) && (*p == kMathBoxOpen || *p == kMathListOpen || *p == kMathMatrixOpen)) ++p;
  return p;
}

// Past the run that a pair of separators opens at p (p holds the opener).
const uint8_t* past_pair(const uint8_t* p, uint8_t open, uint8_t close) {
  int depth = 0;
  for (; !mathio_at_end(p); p = mathio_next(p)) {
    if (*p == open)
      ++depth;
    else if (*p == close && --depth == 0)
      return p + 1;
  }
  return p;
}
}  // namespace

uint16_t mathio_box_length(const uint8_t* p) {
  const uint8_t* q = p;
  // Starts at 1 because p already stands behind its opener. A nested pair of stacked boxes moves
  // the depth 1, 2, 1, 2, 1, so 0 is reached only at this box's own closer.
  int depth = 1;
  for (; !mathio_at_end(q); q = mathio_next(q)) {
    const int n = nesting(q);
    if (n < 0 && --depth == 0) break;
    if (n > 0) ++depth;
    // Dividers of nested templates lie at greater depth and are passed over.
    if (depth == 1 && mathio_position_class(q) == MC_DIVIDER) break;
  }
  return offset(p, q);
}

uint16_t mathio_box_offset(int n, const uint8_t* head) {
  const uint8_t group = mathio_template_group(head);
  // These tests encode the box counts: one for groups 0 and 5, two for 1 and 2, three for 3 and 4,
  // and a fourth for the sigma sum alone.
  if (group >= 6 || n < 0 || n > 3) return 0;
  if (n == 1 && !(group >= 1 && group <= 4)) return 0;
  if (n == 2 && group != 3 && group != 4) return 0;
  if (n == 3 && mathio_template_kind(head) != MK_SIGMA) return 0;
  const uint8_t* p = first_box(head, group);
  // One byte passes the divider or closer, and a second passes the next box's opener if there is
  // one. For head, 0x1D, 0x1A, "1", 0x1B, 0x1A, "2", 0x1B, 0x1E with a one-byte head, box 0 is at
  // 3 and box 1 at 6.
  for (int box = 0; box < n; ++box) {
    p += mathio_box_length(p);
    if (mathio_at_end(p)) return 0;
    ++p;
    if (!mathio_at_end(p) && *p == kMathBoxOpen) ++p;
  }
  return offset(head, p);
}

uint16_t mathio_list_element_offset(const uint8_t* list, int n) {
  if (n < 0 || n > 20 || mathio_template_kind(list) != MK_LIST) return 0;
  const uint8_t* p = first_box(list, 6);
  for (int e = 0; e < n; ++e) {
    p += mathio_box_length(p);
    // Past the last element the byte here is the list closer, so the result is 0;
    // mathio_enclosing_template ends its search on that.
    if (mathio_at_end(p) || *p != kMathDivider) return 0;
    ++p;
  }
  return offset(list, p);
}

// In a 2 by 2 matrix of one-byte elements with a one-byte head, row 0 opens at 2 and row 1 at 7,
// so element (1, 1) is at 10.
uint16_t mathio_matrix_element_offset(const uint8_t* matrix, int row, int column) {
  if (row < 0 || row > 6 || column < 0 || column > 6 || mathio_template_kind(matrix) != MK_MATRIX) return 0;
  const uint8_t* p = first_box(matrix, 7);
  for (int r = 0; r < row; ++r) {
    if (mathio_at_end(p) || *p != kMathMatrixOpen) return 0;
    p = past_pair(p, kMathMatrixOpen, kMathMatrixClose);
  }
  if (mathio_at_end(p) || *p != kMathMatrixOpen) return 0;
  ++p;
  for (int c = 0; c < column; ++c) {
    p += mathio_box_length(p);
    if (mathio_at_end(p) || *p != kMathDivider) return 0;
    ++p;
  }
  return offset(matrix, p);
}

uint16_t mathio_element_offset(const uint8_t* head, int n, int row, int column) {
  switch (mathio_template_group(head)) {
    case 6:
      return mathio_list_element_offset(head, n);
    case 7:
      return mathio_matrix_element_offset(head, row, column);
    default:
      return mathio_box_offset(n, head);
  }
}

uint16_t mathio_template_length(const uint8_t* head) {
  const uint8_t group = mathio_template_group(head);
  if (group == kMathNoGroup) return 0;
  const uint8_t* p = mathio_next(head);
  if (group == 4 && !mathio_at_end(p)) ++p;
  switch (group) {
    case 0:
    case 2:
    case 4:
      // Stacked templates are measured by the stack pair: counting box separators would stop after
      // the first of several boxes.
      p = past_pair(p, kMathStackOpen, kMathStackClose);
      break;
    case 6:
      p = past_pair(p, kMathListOpen, kMathListClose);
      break;
    case 7:
      p = past_pair(p, kMathMatrixOpen, kMathMatrixClose);
      break;
    default:
      p = past_pair(p, kMathBoxOpen, kMathBoxClose);
      break;
  }
  return offset(head, p);
}

const uint8_t* mathio_enclosing_template(const uint8_t* p, int* index1, int* index2) {
  *index1 = *index2 = 0;
  const uint8_t* start = g_math_edit.buffer_start;
  const uint8_t* q = p;
  // A closer at p itself belongs to the box that p ends.
  if (q > start && !mathio_at_end(q) && (*q == kMathStackClose || (*q == kMathBoxClose && q[1] == kMathStackClose))) {
    // The backward loop begins before q, so moving to the box closer leaves that closer uncounted
    // and p belongs to the last box.
    if (*q == kMathStackClose) q = mathio_prev(q);
  }
  int depth = 0;
  while (q > start) {
    q = mathio_prev(q);
    // The step between two boxes (0x1B 0x1A) or two matrix rows (0xB4
    // 0xA4) leaves the nesting as it is.
    if (q > start && (*q == kMathBoxOpen || *q == kMathMatrixOpen) && nesting(q) > 0) {
      const uint8_t* before = mathio_prev(q);
      // Without this jump a position in a second box would stop at that box's opener, which has a
      // closer before it and no head. Skipping the pair leads on to the first box, or the first
      // matrix row.
      if (*before == (*q == kMathBoxOpen ? kMathBoxClose : kMathMatrixClose) && nesting(before) < 0) {
        q = before;
        continue;
      }
    }
    const int n = nesting(q);
    if (n < 0) ++depth;
    // An opener met at depth 0 has no closer between it and p, so it is the one around p.
    if (n > 0 && depth-- == 0) break;
    if (q == start) return nullptr;
  }
  if (nesting(q) <= 0) return nullptr;
  const uint8_t* head = q;
  // A matrix row opener stands behind the matrix's own opener.
  while (head > start && (*mathio_prev(head) == kMathStackOpen || *mathio_prev(head) == kMathMixedMark ||
                          (*q != kMathBoxOpen && *mathio_prev(head) == kMathMatrixOpen)))
    head = mathio_prev(head);
  if (head == start) return nullptr;
  head = mathio_prev(head);
  // Rejects an opener that follows no template head, and a template that ends before p.
  if (!mathio_is_template_at(head) || head + mathio_template_length(head) < p) return nullptr;
  const uint8_t group = mathio_template_group(head);
  // The index is that of the last element starting at or before p.
  if (group == 6) {
    for (int e = 0; e < 20; ++e) {
      const uint16_t off = mathio_list_element_offset(head, e + 1);
      if (!off || head + off > p) break;
      *index1 = e + 1;
    }
  } else if (group == 7) {
    for (int r = 0; r < 6; ++r) {
      const uint16_t off = mathio_matrix_element_offset(head, r, 0);
      if (!off || head + off > p) break;
      *index1 = r;
    }
    // Columns are searched in the row just found, so the row loop must run first.
    for (int c = 0; c < 6; ++c) {
      const uint16_t off = mathio_matrix_element_offset(head, *index1, c);
      if (!off || head + off > p) break;
      *index2 = c;
    }
  } else {
    for (int b = 1; b < 4; ++b) {
      const uint16_t off = mathio_box_offset(b, head);
      if (!off || head + off > p) break;
      *index1 = b;
    }
  }
  return head;
}
