#pragma once
// The record a trace loop hands to the readout and to the point store: the
// slopes the store computes and the readout shows, what kind of readout it
// is, and where the point's values live. It lives in the loop's frame.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

// Readout kinds: 1 Y= and X=, 2 r=, 3 parametric, 4-7 the line's slope m
// beside those, 8-13 one sequence term (a, b, c; 11-13 its sum), 14 a pair
// of sequences.
enum GscrReadoutKind : uint8_t {
  GREAD_XY = 1,
  GREAD_POLAR = 2,
  GREAD_PARAM = 3,
  GREAD_M_XY = 4,
  GREAD_M_POLAR = 5,
  GREAD_M_POLAR_OF_XY = 6,
  GREAD_M_PARAM = 7,
  GREAD_TERM_A = 8,
  GREAD_SUM_C = 13,
  GREAD_SEQ_PAIR = 14,
};

struct GscrTraceRecord {
  BcdReal slope1;  // dY/dX; m in kinds 4-7; n in kind 14
  BcdReal slope2;  // dr/dtheta or dX/dT
  BcdReal slope3;  // dY/dT; kind 14: the pair number k (1..36) in its first 4 bytes
  uint32_t type;   // the traced entry's type word
  uint8_t kind;    // GscrReadoutKind
  uint8_t derivative;
  BcdReal* x;      // X; kinds 8-13 n; kind 14 the first sequence
  BcdReal* y;      // Y; kinds 8-13 the term; kind 14 the second sequence
  BcdReal* param;  // T or theta
  BcdReal* r;
  uint32_t command;
};
