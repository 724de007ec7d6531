#pragma once
// One geometry number from a document being read.
#include "firmware/geometry/numerics/number/standin_geo_read_cursor.h"
#include "firmware/number/kernel/bcd_records.h"

// Starts a byte-aligned read, counts 12 bytes and reads them; the document
// stores the exponent word high byte first, the ten mantissa bytes in memory
// order. Any 12 bytes are read as they are (they fall into some kind); bytes
// that the document no longer holds read as zeros and leave the reader's
// error set.
BcdWork geo_read_number(GeoReadCursor& reader);
