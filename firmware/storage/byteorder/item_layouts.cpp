// The layouts of the item type ids as a table of field operations, and the
// layouts that follow counts in the data (lists, matrices, graph records,
// "BACKGROU" paths); documents, the history and sheets are walked by
// firmware/storage/docconvert.
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/byteorder/byteorder.h"
#include "firmware/storage/byteorder/span_fields.h"
#include "firmware/storage/docconvert/docconvert.h"

using namespace byteorder;

namespace {

// The kinds of field a layout row can name; kEnd closes a row list and converts nothing.
enum FieldOp : uint8_t { kU16, kU32, kReals, kValues24, kEnd };

// `n` fields of one kind from `at`; the group repeats `repeat` times, `stride` apart.
struct Field {
  // `at` counts bytes from the item's start, `n` counts fields rather than bytes, and `stride` is
  // the distance in bytes between the starts of two repeats.
  FieldOp op;
  uint16_t at;
  uint16_t n;
  uint8_t repeat = 1;
  uint16_t stride = 0;
};

constexpr Field kEndField{kEnd, 0, 0};

constexpr Field kWord0[] = {{kU16, 0, 1}, kEndField};
constexpr Field kViewWindow[] = {{kReals, 0, 11}, kEndField};
constexpr Field kTwoReals[] = {{kReals, 0, 2}, kEndField};
constexpr Field kRev2[] = {{kU16, 0, 2}, kEndField};
constexpr Field kPlot[] = {{kU32, 0, 4}, kEndField};
constexpr Field kFourteenReals[] = {{kReals, 0, 14}, kEndField};
constexpr Field kGraphCondition[] = {{kReals, 0, 2}, {kU16, 24, 35}, kEndField};
constexpr Field kCalcCondition[] = {{kU16, 0, 6}, kEndField};
// The 18 words fill bytes 0-35, so the 23 reals of 12 bytes follow directly at 36.
constexpr Field kStat[] = {{kU16, 0, 18}, {kReals, 36, 23}, kEndField};
constexpr Field kDyna[] = {{kReals, 0, 3}, {kU16, 36, 4}, kEndField};
constexpr Field kTable[] = {{kReals, 0, 3}, kEndField};
// 19 reals of 12 bytes end at 228, where the words start.
constexpr Field kFinance[] = {{kReals, 0, 19}, {kU16, 228, 12}, kEndField};
constexpr Field kSheetGraphCondition[] = {{kReals, 0, 2}, {kU16, 24, 80}, kEndField};
constexpr Field kSheetCalcCondition[] = {{kU16, 0, 21}, kEndField};
constexpr Field kAlphaMem[] = {{kValues24, 0, 29}, kEndField};
// Bytes 6 and 7 lie between the two word runs and keep their order.
constexpr Field kStatApx[] = {{kU16, 0, 3}, {kU16, 8, 20}, {kReals, 48, 12}, {kU16, 192, 2}, kEndField};
// Five records of 84 bytes start at 24, each with words at +2 and +32 and four reals at +36. They
// end at 24 + 5 * 84 = 444, where the last two words lie. A changed record size must change every
// stride and that final offset together.
constexpr Field kGraphConditionEx[] = {{kReals, 0, 2},         {kU16, 26, 7, 5, 84}, {kU16, 56, 2, 5, 84},
                                       {kReals, 60, 4, 5, 84}, {kU16, 444, 2},       kEndField};
// The same scheme with records of 204 bytes: the fifth ends at 24 + 5 * 204 = 1044. Bytes 0-1 and
// 52-71 of a record are left as they are.
constexpr Field kSheetGraphConditionEx[] = {{kReals, 0, 2},           {kU16, 26, 25, 5, 204},
                                            {kU32, 96, 1, 5, 204},    {kU16, 100, 40, 5, 204},
                                            {kReals, 180, 4, 5, 204}, {kU16, 1044, 2},
                                            kEndField};
constexpr Field kCompanion[] = {{kU16, 2, 1}, kEndField};
constexpr Field kOneReal[] = {{kReals, 0, 1}, kEndField};
// "D_MEM" up to its graph-record tail.
constexpr Field kDynaMemory[] = {{kReals, 16, 3}, {kU16, 52, 4}, {kValues24, 60, 28}, {kReals, 732, 11}, kEndField};

// Tells how a layout is walked: kFixed from its field rows alone, kDynaMem from field rows plus a
// graph tail, the others by code that looks at the item's data.
enum Special : uint8_t { kFixed, kList, kMatrix, kGraph, kDynaMem, kBackground, kHistory, kSheet, kDocument };

// `fields` is read for kFixed and kDynaMem only and is null in the other rows.
struct Layout {
  ItemTypeId id;
  Special special;
  const Field* fields;
};

// Searched by id, so the order of rows has no effect. An id without a row, such as 68 from the
// classifier, leaves the item unchanged and counts as complete.
constexpr Layout kLayouts[] = {
    {3, kFixed, kWord0},
    {10, kList, nullptr},
    {11, kList, nullptr},
    {12, kList, nullptr},
    {13, kList, nullptr},
    {73, kList, nullptr},
    {15, kFixed, kViewWindow},
    {16, kFixed, kViewWindow},
    {17, kFixed, kViewWindow},
    {29, kFixed, kViewWindow},
    {30, kFixed, kViewWindow},
    {18, kFixed, kTwoReals},
    {48, kFixed, kTwoReals},
    {19, kMatrix, nullptr},
    {20, kMatrix, nullptr},
    {21, kMatrix, nullptr},
    {22, kMatrix, nullptr},
    {23, kMatrix, nullptr},
    {24, kMatrix, nullptr},
    {25, kMatrix, nullptr},
    {59, kMatrix, nullptr},
    {60, kMatrix, nullptr},
    {27, kFixed, kRev2},
    {32, kFixed, kWord0},
    {34, kFixed, kPlot},
    {35, kFixed, kFourteenReals},
    {47, kFixed, kFourteenReals},
    {37, kHistory, nullptr},
    {39, kFixed, kGraphCondition},
    {40, kFixed, kCalcCondition},
    {41, kFixed, kStat},
    {42, kGraph, nullptr},
    {43, kDynaMem, kDynaMemory},
    {45, kFixed, kDyna},
    {46, kFixed, kTable},
    {49, kFixed, kFinance},
    {51, kFixed, kSheetGraphCondition},
    {52, kFixed, kSheetCalcCondition},
    {53, kSheet, nullptr},
    {54, kDocument, nullptr},
    {55, kFixed, kWord0},
    {58, kFixed, kAlphaMem},
    {61, kFixed, kStatApx},
    {62, kFixed, kGraphConditionEx},
    {63, kFixed, kSheetGraphConditionEx},
    {69, kBackground, nullptr},
    {70, kFixed, kCompanion},
    {71, kFixed, kCompanion},
    {72, kFixed, kOneReal},
};

// Takes no direction, because no count or offset comes from the item itself. The first field that
// does not fit ends the walk, and the fields before it stay converted.
ConvertResult convert_fields(const ConvertSpan& s, const Field* fields) {
  for (const Field* f = fields; f->op != kEnd; ++f) {
    for (uint32_t r = 0; r < f->repeat; ++r) {
      // With at 26 and stride 84, repeat r = 2 starts at 26 + 168 = 194.
      uint32_t at = f->at + r * f->stride;
      ConvertResult done = kConvertComplete;
      switch (f->op) {
        case kU16:
          done = sfile_swap16_n(s, at, f->n);
          break;
        case kU32:
          done = sfile_swap32_n(s, at, f->n);
          break;
        case kReals:
          done = sfile_convert_reals(s, at, f->n, nullptr);
          break;
        case kValues24:
          done = sfile_convert_values24(s, at, f->n);
          break;
        case kEnd:
          break;
      }
      if (done != kConvertComplete) return done;
    }
  }
  return kConvertComplete;
}

// Reals from 16, then as many again for imaginary parts when any is complex.
ConvertResult convert_elements(const ConvertSpan& s, uint64_t count) {
  // The whole run is checked first, so a count too large for the span changes no element. It also
  // keeps the narrowing casts below exact, since count * 12 is then no larger than the 32-bit span
  // length.
  if (!fits(s, 16, count * 12)) return kConvertStopped;
  uint16_t complex = 0;
  sfile_convert_reals(s, 16, static_cast<uint32_t>(count), &complex);
  if (!complex) return kConvertComplete;
  // A complex item holds a second run of the same length. With 2 elements the first run is bytes
  // 16-39 and the second 40-63; if the second does not fit, the first stays converted.
  if (!fits(s, 16 + count * 12, count * 12)) return kConvertStopped;
  return sfile_convert_reals(s, static_cast<uint32_t>(16 + count * 12), static_cast<uint32_t>(count), nullptr);
}

// The element count is the word at 8, and the 32-bit field at 12 is swapped along with it; bytes
// 0-7 and 10-11 keep their order.
ConvertResult convert_list(const ConvertSpan& s, int direction) {
  uint32_t count = 0;
  if (!count16(s, 8, direction, &count) || !swap32(s, 12)) return kConvertStopped;
  return convert_elements(s, count);
}

// Rows are at 8 and columns at 10. Their product can reach 65535 * 65535, and at 12 bytes an
// element the size passes 32 bits, so it is worked out in 64. A zero in either leaves only the
// header fields to convert.
ConvertResult convert_matrix(const ConvertSpan& s, int direction) {
  uint32_t rows = 0, columns = 0;
  if (!count16(s, 8, direction, &rows) || !count16(s, 10, direction, &columns) || !swap32(s, 12))
    return kConvertStopped;
  return convert_elements(s, uint64_t{rows} * columns);
}

// The function table (20 entries of 4 bytes, first word swapped), 20 texts
// each ended by a 0 byte, and with layout flag 1 a block of 266 words.
ConvertResult convert_graph_tail(const ConvertSpan& s, uint32_t table, const ConvertContext& context) {
  // Bytes 2 and 3 of an entry are left alone. The texts start right after the 20 * 4 = 80 bytes of
  // the table.
  for (uint32_t i = 0; i < 20; ++i)
    if (!swap16(s, table + 4ull * i)) return kConvertStopped;
  uint64_t at = table + 80ull;
  for (int text = 0; text < 20; ++text) {
    // A byte after a lead byte belongs to the character and ends nothing.
    for (;;) {
      if (!fits(s, at, 1)) return kConvertStopped;
      uint8_t b = s.start[at++];
      if (b == 0) break;
      // This may step past the end of the span; the `fits` test at the top of the loop then stops
      // the walk before anything is read.
      if (str_is_lead_byte(b)) ++at;
    }
  }
  // With another layout flag the record ends after its texts.
  if (context.layout_flag != 1) return kConvertComplete;
  if (!fits(s, at, 2 * 266)) return kConvertStopped;
  return sfile_swap16_n(s, static_cast<uint32_t>(at), 266);
}

// Byte 3 picks the record form. It is a single byte that no swap moves, so it reads the same in
// both directions and no direction is needed.
ConvertResult convert_graph(const ConvertSpan& s, const ConvertContext& context) {
  if (!fits(s, 3, 1)) return kConvertStopped;
  bool full = s.start[3] == 0;
  uint32_t reals = full ? 22 : 11;
  if (sfile_convert_reals(s, 20, reals, nullptr) != kConvertComplete) return kConvertStopped;
  // The reals start at 20 and end at 20 + 22 * 12 = 284 in the full form or 20 + 11 * 12 = 152 in
  // the short one. Layout flag 1 puts 20 more bytes, left unconverted, before the table, which
  // then starts at 304 or 172.
  uint32_t table = (full ? 284 : 152) + (context.layout_flag == 1 ? 20 : 0);
  return convert_graph_tail(s, table, context);
}

ConvertResult convert_dyna_memory(const ConvertSpan& s, const ConvertContext& context) {
  if (convert_fields(s, kDynaMemory) != kConvertComplete) return kConvertStopped;
  // The last field row ends at 732 + 11 * 12 = 864; layout flag 1 again adds 20 bytes before the
  // table.
  return convert_graph_tail(s, context.layout_flag == 1 ? 884 : 864, context);
}

// Words up to, not including, the first zero word (read in memory order).
ConvertResult convert_background(const ConvertSpan& s, int direction) {
  // The loop has no count of its own: it ends at the zero word or, when there is none, at the end
  // of the span with a stop. The zero word needs no swap, and words after it are not touched.
  for (uint64_t at = 0;; at += 2) {
    uint32_t word = 0;
    if (!read16(s, at, direction, &word)) return kConvertStopped;
    if (word == 0) return kConvertComplete;
    swap16(s, at);
  }
}

}  // namespace

