#pragma once
// The common flag blocks of an object record and its points: the three flag words packed
// into three 2-byte blocks (4 bytes in documents of versions 0 and 1). One
// table of fields drives both directions.
#include <cstdint>

#include "firmware/geometry/numerics/kernel/geo_point.h"

class CPWriteFile;
class CPReadFile;

// The words are fw[0..2] (flag words 0, 1, 2).
void geo_flag_blocks_write(CPWriteFile& file, const uint16_t fw[3]);
// Fields not stored keep their bits; versions 0 and 1 get line style 1 and
// the style of flag word 2 reset (fill colour 3).
void geo_flag_blocks_read(CPReadFile& file, uint16_t fw[3], uint16_t document_version);

// A point in a record: x, then y, as two numbers.
void geo_record_write_point(CPWriteFile& file, const GeoPoint& p);
GeoPoint geo_record_read_point(CPReadFile& file);
