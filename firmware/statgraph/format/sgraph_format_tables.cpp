// The FORMAT editors' tables.
#include "firmware/statgraph/format/sgraph_format_tables.h"

namespace {
constexpr uint8_t kFive[5] = {1, 4, 2, 5, 0};
constexpr uint8_t kSix[6] = {1, 4, 2, 5, 3, 6};

constexpr uint32_t kArea = 943, kPaint = 944, kBorder = 1790, kBox = 1791, kWhisker = 1792, kOutlier = 1793,
                   kInside = 1794;
constexpr uint16_t kPlain = 1, kPlainMasked = 2, kTen = 3, kPaintStyle = 7;

// The rows are constant and their value column is 0, so a caller that wants to show current
// choices has to fill in a copy.
constexpr FormatRow kPieLinkedCells[] = {{kArea, kTen, 0, 0, kMaskNoClear, 0}, {kBorder, kTen, 0, 0, kMaskNoAuto, 0}};
// The Lists variants add kMaskNoWhite to each colour row, while the Cells variants leave White
// open. The paint row takes no mask in either.
constexpr FormatRow kPieLinkedLists[] = {{kArea, kTen, 0, 0, kMaskNoClear | kMaskNoWhite, 0},
                                         {kBorder, kTen, 0, 0, kMaskNoAuto | kMaskNoWhite, 0}};
// The area row bars Clear and the border row bars Auto, so a stored area is never 254 and a border
// never 253 by way of these rows.
constexpr FormatRow kAreaCells[] = {
    {kArea, kTen, 0, 0, kMaskNoClear, 0}, {kPaint, kPaintStyle, 0, 0, 0, 0}, {kBorder, kTen, 0, 0, kMaskNoAuto, 0}};
constexpr FormatRow kAreaLists[] = {{kArea, kTen, 0, 0, kMaskNoClear | kMaskNoWhite, 0},
                                    {kPaint, kPaintStyle, 0, 0, 0, 0},
                                    {kBorder, kTen, 0, 0, kMaskNoAuto | kMaskNoWhite, 0}};
constexpr FormatRow kBoxLists[] = {{kBox, kPlainMasked, 0, 0, kMaskNoWhite, 0},
                                   {kWhisker, kPlainMasked, 0, 0, kMaskNoWhite, 0},
                                   {kOutlier, kPlainMasked, 0, 0, kMaskNoWhite, 0},
                                   {kInside, kTen, 0, 0, kMaskNoClear | kMaskNoWhite, 0},
                                   {kPaint, kPaintStyle, 0, 0, 0, 0}};
// With White allowed nothing is left to mask, so the three plain rows use kPlain here where
// kBoxLists needs kPlainMasked. The row order matches kBoxLists.
constexpr FormatRow kBoxCells[] = {{kBox, kPlain, 0, 0, 0, 0},
                                   {kWhisker, kPlain, 0, 0, 0, 0},
                                   {kOutlier, kPlain, 0, 0, 0, 0},
                                   {kInside, kTen, 0, 0, kMaskNoClear, 0},
                                   {kPaint, kPaintStyle, 0, 0, 0, 0}};

// Taking the array by reference lets N supply the row count, which keeps it right when a table
// gains a row. The returned pointer refers to static storage and must not be freed.
template <int N>
constexpr FormatRows rows(const FormatRow (&r)[N]) {
  return {r, N};
}
}  // namespace

// An i of 0 is treated as 1, since the unsigned subtraction would otherwise wrap. For i = 7, k is
// 6: kSix gives entry 0, colour 1, and kFive gives entry 1, colour 4.
uint8_t sgraph_auto_colour(AutoColourSequence sequence, uint32_t i) {
  const uint32_t k = i == 0 ? 0 : i - 1;
  return sequence == AutoColourSequence::kSix ? kSix[k % 6] : kFive[k % 5];
}

FormatRows sgraph_format_rows(FormatRowSet set) {
  switch (set) {
    case FormatRowSet::kPieLinkedCells:
      return rows(kPieLinkedCells);
    case FormatRowSet::kPieLinkedLists:
      return rows(kPieLinkedLists);
    case FormatRowSet::kAreaCells:
      return rows(kAreaCells);
    case FormatRowSet::kAreaLists:
      return rows(kAreaLists);
    case FormatRowSet::kBoxLists:
      return rows(kBoxLists);
    case FormatRowSet::kBoxCells:
      return rows(kBoxCells);
  }
  // Reached only by a value outside the enumeration; the caller still gets a valid table.
  return rows(kAreaLists);
}
