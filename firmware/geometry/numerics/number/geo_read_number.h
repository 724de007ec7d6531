#pragma once
// One geometry number from a document being read.
#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/number/kernel/bcd_records.h"

// Reads 12 bytes: the ten mantissa bytes in memory order, then the
// exponent word, which the document stores high byte first. Any 12 bytes
// are read as they are (they fall into some kind); bytes that the document
// no longer holds read as zeros and leave the reader's error set.
BcdWork geo_read_number(CPReadFile& reader);