ConvertResult sfile_convert_item(ConvertSpan item, ItemTypeId id, int direction, ConvertContext* context) {
  // Tested before the table search, so such an item is accepted whatever its length or context.
  if (id & 0x8000) return kConvertComplete;
  ConvertContext fallback;
  // A null context stands for the defaults: item size not known and layout flag 1.
  if (!context) context = &fallback;
  // Passes the item to the walk its row names. The direction goes only to walks that read counts
  // or words from the data; the others do the same work both ways.
  for (const Layout& layout : kLayouts) {
    if (layout.id != id) continue;
    switch (layout.special) {
      case kFixed:
        return convert_fields(item, layout.fields);
      case kList:
        return convert_list(item, direction);
      case kMatrix:
        return convert_matrix(item, direction);
      case kGraph:
        return convert_graph(item, *context);
      case kDynaMem:
        return convert_dyna_memory(item, *context);
      case kBackground:
        return convert_background(item, direction);
      case kHistory:
        return sfile_convert_rovuv_history(item, direction, context);
      case kSheet:
        return sfile_convert_sheet(item, direction, context);
      case kDocument:
        return sfile_convert_notr_document(item, direction, context);
    }
  }
  return kConvertComplete;
}

ConvertResult sfile_import_convert(ConvertSpan item, ItemTypeId id) {
  ConvertContext context;
  context.layout_flag = 1;
  context.size_known = false;
  return sfile_convert_item(item, id, 0, &context);
}
