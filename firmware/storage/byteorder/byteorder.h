#pragma once
// Byte-order conversion of main-memory items. Main memory holds numbers
// little-endian, storage files big-endian; an item crossing between the two
// is classified by folder, name and type byte into an `ItemTypeId`, whose
// layout says which fields change order. Conversion works in place.
//
// Every conversion is bounded by a span: a count, offset or size that would
// take a field outside it stops the conversion at that field (what came
// before stays converted) and the result is `kConvertStopped`, so callers can
// refuse damaged data. Direction 0 converts file order into memory order,
// direction 1 memory order into file order; counts are always read in memory
// order (after their swap in direction 0, before it in direction 1).
#include <cstdint>

// The 16-bit code of an item's data layout. Bit 15 set: nothing to convert.
using ItemTypeId = uint16_t;
constexpr ItemTypeId kItemNoConversion = 0x8000;  // also: a folder the table does not know
constexpr ItemTypeId kItemHistory = 37;
constexpr ItemTypeId kItemGraph = 42;
constexpr ItemTypeId kItemSheet = 53;
constexpr ItemTypeId kItemDocument = 54;

enum ConvertResult : int { kConvertComplete = 0, kConvertStopped = 1 };

// A run of bytes a conversion may touch.
struct ConvertSpan {
  uint8_t* start;
  uint32_t length;
};

// Kept by the caller across the steps of one conversion.
struct ConvertContext {
  uint32_t item_size = 0;   // size of the item being converted, when known
  bool size_known = false;
  uint8_t layout_flag = 1;  // 1: current graph and dynamic-graph records
};

// Classifies an item. `folder` and `name` are compared over at most 8 bytes
// (shorter texts end at their 0).
ItemTypeId sfile_classify_item(const char* folder, const char* name, uint8_t type);

// Converts an item's data in place by its layout; ids with bit 15 set and ids
// without a layout are left as they are (complete).
ConvertResult sfile_convert_item(ConvertSpan item, ItemTypeId id, int direction, ConvertContext* context);

// The import's conversion: direction 0, layout flag 1, item size not known.
ConvertResult sfile_import_convert(ConvertSpan item, ItemTypeId id);

// Converts `count` 12-byte values from `at`; `complex_out` (may be null) is
// set to 1 when any value that is not an error value carries the complex mark
// (bit 7 of byte 0), else 0.
ConvertResult sfile_convert_reals(ConvertSpan span, uint32_t at, uint32_t count, uint16_t* complex_out);
// Converts `count` 24-byte values from `at`.
ConvertResult sfile_convert_values24(ConvertSpan span, uint32_t at, uint32_t count);
// Reverse the byte order of `count` 16- or 32-bit words from `at`.
ConvertResult sfile_swap16_n(ConvertSpan span, uint32_t at, uint32_t count);
ConvertResult sfile_swap32_n(ConvertSpan span, uint32_t at, uint32_t count);
