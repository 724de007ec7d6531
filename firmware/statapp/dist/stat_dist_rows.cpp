// One row a DIST command: its form rows in Variable and List mode, the
// fields of its family's block and where they come from, its result and
// how the result is shown. Row kinds: 1 Data, 3 p, 4 Numtrial, 5 Lower,
// 6 Upper, 7 n:df, 8 d:df, 9 df, 10 Area, 13 x, 17 n, 20 sigma, 35 List,
// 55 mu, 61/73 Save Res, 62 Execute with DRAW, 63 Execute, 64 Tail,
// 66 M, 67 N, 68 U.List, 69 L.List, 75 GphColor, 76 lambda.
#include <cstddef>

#include "firmware/stat/params/stat_params.h"
#include "firmware/statapp/dist/stat_dist_body.h"
#include "firmware/statapp/results/stat_results.h"

namespace {
// Byte offsets of block fields, cast to the one byte that DistField::at and result_at can hold. A
// field placed beyond offset 255 would wrap without a message.
#define N_(f) static_cast<uint8_t>(offsetof(NormParams, f))
#define T_(f) static_cast<uint8_t>(offsetof(TParams, f))
#define C_(f) static_cast<uint8_t>(offsetof(ChiParams, f))
#define F_(f) static_cast<uint8_t>(offsetof(FParams, f))
#define B_(f) static_cast<uint8_t>(offsetof(BinomParams, f))
#define P_(f) static_cast<uint8_t>(offsetof(PoissonParams, f))
#define H_(f) static_cast<uint8_t>(offsetof(HypergeoParams, f))
// Every block but the normal one has list1 and list2 at 4 and 8.
constexpr uint8_t kList1 = 4, kList2 = 8;
// Sources in StatParamsX are their byte offset plus 256, which keeps them clear of the value slots
// 0-22: lambda is 256 + 72 = 328, and stat_dist_fill_block subtracts 256 again to find byte 72.
constexpr int16_t kLambda = kFromX + kStatXLambda, kHyperM = kFromX + kStatXHyperM, kHyperN = kFromX + kStatXHyperN;
constexpr uint8_t kOne = SHOW_ONE, kThree = SHOW_THREE;
constexpr uint8_t kRecheck = 1;
// These are form row kinds, not command codes: 69 here is the L.List row and has nothing to do
// with command 69.
constexpr uint32_t kRowLowerList = 69, kRowDraw = 62;

// The small structs below wrap arrays so that body can take them by value from braced lists.
// Entries left out become 0, and a 0 kind ends the form; a form of all eight rows, such as command
// 75's in Variable mode, has no 0 and ends at kDistRowsMax.
struct Kinds {
  uint32_t k[kDistRowsMax];
};
// Block offset and source, pair after pair.
struct Fields {
  // Room for seven pairs. A shorter list is filled up with zeros, and the filler stops at the
  // first offset 0; command 97 uses all seven pairs.
  int16_t v[2 * kDistFieldsMax];
};
// Result offsets in the order the screen shows them; places left out are 0.
struct Offsets {
  uint8_t v[3];
};
// Result ids, matched by index to the offsets above.
struct Ids {
  uint32_t v[3];
};
// The block's result-list words and the list screen's heads.
struct ListResults {
  // Offset of the three ResultList words in the block; it stays 0 for commands that pass no
  // ListResults.
  uint8_t at;
  ResultList lists[3];
  int32_t labels[3];
};

// One row; Save Res is checked against L.List and U.List where the form
// has them, and DRAW is offered where its Execute row has it.
constexpr DistBodyRow body(uint16_t code, uint8_t func, size_t size, Kinds var, Kinds list, Fields fields, Offsets at,
                           Ids ids, uint8_t column, uint8_t show, ListResults extra = {}, uint8_t flags = 0) {
  // Starting from zero matters: save_mask is tested for 0 after the loop to see whether an L.List
  // row was met.
  DistBodyRow r = {};
  r.code = code, r.func = func, r.block_size = static_cast<uint8_t>(size);
  uint32_t last = 0;
  for (int i = 0; i < kDistRowsMax; ++i) {
    r.var_rows[i] = var.k[i], r.list_rows[i] = list.k[i];
    // Ends up as the last nonzero Variable row, which is the Execute row.
    if (var.k[i]) last = var.k[i];
    // Bits 0 and 1 stand for the two data lists. Command 68 has row 69 in its List form and gets
    // 3; command 67 has the single List row and gets 1.
    if (list.k[i] == kRowLowerList) r.save_mask = 3;
  }
  if (!r.save_mask) r.save_mask = 1;  // List alone
  // Splits the flat pairs: v[0] and v[1] make field 0, v[2] and v[3] field 1. The offset is
  // narrowed to a byte, while the source stays 16 bits wide to hold the negative header sources
  // and those from 256 up.
  for (int i = 0; i < kDistFieldsMax; ++i) r.fields[i] = {static_cast<uint8_t>(fields.v[2 * i]), fields.v[2 * i + 1]};
  for (int i = 0; i < 3; ++i) {
    r.result_at[i] = at.v[i], r.result_id[i] = ids.v[i];
    r.lists[i] = extra.lists[i], r.labels[i] = extra.labels[i];
  }
  r.label_column = column, r.show = show, r.lists_at = extra.at;
  // Judged from the Variable form alone: command 67 ends in 62 and offers DRAW, command 69 ends in
  // 63 and does not. The List forms all end in 63.
  r.graph = last == kRowDraw;
  r.recheck = flags & kRecheck;
  return r;
}
}  // namespace

// func runs 0-23 in table order, so a row must not be moved or inserted without keeping its
// number. Codes 80, 81 and 95 share PoissonParams with 78, 79 and 94 but fill mu from SLOT_P
// instead of lambda. The discrete commands with bounds (77, 79, 81, 97) put the upper bound in x
// and the lower one in lower. Command 69 leaves its result lists empty because
// stat_dist_fill_block picks them from the tail on each fill.
const DistBodyRow kDistBodyRows[24] = {
    body(67, 0, sizeof(NormParams), {1, 13, 20, 55, 61, 75, 62}, {1, 35, 20, 55, 61, 63},
         {N_(list1), kFromList1, N_(x), SLOT_X, N_(sigma), SLOT_SIGMA, N_(mu), SLOT_MU}, {N_(density)}, {RID_P}, 4,
         kOne),
    body(68, 1, sizeof(NormParams), {1, 5, 6, 20, 55, 61, 75, 62}, {1, 69, 68, 20, 55, 73, 63},
         {N_(list1), kFromList1, N_(list2), kFromList2, N_(lower), SLOT_LOWER, N_(upper), SLOT_UPPER, N_(sigma),
          SLOT_SIGMA, N_(mu), SLOT_MU},
         {N_(p), N_(z_low), N_(z_up)}, {RID_P, RID_Z_LOW, RID_Z_UP}, 0, kThree,
         {N_(result_lists), {{0, 0}, {251, 2}, {251, 3}}, {1378, 2083, 2084}}),
    body(69, 2, sizeof(NormParams), {1, 64, 10, 20, 55, 61, 63}, {1, 64, 35, 20, 55, 61, 63},
         {N_(tail), kFromTail, N_(list1), kFromList1, N_(area), SLOT_AREA, N_(sigma), SLOT_SIGMA, N_(mu), SLOT_MU},
         {N_(x1_inv), N_(x2_inv)}, {RID_X_INV}, 1, SHOW_INV_NORM, {N_(result_lists), {}, {2091, 2092}}),
    body(70, 3, sizeof(TParams), {1, 13, 9, 61, 75, 62}, {1, 35, 9, 61, 63},
         {kList1, kFromList1, T_(x), SLOT_X, T_(df), SLOT_DF}, {T_(density)}, {RID_P}, 4, kOne),
    body(71, 4, sizeof(TParams), {1, 5, 6, 9, 61, 75, 62}, {1, 69, 68, 9, 73, 63},
         {kList1, kFromList1, kList2, kFromList2, T_(lower), SLOT_LOWER, T_(upper), SLOT_UPPER, T_(df), SLOT_DF},
         {T_(p), T_(x_inv), T_(t_up)}, {RID_P, RID_T_LOW, RID_T_UP}, 0, kThree,
         {T_(result_lists), {{0, 0}, {251, 1}, {251, 2}}, {1378, 2085, 2086}}),
    body(90, 5, sizeof(TParams), {1, 10, 9, 61, 63}, {1, 35, 9, 61, 63},
         {kList1, kFromList1, T_(area), SLOT_AREA, T_(df), SLOT_DF}, {T_(x_inv)}, {RID_X_INV}, 0, kOne),
    body(72, 6, sizeof(ChiParams), {1, 13, 9, 61, 75, 62}, {1, 35, 9, 61, 63},
         {kList1, kFromList1, C_(x), SLOT_X, C_(df), SLOT_DF}, {C_(density)}, {RID_P}, 4, kOne),
    body(73, 7, sizeof(ChiParams), {1, 5, 6, 9, 61, 75, 62}, {1, 69, 68, 9, 61, 63},
         {kList1, kFromList1, kList2, kFromList2, C_(lower), SLOT_LOWER, C_(upper), SLOT_UPPER, C_(df), SLOT_DF},
         {C_(p)}, {RID_P}, 4, kOne),
    body(91, 8, sizeof(ChiParams), {1, 10, 9, 61, 63}, {1, 35, 9, 61, 63},
         {kList1, kFromList1, C_(area), SLOT_AREA, C_(df), SLOT_DF}, {C_(x_inv)}, {RID_X_INV}, 1, kOne),
    body(74, 9, sizeof(FParams), {1, 13, 7, 8, 61, 75, 62}, {1, 35, 7, 8, 61, 63},
         {kList1, kFromList1, F_(x), SLOT_X, F_(n_df), SLOT_NDF, F_(d_df), SLOT_DDF}, {F_(density)}, {RID_P}, 4, kOne),
    body(75, 10, sizeof(FParams), {1, 5, 6, 7, 8, 61, 75, 62}, {1, 69, 68, 7, 8, 61, 63},
         {kList1, kFromList1, kList2, kFromList2, F_(lower), SLOT_LOWER, F_(upper), SLOT_UPPER, F_(n_df), SLOT_NDF,
          F_(d_df), SLOT_DDF},
         {F_(p)}, {RID_P}, 4, kOne),
    body(92, 11, sizeof(FParams), {1, 10, 7, 8, 61, 63}, {1, 35, 7, 8, 61, 63},
         {kList1, kFromList1, F_(area), SLOT_AREA, F_(n_df), SLOT_NDF, F_(d_df), SLOT_DDF}, {F_(x_inv)}, {RID_X_INV}, 1,
         kOne),
    body(76, 12, sizeof(BinomParams), {1, 13, 4, 3, 61, 63}, {1, 35, 4, 3, 61, 63},
         {kList1, kFromList1, B_(numtrial), SLOT_NUMTRIAL, B_(p), SLOT_P, B_(x), SLOT_X}, {B_(result)}, {RID_P}, 4,
         kOne),
    body(77, 13, sizeof(BinomParams), {1, 5, 6, 4, 3, 61, 63}, {1, 69, 68, 4, 3, 61, 63},
         {kList1, kFromList1, kList2, kFromList2, B_(numtrial), SLOT_NUMTRIAL, B_(p), SLOT_P, B_(x), SLOT_UPPER,
          B_(lower), SLOT_LOWER},
         {B_(result)}, {RID_P}, 4, kOne),
    body(93, 14, sizeof(BinomParams), {1, 10, 4, 3, 61, 63}, {1, 35, 4, 3, 61, 63},
         {kList1, kFromList1, B_(numtrial), SLOT_NUMTRIAL, B_(p), SLOT_P, B_(area), SLOT_AREA}, {B_(result)},
         {RID_X_INV}, 1, kOne, {}, kRecheck),
    body(78, 15, sizeof(PoissonParams), {1, 13, 76, 61, 63}, {1, 35, 76, 61, 63},
         {kList1, kFromList1, P_(mu), kLambda, P_(x), SLOT_X}, {P_(result)}, {RID_P}, 4, kOne),
    body(79, 16, sizeof(PoissonParams), {1, 5, 6, 76, 61, 63}, {1, 69, 68, 76, 61, 63},
         {kList1, kFromList1, kList2, kFromList2, P_(mu), kLambda, P_(x), SLOT_UPPER, P_(lower), SLOT_LOWER},
         {P_(result)}, {RID_P}, 4, kOne),
    body(94, 17, sizeof(PoissonParams), {1, 10, 76, 61, 63}, {1, 35, 76, 61, 63},
         {kList1, kFromList1, P_(mu), kLambda, P_(area), SLOT_AREA}, {P_(result)}, {RID_X_INV}, 1, kOne, {}, kRecheck),
    body(80, 18, sizeof(PoissonParams), {1, 13, 3, 61, 63}, {1, 35, 3, 61, 63},
         {kList1, kFromList1, P_(mu), SLOT_P, P_(x), SLOT_X}, {P_(result)}, {RID_P}, 4, kOne),
    body(81, 19, sizeof(PoissonParams), {1, 5, 6, 3, 61, 63}, {1, 69, 68, 3, 61, 63},
         {kList1, kFromList1, kList2, kFromList2, P_(mu), SLOT_P, P_(x), SLOT_UPPER, P_(lower), SLOT_LOWER},
         {P_(result)}, {RID_P}, 4, kOne),
    body(95, 20, sizeof(PoissonParams), {1, 10, 3, 61, 63}, {1, 35, 3, 61, 63},
         {kList1, kFromList1, P_(mu), SLOT_P, P_(area), SLOT_AREA}, {P_(result)}, {RID_X_INV}, 1, kOne, {}, kRecheck),
    body(96, 21, sizeof(HypergeoParams), {1, 13, 17, 66, 67, 61, 63}, {1, 35, 17, 66, 67, 61, 63},
         {kList1, kFromList1, H_(x), SLOT_X, H_(n), SLOT_N, H_(M), kHyperM, H_(N), kHyperN}, {H_(result)}, {RID_P}, 4,
         kOne),
    body(97, 22, sizeof(HypergeoParams), {1, 5, 6, 17, 66, 67, 61, 63}, {1, 69, 68, 17, 66, 67, 61, 63},
         {kList1, kFromList1, kList2, kFromList2, H_(x), SLOT_UPPER, H_(lower), SLOT_LOWER, H_(n), SLOT_N, H_(M),
          kHyperM, H_(N), kHyperN},
         {H_(result)}, {RID_P}, 4, kOne),
    body(98, 23, sizeof(HypergeoParams), {1, 10, 17, 66, 67, 61, 63}, {1, 35, 17, 66, 67, 61, 63},
         {kList1, kFromList1, H_(n), SLOT_N, H_(M), kHyperM, H_(N), kHyperN, H_(area), SLOT_AREA}, {H_(result)},
         {RID_X_INV}, 1, kOne, {}, kRecheck),
};

// Linear search over the 24 rows. The pointer refers to the constant table, so it stays valid and
// is not to be freed.
const DistBodyRow* stat_dist_row(uint32_t code) {
  for (const DistBodyRow& row : kDistBodyRows)
    if (row.code == code) return &row;
  // A code outside the DIST commands ends here, so a caller with an unchecked code must test for
  // null.
  return nullptr;
}
